/*
 * Collects the bytes of an image in one vector; the appending calls return the builder, so an
 * image is one chain in stream order. Nothing is checked or balanced, which lets tests form
 * damaged images too.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TBytes = std::vector<uint8_t>;

// Builds images by hand, as another program's writer would.
class TImageBuilder {
public:
    TImageBuilder& Byte(uint8_t B)
    {
        FBytes.push_back(B);
        return *this;
    }
    TImageBuilder& Raw(const std::string& Text)
    {
        FBytes.insert(FBytes.end(), Text.begin(), Text.end());
        return *this;
    }
    // A length byte and the text.
    TImageBuilder& Str(const std::string& Text) { return Byte(static_cast<uint8_t>(Text.size())).Raw(Text); }
    // Lowest byte first, shifted as unsigned so that negative values keep their bit pattern: 300
    // gives 2C 01 00 00.
    TImageBuilder& Int32(int32_t Value)
    {
        for (int I = 0; I < 4; ++I)
            Byte(static_cast<uint8_t>(static_cast<uint32_t>(Value) >> (8 * I)));
        return *this;
    }
    TImageBuilder& Signature() { return Raw("TPF0"); }
    TImageBuilder& Begin(const std::string& Class, const std::string& Name) { return Str(Class).Str(Name); }
    TImageBuilder& Int8Prop(const std::string& Name, int8_t Value) { return Str(Name).Byte(2).Byte(static_cast<uint8_t>(Value)); }
    TImageBuilder& StringProp(const std::string& Name, const std::string& Value) { return Str(Name).Byte(6).Str(Value); }
    TImageBuilder& IdentProp(const std::string& Name, const std::string& Value) { return Str(Name).Byte(7).Str(Value); }
    // The same zero byte ends a property list, child list, set, item, collection or image.
    TImageBuilder& End() { return Byte(0); }
    TBytes Bytes() const { return FBytes; }

private:
    TBytes FBytes;
};
