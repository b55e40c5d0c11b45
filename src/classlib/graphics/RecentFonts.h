#pragma once

#include "classlib/graphics/TextEngine.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class TFont;

// The fonts a text engine made for the descriptions used lately. Paints copy
// their fonts in every time, so recent ones are kept; a program uses a
// handful, and a table grown past that starts afresh.
class TRecentFonts {
public:
    static constexpr size_t Capacity = 64;

    // The font kept for Font at PixelRatio, or the one Make makes for it.
    template <typename TMake>
    std::shared_ptr<TFontResource> Get(const TFont& Font, double PixelRatio, TMake Make)
    {
        const TKey Key = KeyOf(Font, PixelRatio);
        if (const auto Found = FFonts.find(Key); Found != FFonts.end())
            return Found->second;
        std::shared_ptr<TFontResource> Made = Make();
        if (FFonts.size() >= Capacity)
            FFonts.clear();
        return FFonts[Key] = std::move(Made);
    }

private:
    // Every part of the description a platform's font is made from.
    using TKey = std::tuple<std::string, int, int, uint8_t, int, uint8_t, double>;
    static TKey KeyOf(const TFont& Font, double PixelRatio);

    std::map<TKey, std::shared_ptr<TFontResource>> FFonts;
};
