/*
 * Builds class descriptions and keeps the list through which they are found by name or by type.
 * Construction settles properties and nesting procedures against the base class, the chained
 * setters then adjust the result, and registration stores only its address. Lookups scan linearly
 * and return null when nothing matches.
 */
#include "classlib/streaming/ClassInfo.h"

#include "classlib/core/TextUtils.h"

#include <cassert>

namespace {

// Built on first use, so static initialisers in other source files can register whatever order
// they run in.
std::vector<const TClassInfo*>& Registry()
{
    static std::vector<const TClassInfo*> Classes;
    return Classes;
}

const TPropInfo* FindIn(const std::vector<TPropInfo>& Properties, std::string_view Name)
{
    for (const TPropInfo& Property : Properties)
        if (SameText(Property.Name, Name))
            return &Property;
    return nullptr;
}

}

TClassInfo::TClassInfo(const std::type_info& Type, const TClassInfo* Parent, std::vector<TPropInfo> Properties)
    : FName(ClassNameOf(Type)), FType(Type), FParent(Parent), FProperties(std::move(Properties))
{
    for (TPropInfo& Property : FProperties) {
        if (!Property.Inherited)
            continue;
        // The nearest base wins. Overwriting the placeholder in place keeps this class's stored
        // order: A, Inherited B, C stays A, B, C.
        const TPropInfo* Base = nullptr;
        for (const TClassInfo* C = FParent; C && !Base; C = C->FParent)
            Base = FindIn(C->FProperties, Property.Name);
        assert(Base && "an inherited property that no base class defines");
        Property = *Base;
    }
    // Copied now, not looked up later, so the parent must be complete first; Children and
    // Parenting can still replace them. The factory is not inherited.
    if (FParent) {
        FChildren = FParent->FChildren;
        FSetParent = FParent->FSetParent;
    }
}

TClassInfo&& TClassInfo::Fields(std::vector<TFieldInfo> Fields) &&
{
    FFields = std::move(Fields);
    return std::move(*this);
}

TClassInfo&& TClassInfo::Children(TChildrenProc Proc) &&
{
    FChildren = std::move(Proc);
    return std::move(*this);
}

TClassInfo&& TClassInfo::Parenting(TSetParentProc Proc) &&
{
    FSetParent = std::move(Proc);
    return std::move(*this);
}

TClassInfo&& TClassInfo::NotCreatable() &&
{
    FCreate = nullptr;
    return std::move(*this);
}

const TPropInfo* TClassInfo::FindProperty(std::string_view Name) const
{
    return FindIn(FProperties, Name);
}

const TFieldInfo* TClassInfo::FindField(std::string_view Name) const
{
    // Starts at the class itself, so its field hides a base's field of the same name.
    for (const TClassInfo* C = this; C; C = C->FParent)
        for (const TFieldInfo& Field : C->FFields)
            if (SameText(Field.Name, Name))
                return &Field;
    return nullptr;
}

TPropInfo Inherited(std::string Name)
{
    TPropInfo Property;
    Property.Name = std::move(Name);
    Property.Inherited = true;
    return Property;
}

bool RegisterStreamedClass(const TClassInfo& Info)
{
    // Registering a type again replaces its entry. Info must outlive the registry, which holds
    // only the pointer.
    for (const TClassInfo*& Class : Registry())
        if (Class->Type() == Info.Type()) {
            Class = &Info;
            return true;
        }
    Registry().push_back(&Info);
    return true;
}

const TClassInfo* FindStreamedClass(std::string_view Name)
{
    for (const TClassInfo* Class : Registry())
        if (SameText(Class->Name(), Name))
            return Class;
    return nullptr;
}

const TClassInfo* StreamedClassOf(const TObject& Object)
{
    // The match is exact: an unregistered descendant of a registered class gives null.
    const std::type_index Type(typeid(Object));
    for (const TClassInfo* Class : Registry())
        if (Class->Type() == Type)
            return Class;
    return nullptr;
}
