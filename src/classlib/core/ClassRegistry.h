#pragma once

#include "classlib/core/Component.h"
#include "classlib/core/Exceptions.h"

#include <functional>
#include <string>
#include <string_view>

// Component classes by name, so that a stored component tree can be rebuilt
// from the class names it records.
using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;

void RegisterComponentClass(const std::string& Name, TComponentFactory Factory);

template <class T>
void RegisterClass()
{
    RegisterComponentClass(ClassNameOf(typeid(T)), [](TComponent* Owner) { return new T(Owner); });
}

// The factory registered under Name (compared without case), or an empty one.
TComponentFactory GetClass(std::string_view Name);

// As GetClass, raising EClassNotFound when no class has that name.
TComponentFactory FindClass(std::string_view Name);

class EClassNotFound : public EConvertError {
    using EConvertError::EConvertError;
};
