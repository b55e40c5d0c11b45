#include "classlib/system/TextEncoding.h"

#include "classlib/core/Utf8.h"

#include <bit>
#include <cstring>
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

// Units are decoded a block at a time while the blocks hold ASCII alone: a
// loop of a fixed count that the compiler turns into vector code.
constexpr size_t BlockUnits = 32;

// Where a unit's bytes lie in memory read as a native 16-bit number.
struct TUnitLayout {
    // The bits that are all clear in a unit below 0x80.
    uint16_t NotAscii;
    // How far the low byte, the ASCII character, is shifted.
    int LowShift;
};

TUnitLayout LayoutOf(bool BigEndian)
{
    // The mask as bytes in the file's order reads right whatever the
    // machine's byte order; so does the shift.
    const unsigned char MaskBytes[2] = {static_cast<unsigned char>(BigEndian ? 0xFF : 0x80),
        static_cast<unsigned char>(BigEndian ? 0x80 : 0xFF)};
    uint16_t Mask = 0;
    std::memcpy(&Mask, MaskBytes, sizeof Mask);
    const bool NativeOrder = BigEndian == (std::endian::native == std::endian::big);
    return {Mask, NativeOrder ? 0 : 8};
}

// Whether the block of units at Data is ASCII alone; its characters are
// written to Out either way.
bool TakeAsciiBlock(const char* Data, TUnitLayout Layout, char* Out)
{
    uint16_t Seen = 0;
    for (size_t I = 0; I < BlockUnits; ++I) {
        uint16_t Unit = 0;
        std::memcpy(&Unit, Data + 2 * I, sizeof Unit);
        Seen |= Unit;
        Out[I] = static_cast<char>(Unit >> Layout.LowShift);
    }
    return (Seen & Layout.NotAscii) == 0;
}

// Appends the text of the UTF-16 Bytes to Out; false when they held
// something the encoding cannot carry, shown as U+FFFD. ASCII blocks gather
// in Ascii and go to Out in runs of many blocks, as every append costs about
// as much as decoding a block.
bool AppendUtf16(std::string_view Bytes, bool BigEndian, std::string& Out)
{
    const TUnitLayout Layout = LayoutOf(BigEndian);
    bool Exact = true;
    size_t At = 0;
    char Ascii[BlockUnits * 32];
    size_t Gathered = 0;
    const auto Flush = [&] {
        Out.append(Ascii, Gathered);
        Gathered = 0;
    };
    while (At + 2 <= Bytes.size()) {
        if (At + 2 * BlockUnits <= Bytes.size() && TakeAsciiBlock(Bytes.data() + At, Layout, Ascii + Gathered)) {
            At += 2 * BlockUnits;
            Gathered += BlockUnits;
            if (Gathered == sizeof Ascii)
                Flush();
            continue;
        }
        Flush();
        // A block's worth unit by unit, before the next try at a whole block.
        for (const size_t BlockEnd = At + 2 * BlockUnits; At < BlockEnd && At + 2 <= Bytes.size(); At += 2) {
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
                Exact = false;
            }
            AppendUtf8(Out, Value);
        }
    }
    Flush();
    if (At < Bytes.size()) {
        AppendUtf8(Out, Replacement);
        Exact = false;
    }
    return Exact;
}

// The file's encoding by its byte-order mark.
TTextEncoding EncodingOf(std::string_view Bytes)
{
    if (Bytes.starts_with("\xFF\xFE"))
        return TTextEncoding::teUtf16LE;
    if (Bytes.starts_with("\xFE\xFF"))
        return TTextEncoding::teUtf16BE;
    return TTextEncoding::teUtf8;
}

}

TDecodedText DecodeText(std::string Bytes)
{
    const TTextEncoding Encoding = EncodingOf(Bytes);
    if (Encoding == TTextEncoding::teUtf8)
        return {std::move(Bytes), Encoding, true};
    TDecodedText Result{{}, Encoding, true};
    Result.Text.reserve(Bytes.size());
    Result.Exact = AppendUtf16(Bytes, Encoding == TTextEncoding::teUtf16BE, Result.Text);
    return Result;
}

std::string_view DecodeTextInto(std::string_view Bytes, std::string& Buffer)
{
    const TTextEncoding Encoding = EncodingOf(Bytes);
    if (Encoding == TTextEncoding::teUtf8)
        return Bytes;
    Buffer.clear();
    Buffer.reserve(Bytes.size());
    AppendUtf16(Bytes, Encoding == TTextEncoding::teUtf16BE, Buffer);
    return Buffer;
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
