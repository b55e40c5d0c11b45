#pragma once

// Declarative helpers that make the published properties of a class, one
// line per property, from the property's getter, setter and default:
//
//     OrdinalProp("Layout", LayoutType, &TCuteButton::Layout, &TCuteButton::SetLayout, tlCenter),
//     StringProp("Caption", &TControl::Caption, &TControl::SetCaption),
//     ObjectProp("Font", &TControl::Font, TFont::ClassInfo(), [](const TControl& C) { return !C.ParentFont(); }),
//
// A default of NoDefault means that the property is always written. An
// optional stored rule further limits when it is written.

#include "classlib/streaming/ClassInfo.h"
#include "classlib/streaming/FilerError.h"
#include "classlib/streaming/OrdinalType.h"
#include "classlib/streaming/Reader.h"
#include "classlib/streaming/Writer.h"

#include <optional>
#include <type_traits>

inline constexpr std::nullopt_t NoDefault = std::nullopt;

template <class C>
using TStoredRule = std::type_identity_t<bool (*)(const C&)>;

namespace PropertyDetail {

template <class V>
int64_t ToOrdinal(V Value)
{
    if constexpr (requires { Value.Bits(); })
        return Value.Bits();
    else if constexpr (std::is_enum_v<V> || std::is_same_v<V, bool> || sizeof(V) < sizeof(int32_t))
        return static_cast<int64_t>(Value); // a narrow unsigned value (a charset) keeps its upper half positive
    else // colours are written as signed 32-bit numbers, system colours negative
        return static_cast<std::make_signed_t<V>>(Value);
}

template <class V>
V FromOrdinal(int64_t Value)
{
    if constexpr (requires { V::FromBits(0u); })
        return V::FromBits(static_cast<uint32_t>(Value));
    else if constexpr (std::is_same_v<V, bool>)
        return Value != 0;
    else
        return static_cast<V>(Value);
}

template <class C>
bool Allows(bool (*Stored)(const C&), const TPersistent& Object)
{
    return !Stored || Stored(static_cast<const C&>(Object));
}

}

// A number, Boolean, enumeration, set or colour, written when it differs from
// Default.
template <class C, class R, class CS, class A>
TPropInfo OrdinalProp(std::string Name, const TOrdinalType& Type, R (C::*Get)() const, void (CS::*Set)(A),
    std::optional<std::remove_cvref_t<R>> Default, TStoredRule<CS> Stored = nullptr)
{
    static_assert(std::is_base_of_v<C, CS>);
    using V = std::remove_cvref_t<R>;
    TPropInfo Property;
    Property.Name = std::move(Name);
    Property.IsStored = [=](const TPersistent& Object) {
        return PropertyDetail::Allows(Stored, Object) && (!Default || (static_cast<const CS&>(Object).*Get)() != *Default);
    };
    Property.WriteValue = [=, &Type](TWriter& Writer, const TPersistent& Object) {
        Type.Write(Writer, PropertyDetail::ToOrdinal<V>((static_cast<const CS&>(Object).*Get)()));
    };
    Property.ReadValue = [=, &Type](TReader& Reader, TPersistent& Object) {
        (static_cast<CS&>(Object).*Set)(PropertyDetail::FromOrdinal<V>(Type.Read(Reader)));
    };
    return Property;
}

// A text, written when it is not empty.
template <class C, class CS, class A>
TPropInfo StringProp(std::string Name, const std::string& (C::*Get)() const, void (CS::*Set)(A),
    TStoredRule<CS> Stored = nullptr)
{
    static_assert(std::is_base_of_v<C, CS>);
    TPropInfo Property;
    Property.Name = std::move(Name);
    Property.IsStored = [=](const TPersistent& Object) {
        return PropertyDetail::Allows(Stored, Object) && !(static_cast<const CS&>(Object).*Get)().empty();
    };
    Property.WriteValue = [=](TWriter& Writer, const TPersistent& Object) {
        Writer.WriteString((static_cast<const CS&>(Object).*Get)());
    };
    Property.ReadValue = [=](TReader& Reader, TPersistent& Object) {
        (static_cast<CS&>(Object).*Set)(Reader.ReadString());
    };
    return Property;
}

