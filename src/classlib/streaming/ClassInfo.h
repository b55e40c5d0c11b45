#pragma once

#include "classlib/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class TClassInfo;
class TReader;
class TWriter;

// One published property: its name, when it is written, and how its value
// is written and read. Made by the helpers in Properties.h.
struct TPropInfo {
    std::string Name;
    // True when the property is written: its value differs from the default
    // (or it has none) and its class's stored rule allows it.
    std::function<bool(const TPersistent&)> IsStored;
    std::function<void(TWriter&, const TPersistent&)> WriteValue;
    std::function<void(TReader&, TPersistent&)> ReadValue;
    // A property that holds an owned object (a font, a brush) has no value of
    // its own: the object's properties are written in its place, with names
    // such as Font.Name.
    const TClassInfo* ObjectClass = nullptr;
    std::function<TPersistent*(const TPersistent&)> Object;
    // A placeholder that takes the definition of the same name from a base class.
    bool Inherited = false;
};

// A published field of an owner: a reference to one of its components, kept
// by the component's name, that a reader points at the new instance.
struct TFieldInfo {
    std::string Name;
    std::function<TComponent*(const TComponent& Owner)> Get;
    // True when Value is null or of the field's class; Set takes only those.
    std::function<bool(const TComponent* Value)> Accepts;
    std::function<void(TComponent& Owner, TComponent* Value)> Set;
};

using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;
// Calls Proc for each component written inside Component, in order.
using TChildrenProc = std::function<void(const TComponent& Component, const TComponent* Root,
    const std::function<void(TComponent&)>& Proc)>;
// Places a component read inside Parent.
using TSetParentProc = std::function<void(TComponent& Component, TComponent& Parent)>;

// The published interface of a class: its properties in stored order, its
// fields, and how a component of it is made, nested and placed. A base class
// whose properties only some descendants publish lists their definitions,
// and the descendant names them with Inherited, in its own stored order.
class TClassInfo {
public:
    template <class T>
    static TClassInfo Of(const TClassInfo* Parent, std::vector<TPropInfo> Properties)
    {
        TClassInfo Info(typeid(T), Parent, std::move(Properties));
        if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*>)
            Info.FCreate = [](TComponent* Owner) -> TComponent* { return new T(Owner); };
        return Info;
    }

    TClassInfo&& Fields(std::vector<TFieldInfo> Fields) &&;
    TClassInfo&& Children(TChildrenProc Proc) &&;
    TClassInfo&& Parenting(TSetParentProc Proc) &&;
    // A class that a reader never makes, such as a top-level window.
    TClassInfo&& NotCreatable() &&;

    const std::string& Name() const { return FName; }
    std::type_index Type() const { return FType; }
    const std::vector<TPropInfo>& Properties() const { return FProperties; }
    // A property of this class, by name without case, or null.
    const TPropInfo* FindProperty(std::string_view Name) const;
    // A field of this class or a base, by name without case, or null.
    const TFieldInfo* FindField(std::string_view Name) const;
    const TComponentFactory& Create() const { return FCreate; }
    const TChildrenProc& ChildrenProc() const { return FChildren; }
    const TSetParentProc& SetParentProc() const { return FSetParent; }

private:
    TClassInfo(const std::type_info& Type, const TClassInfo* Parent, std::vector<TPropInfo> Properties);

    std::string FName;
    std::type_index FType;
    const TClassInfo* FParent;
    std::vector<TPropInfo> FProperties;
    std::vector<TFieldInfo> FFields;
    TComponentFactory FCreate;
    TChildrenProc FChildren;
    TSetParentProc FSetParent;
};

// Takes the definition of the property of this name from a base class.
TPropInfo Inherited(std::string Name);

// Makes a class known to readers and writers; returns true so that a class
// can register itself from a static initialiser beside its definition.
bool RegisterStreamedClass(const TClassInfo& Info);
// The registered class of this name, compared without case, or null.
const TClassInfo* FindStreamedClass(std::string_view Name);
// The registered class of Object's own type, or null.
const TClassInfo* StreamedClassOf(const TObject& Object);
