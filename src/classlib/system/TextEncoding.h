#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How a text file stores its characters: UTF-8 (also any bytes that are not
// UTF-8, which pass through untouched), or UTF-16 in either byte order, which
// only a byte-order mark at the start tells apart.
enum class TTextEncoding : uint8_t { teUtf8, teUtf16LE, teUtf16BE };

struct TDecodedText {
    // UTF-8. A UTF-16 byte-order mark becomes the UTF-8 one, so that encoding
    // the text again puts it back.
    std::string Text;
    TTextEncoding Encoding = TTextEncoding::teUtf8;
    // False when the bytes held something the encoding cannot carry (a lone
    // surrogate, an odd last byte), which the text shows as U+FFFD: encoding
    // it again would not give the same bytes.
    bool Exact = true;
};

TDecodedText DecodeText(std::string Bytes);

// The text DecodeText gives of Bytes, without a copy where it can: UTF-8 is
// Bytes itself, and UTF-16 is decoded into Buffer, whose memory is reused.
std::string_view DecodeTextInto(std::string_view Bytes, std::string& Buffer);

// Text in the given encoding. For UTF-16, Text must be UTF-8: any sequence
// that is not becomes U+FFFD.
std::string EncodeText(std::string_view Text, TTextEncoding Encoding);

// Whether Text is well-formed UTF-8: no stray or missing continuation bytes,
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view Text);
