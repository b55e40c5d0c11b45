/*
 * Turns live components into tagged bytes that TReader can read back. WriteComponent looks up the
 * class, writes the names, passes the properties to WriteProperties and calls itself for the
 * children; all output ends in WriteBytes. Nothing is held back here, so what went out before an
 * error has already been passed to the stream. For an image that ReadImage accepts, the caller
 * writes a signature before each top-level component and one WriteListEnd after the last.
 */
#include "classlib/streaming/Writer.h"

#include "classlib/core/TextUtils.h"
#include "classlib/streaming/ClassInfo.h"
#include "classlib/streaming/FilerError.h"

#include <algorithm>
#include <limits>

namespace {

// The cast matters where char is signed, as bytes from 0x80 up would be negative and pass the
// test. Empty text counts as ASCII.
bool IsAscii(std::string_view Text)
{
    return std::all_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

}

void TWriter::WriteSignature()
{
    WriteBytes("TPF0", 4);
}

void TWriter::WriteComponent(const TComponent& Component)
{
    const TClassInfo* Class = StreamedClassOf(Component);
    if (!Class)
        throw EWriteError("Class " + Component.ClassName() + " has no published properties");
    WriteStr(Class->Name());
    WriteStr(Component.Name());
    WriteProperties(Component, *Class, "");
    // Both end markers are written even when a list is empty, since the reader expects one after
    // the properties and one after the children.
    WriteListEnd();
    if (Class->ChildrenProc())
        Class->ChildrenProc()(Component, FRoot, [this](TComponent& Child) { WriteComponent(Child); });
    WriteListEnd();
}

void TWriter::WriteProperties(const TPersistent& Object, const TClassInfo& Class, const std::string& Prefix)
{
    for (const TPropInfo& Property : Class.Properties()) {
        if (!Property.IsStored(Object))
            continue;
        // An object property has no value of its own; its inner properties are written under a
        // longer prefix, so Color inside Font goes out as Font.Color, the path ReadProperty walks.
        // A null object writes nothing.
        if (Property.ObjectClass) {
            if (const TPersistent* Inner = Property.Object(Object))
                WriteProperties(*Inner, *Property.ObjectClass, Prefix + Property.Name + ".");
            continue;
        }
        WriteStr(Prefix + Property.Name);
        Property.WriteValue(*this, Object);
    }
}

// Picks the narrowest tag that holds the value: 127 takes vaInt8, 128 takes vaInt16 and 40000
// takes vaInt32.
void TWriter::WriteInteger(int32_t Value)
{
    if (Value >= std::numeric_limits<int8_t>::min() && Value <= std::numeric_limits<int8_t>::max()) {
        WriteValue(TValueType::vaInt8);
        WriteLittleEndian(static_cast<int8_t>(Value));
    } else if (Value >= std::numeric_limits<int16_t>::min() && Value <= std::numeric_limits<int16_t>::max()) {
        WriteValue(TValueType::vaInt16);
        WriteLittleEndian(static_cast<int16_t>(Value));
    } else {
        WriteValue(TValueType::vaInt32);
        WriteLittleEndian(Value);
    }
}

void TWriter::WriteBoolean(bool Value)
{
    WriteValue(Value ? TValueType::vaTrue : TValueType::vaFalse);
}

// Plain ASCII goes as the format's byte strings, which every reader of the
// format takes; anything else as UTF-8, so that no character is lost.
void TWriter::WriteString(std::string_view Value)
{
    // Non-ASCII text takes the four-byte length however short it is. ASCII of 255 bytes still fits
    // vaString, and 256 needs vaLString.
    if (!IsAscii(Value)) {
        WriteValue(TValueType::vaUTF8String);
    } else if (Value.size() <= 255) {
        WriteValue(TValueType::vaString);
        WriteLittleEndian(static_cast<uint8_t>(Value.size()));
        WriteBytes(Value.data(), Value.size());
        return;
    } else {
        WriteValue(TValueType::vaLString);
    }
    if (Value.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw EWriteError("A text too long for a component stream");
    WriteLittleEndian(static_cast<int32_t>(Value.size()));
    WriteBytes(Value.data(), Value.size());
}

// The words that readers of the format take for the Boolean and empty values
// have tags of their own.
void TWriter::WriteIdent(std::string_view Ident)
{
    // ReadIdent turns these tags back into words, so a component named True can still be referred
    // to.
    if (SameText(Ident, "False"))
        WriteValue(TValueType::vaFalse);
    else if (SameText(Ident, "True"))
        WriteValue(TValueType::vaTrue);
    else if (SameText(Ident, "Null"))
        WriteValue(TValueType::vaNull);
    else if (SameText(Ident, "nil"))
        WriteValue(TValueType::vaNil);
    else {
        WriteValue(TValueType::vaIdent);
        WriteStr(Ident);
    }
}

void TWriter::WriteBinary(std::span<const uint8_t> Bytes)
{
    // Checked before the tag goes out, so data that is too long leaves the stream untouched.
    if (Bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw EWriteError("Binary data too long for a component stream");
    WriteValue(TValueType::vaBinary);
    WriteLittleEndian(static_cast<int32_t>(Bytes.size()));
    WriteBytes(Bytes.data(), Bytes.size());
}

void TWriter::WriteReference(const TComponent& Component)
{
    const TComponent* Owner = Component.Owner();
    // A component Edit1 owned by Form2 goes out as Form2.Edit1 unless Form2 is the root.
    if (Owner && Owner != FRoot && !Owner->Name().empty())
        WriteIdent(Owner->Name() + "." + Component.Name());
    else
        WriteIdent(Component.Name());
}

// Items go out in order without positions, which ReadCollection treats as optional.
void TWriter::WriteCollection(const TCollection& Collection, const TClassInfo& ItemClass)
{
    WriteValue(TValueType::vaCollection);
    for (int I = 0; I < Collection.Count(); ++I) {
        WriteListBegin();
        WriteProperties(*Collection.Items(I), ItemClass, "");
        WriteListEnd();
    }
    WriteListEnd();
}

void TWriter::WriteValue(TValueType Value)
{
    WriteLittleEndian(static_cast<uint8_t>(Value));
}

void TWriter::WriteStr(std::string_view Text)
{
    // The length has to fit one byte. For a nested property the limit covers the whole dotted
    // path.
    if (Text.size() > 255)
        throw EWriteError("A name longer than 255 characters: " + std::string(Text.substr(0, 32)) + "...");
    WriteLittleEndian(static_cast<uint8_t>(Text.size()));
    WriteBytes(Text.data(), Text.size());
}

void TWriter::WriteBytes(const void* Data, size_t Size)
{
    FStream.WriteBuffer(Data, static_cast<int64_t>(Size));
}

template <class T>
void TWriter::WriteLittleEndian(T Value)
{
    // Shifting the unsigned form gives the same bytes on each machine: -2 as int16_t becomes FE
    // FF.
    const auto Bits = static_cast<std::make_unsigned_t<T>>(Value);
    uint8_t Bytes[sizeof(T)];
    for (size_t I = 0; I < sizeof(T); ++I)
        Bytes[I] = static_cast<uint8_t>(Bits >> (8 * I));
    WriteBytes(Bytes, sizeof Bytes);
}