// An owned object (a font, a brush, a colour set), written as its own
// properties under this one's name.
template <class C, class T>
TPropInfo ObjectProp(std::string Name, T* (C::*Get)() const, const TClassInfo& Class, TStoredRule<C> Stored = nullptr)
{
    TPropInfo Property;
    Property.Name = std::move(Name);
    Property.IsStored = [=](const TPersistent& Object) { return PropertyDetail::Allows(Stored, Object); };
    Property.ReadValue = [](TReader&, TPersistent&) { throw EReadError("An object property has no value of its own"); };
    Property.ObjectClass = &Class;
    Property.Object = [=](const TPersistent& Object) -> TPersistent* { return (static_cast<const C&>(Object).*Get)(); };
    return Property;
}

// An owned collection, always written, with each item's properties.
template <class C, class T>
TPropInfo CollectionProp(std::string Name, T* (C::*Get)() const, const TClassInfo& ItemClass)
{
    static_assert(std::is_base_of_v<TCollection, T>);
    TPropInfo Property;
    Property.Name = std::move(Name);
    Property.IsStored = [](const TPersistent&) { return true; };
    Property.WriteValue = [=, &ItemClass](TWriter& Writer, const TPersistent& Object) {
        Writer.WriteCollection(*(static_cast<const C&>(Object).*Get)(), ItemClass);
    };
    Property.ReadValue = [=, &ItemClass](TReader& Reader, TPersistent& Object) {
        Reader.ReadCollection(*(static_cast<const C&>(Object).*Get)(), ItemClass);
    };
    return Property;
}

// A reference to another component, written by its name when it is set and
// resolved by name once the whole image has been read.
template <class C, class T, class CS>
TPropInfo ReferenceProp(std::string Name, T* (C::*Get)() const, void (CS::*Set)(T*))
{
    static_assert(std::is_base_of_v<C, CS> && std::is_base_of_v<TComponent, T>);
    TPropInfo Property;
    Property.Name = std::move(Name);
    Property.IsStored = [=](const TPersistent& Object) { return (static_cast<const CS&>(Object).*Get)() != nullptr; };
    Property.WriteValue = [=](TWriter& Writer, const TPersistent& Object) {
        Writer.WriteReference(*(static_cast<const CS&>(Object).*Get)());
    };
    Property.ReadValue = [=](TReader& Reader, TPersistent& Object) {
        auto& Target = static_cast<CS&>(Object);
        Reader.ReadReference([&Target, Set](TComponent* Found) {
            T* Value = dynamic_cast<T*>(Found);
            if (Found && !Value)
                throw EReadError("Invalid property value " + Found->Name());
            (Target.*Set)(Value);
        });
    };
    return Property;
}

// A published field of an owner that names one of its components.
template <class C, class T>
TFieldInfo Field(std::string Name, T* C::*Member)
{
    static_assert(std::is_base_of_v<TComponent, C> && std::is_base_of_v<TComponent, T>);
    TFieldInfo Info;
    Info.Name = std::move(Name);
    Info.Get = [=](const TComponent& Owner) -> TComponent* { return static_cast<const C&>(Owner).*Member; };
    Info.Accepts = [](const TComponent* Value) { return !Value || dynamic_cast<const T*>(Value); };
    Info.Set = [=](TComponent& Owner, TComponent* Value) { static_cast<C&>(Owner).*Member = dynamic_cast<T*>(Value); };
    return Info;
}

// The published properties of every component: Tag. They are made with the
// helpers above, which need the reader and the writer, so they cannot be made
// beside TClassInfo, which those two need.
const TClassInfo& ComponentClassInfo();
