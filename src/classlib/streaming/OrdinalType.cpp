/*
 * Converts ordinal property values between a 64-bit integer and their form in a component stream.
 * Enumerations and sets go through a list of names, identifier integers through a pair of
 * conversion functions with the plain number as fallback. An identifier that cannot be resolved
 * raises EReadError instead of yielding a default.
 */
#include "classlib/streaming/OrdinalType.h"

#include "classlib/core/TextUtils.h"
#include "classlib/streaming/FilerError.h"
#include "classlib/streaming/Reader.h"
#include "classlib/streaming/Writer.h"

namespace {

class TIntegerType : public TOrdinalType {
public:
    void Write(TWriter& Writer, int64_t Value) const override { Writer.WriteInteger(static_cast<int32_t>(Value)); }
    int64_t Read(TReader& Reader) const override { return Reader.ReadInteger(); }
};

class TBooleanType : public TOrdinalType {
public:
    void Write(TWriter& Writer, int64_t Value) const override { Writer.WriteBoolean(Value != 0); }
    int64_t Read(TReader& Reader) const override { return Reader.ReadBoolean(); }
};

// The position in the list is the ordinal, or the bit number in a set, so the order of the names
// must match the enumeration.
int64_t IndexOfName(const std::vector<std::string_view>& Names, std::string_view Name)
{
    for (size_t I = 0; I < Names.size(); ++I)
        if (SameText(Names[I], Name))
            return static_cast<int64_t>(I);
    throw EReadError("Invalid property value " + std::string(Name));
}

}

const TOrdinalType& IntegerType()
{
    static const TIntegerType Type;
    return Type;
}

const TOrdinalType& BooleanType()
{
    static const TBooleanType Type;
    return Type;
}

void TEnumType::Write(TWriter& Writer, int64_t Value) const
{
    // Checked before the cast to an index, which would turn a negative value into a huge one.
    if (Value < 0 || Value >= static_cast<int64_t>(FNames.size()))
        throw EWriteError("Enumeration value " + std::to_string(Value) + " has no name");
    Writer.WriteIdent(FNames[static_cast<size_t>(Value)]);
}

int64_t TEnumType::Read(TReader& Reader) const
{
    return IndexOfName(FNames, Reader.ReadIdent());
}

void TSetType::Write(TWriter& Writer, int64_t Value) const
{
    Writer.WriteValue(TValueType::vaSet);
    for (size_t I = 0; I < FNames.size(); ++I)
        if ((Value >> I) & 1)
            Writer.WriteStr(FNames[I]);
    Writer.WriteStr("");
}

int64_t TSetType::Read(TReader& Reader) const
{
    Reader.CheckValue(TValueType::vaSet);
    int64_t Bits = 0;
    // An empty name ends the list. Order and repeats do not matter, as each name only sets its
    // bit; the 64-bit one allows shifts past 31.
    for (std::string Name = Reader.ReadStr(); !Name.empty(); Name = Reader.ReadStr())
        Bits |= int64_t{1} << IndexOfName(FNames, Name);
    return Bits;
}

void TIdentIntType::Write(TWriter& Writer, int64_t Value) const
{
    std::string Ident;
    if (FToIdent(static_cast<int32_t>(Value), Ident))
        Writer.WriteIdent(Ident);
    else
        Writer.WriteInteger(static_cast<int32_t>(Value));
}

int64_t TIdentIntType::Read(TReader& Reader) const
{
    // The kind is checked before reading, so a plain number is accepted even where the value has
    // an identifier.
    if (Reader.NextValue() != TValueType::vaIdent)
        return Reader.ReadInteger();
    const std::string Ident = Reader.ReadIdent();
    int32_t Value = 0;
    if (!FFromIdent(Ident, Value))
        throw EReadError("Invalid property value " + Ident);
    return Value;
}

bool IntToIdent(int32_t Value, std::string& Ident, const TIdentMapEntry* Map, size_t Count)
{
    // The first entry wins when several share a value; IdentToInt still accepts the other names.
    // Ident is left unchanged when none matches.
    for (size_t I = 0; I < Count; ++I)
        if (Map[I].Value == Value) {
            Ident = Map[I].Name;
            return true;
        }
    return false;
}

bool IdentToInt(std::string_view Ident, int32_t& Value, const TIdentMapEntry* Map, size_t Count)
{
    for (size_t I = 0; I < Count; ++I)
        if (SameText(Map[I].Name, Ident)) {
            Value = Map[I].Value;
            return true;
        }
    return false;
}
