/*
 * Keeps one program-wide list of component factories and searches it by name, ignoring case.
 * GetClass answers an unknown name with an empty factory, which FindClass turns into an exception.
 */
#include "classlib/core/ClassRegistry.h"

#include "classlib/core/TextUtils.h"

#include <utility>
#include <vector>

namespace {

struct TRegisteredClass {
    std::string Name;
    TComponentFactory Factory;
};

std::vector<TRegisteredClass>& Registry()
{
    // Built at the first call, so classes can register from the initializers of other files'
    // globals.
    static std::vector<TRegisteredClass> Classes;
    return Classes;
}

}

void RegisterComponentClass(const std::string& Name, TComponentFactory Factory)
{
    for (TRegisteredClass& Class : Registry())
        if (SameText(Class.Name, Name)) {
            // Registering a name again replaces its factory but keeps the first spelling of the
            // name.
            Class.Factory = std::move(Factory);
            return;
        }
    Registry().push_back({Name, std::move(Factory)});
}

TComponentFactory GetClass(std::string_view Name)
{
    for (const TRegisteredClass& Class : Registry())
        if (SameText(Class.Name, Name))
            return Class.Factory;
    return {};
}

TComponentFactory FindClass(std::string_view Name)
{
    TComponentFactory Factory = GetClass(Name);
    if (!Factory)
        throw EClassNotFound("Class " + std::string(Name) + " not found");
    return Factory;
}
