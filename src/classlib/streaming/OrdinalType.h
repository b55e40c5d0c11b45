#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TReader;
class TWriter;

// How the value of an ordinal property (a number, a Boolean, an enumeration,
// a set) is written to a component stream and read back.
class TOrdinalType {
public:
    virtual ~TOrdinalType() = default;
    virtual void Write(TWriter& Writer, int64_t Value) const = 0;
    virtual int64_t Read(TReader& Reader) const = 0;
};

// A 32-bit integer at its smallest width.
const TOrdinalType& IntegerType();
// vaFalse or vaTrue.
const TOrdinalType& BooleanType();

// An enumeration, written by the identifier of its value; the names are
// given in ordinal order.
class TEnumType : public TOrdinalType {
public:
    explicit TEnumType(std::vector<std::string_view> Names) : FNames(std::move(Names)) {}
    void Write(TWriter& Writer, int64_t Value) const override;
    int64_t Read(TReader& Reader) const override;

private:
    std::vector<std::string_view> FNames;
};

// A set of enumeration values, one bit per value, written as the list of
// the identifiers it holds.
class TSetType : public TOrdinalType {
public:
    explicit TSetType(std::vector<std::string_view> Names) : FNames(std::move(Names)) {}
    void Write(TWriter& Writer, int64_t Value) const override;
    int64_t Read(TReader& Reader) const override;

private:
    std::vector<std::string_view> FNames;
};

// An integer whose well-known values have identifiers (colours, cursors,
// character sets): written as the identifier when it has one, else as the
// number; read from either.
class TIdentIntType : public TOrdinalType {
public:
    using TToIdent = bool (*)(int32_t Value, std::string& Ident);
    using TFromIdent = bool (*)(std::string_view Ident, int32_t& Value);

    TIdentIntType(TToIdent ToIdent, TFromIdent FromIdent) : FToIdent(ToIdent), FFromIdent(FromIdent) {}
    void Write(TWriter& Writer, int64_t Value) const override;
    int64_t Read(TReader& Reader) const override;

private:
    TToIdent FToIdent;
    TFromIdent FFromIdent;
};

// An identifier table for TIdentIntType, searched in either direction.
struct TIdentMapEntry {
    int32_t Value;
    std::string_view Name;
};
bool IntToIdent(int32_t Value, std::string& Ident, const TIdentMapEntry* Map, size_t Count);
bool IdentToInt(std::string_view Ident, int32_t& Value, const TIdentMapEntry* Map, size_t Count);
