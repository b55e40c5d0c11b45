/*
 * Finds readable class names at run time and settles assignments between objects. Assign hands
 * over to the source's AssignTo, and where that is not overridden the call ends in AssignError on
 * the destination, which names both classes.
 */
#include "classlib/core/Persistent.h"

#include "classlib/core/Exceptions.h"

#include <cxxabi.h>
#include <memory>

std::string TObject::ClassName() const
{
    return ClassNameOf(typeid(*this));
}

std::string ClassNameOf(const std::type_info& Type)
{
    const char* Mangled = Type.name();
    int Status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> Demangled(abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status), std::free);
    const std::string Name = Status == 0 && Demangled ? std::string(Demangled.get()) : std::string(Mangled);
    // In "app::TButton" the last "::" is at 3, so the name starts at 5.
    const size_t Scope = Name.rfind("::");
    return Scope == std::string::npos ? Name : Name.substr(Scope + 2);
}

void TPersistent::Assign(const TPersistent* Source)
{
    if (!Source)
        AssignError(nullptr);
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) const
{
    Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const
{
    const std::string SourceName = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + SourceName + " to a " + ClassName() + ".");
}
