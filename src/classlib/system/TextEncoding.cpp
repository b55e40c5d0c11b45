#include "classlib/system/TextEncoding.h"

#include "classlib/core/Utf8.h"

#include <utility>

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsSurrogate(char32_t Value)
{
    return Value >= 0xD800 && Value <= 0xDFFF;
}

void AppendUtf8(std::string& Out, char32_t Value)
{
    if (Value < 0x80) {
        Out += static_cast<char>(Value);
    } else if (Value < 0x800) {
        Out += static_cast<char>(0xC0 | (Value >> 6));
        Out += static_cast<char>(0x80 | (Value & 0x3F));
    } else if (Value < 0x10000) {
        Out += static_cast<char>(0xE0 | (Value >> 12));
        Out += static_cast<char>(0x80 | ((Value >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Value & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (Value >> 18));
        Out += static_cast<char>(0x80 | ((Value >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Value >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Value & 0x3F));
    }
}

char32_t UnitAt(std::string_view Bytes, size_t At, bool BigEndian)
{
    const auto First = static_cast<unsigned char>(Bytes[At]);
    const auto Second = static_cast<unsigned char>(Bytes[At + 1]);
    return BigEndian ? (First << 8) | Second : (Second << 8) | First;
}

void AppendUnit(std::string& Out, char32_t Unit, bool BigEndian)
{
    const auto High = static_cast<char>(Unit >> 8);
    const auto Low = static_cast<char>(Unit & 0xFF);
    Out += BigEndian ? High : Low;
    Out += BigEndian ? Low : High;
}

TDecodedText DecodeUtf16(std::string_view Bytes, TTextEncoding Encoding)
{
    const bool BigEndian = Encoding == TTextEncoding::teUtf16BE;
    TDecodedText Result{{}, Encoding, true};
    Result.Text.reserve(Bytes.size());
    size_t At = 0;
    for (; At + 2 <= Bytes.size(); At += 2) {
        char32_t Value = UnitAt(Bytes, At, BigEndian);
        if (Value >= 0xD800 && Value < 0xDC00 && At + 4 <= Bytes.size()) {
            const char32_t Low = UnitAt(Bytes, At + 2, BigEndian);
            if (Low >= 0xDC00 && Low <= 0xDFFF) {
                Value = 0x10000 + ((Value - 0xD800) << 10) + (Low - 0xDC00);
                At += 2;
            }
        }
        if (IsSurrogate(Value)) {
            Value = Replacement;
            Result.Exact = false;
        }
        AppendUtf8(Result.Text, Value);
    }
    if (At < Bytes.size()) {
        AppendUtf8(Result.Text, Replacement);
        Result.Exact = false;
    }
    return Result;
}

}

TDecodedText DecodeText(std::string Bytes)
{
    if (Bytes.starts_with("\xFF\xFE"))
        return DecodeUtf16(Bytes, TTextEncoding::teUtf16LE);
    if (Bytes.starts_with("\xFE\xFF"))
        return DecodeUtf16(Bytes, TTextEncoding::teUtf16BE);
    return {std::move(Bytes), TTextEncoding::teUtf8, true};
}

std::string EncodeText(std::string_view Text, TTextEncoding Encoding)
{
    if (Encoding == TTextEncoding::teUtf8)
        return std::string(Text);
    const bool BigEndian = Encoding == TTextEncoding::teUtf16BE;
    std::string Bytes;
    Bytes.reserve(Text.size() * 2);
    for (size_t At = 0; At < Text.size();) {
        const TCodePoint Point = NextUtf8(Text, At);
        At += Point.Length;
        if (Point.Value < 0x10000) {
            AppendUnit(Bytes, Point.Value, BigEndian);
        } else {
            AppendUnit(Bytes, 0xD800 + ((Point.Value - 0x10000) >> 10), BigEndian);
            AppendUnit(Bytes, 0xDC00 + ((Point.Value - 0x10000) & 0x3FF), BigEndian);
        }
    }
    return Bytes;
}

bool IsValidUtf8(std::string_view Text)
{
    for (size_t At = 0; At < Text.size();) {
        const TCodePoint Point = NextUtf8(Text, At);
        if (!Point.Valid)
            return false;
        At += Point.Length;
    }
    return true;
}
