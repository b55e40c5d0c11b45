#pragma once

#include "classlib/graphics/TextRun.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class TFontResource;

// The texts painted lately, so that a paint that draws the same caption again
// neither shapes nor rasterises it: runs by font, text and colour, advances
// by font and text. Bounded by entries and by bytes; the least recently used
// goes first. A font resource is told apart by its Id, which is never used
// again, so the entries of a font that is gone are never hit and age out.
class TTextRunCache {
public:
    static constexpr size_t DefaultMaxEntries = 64;
    static constexpr size_t DefaultMaxBytes = 256 * 1024;

    explicit TTextRunCache(size_t MaxEntries = DefaultMaxEntries, size_t MaxBytes = DefaultMaxBytes);

    // Text in Font and Pixel, rasterised on a miss. A run too large to keep
    // is handed out all the same.
    std::shared_ptr<TTextRun> Run(const TFontResource& Font, std::string_view Text, uint32_t Pixel);
    // The advance width of Text in Font, measured on a miss.
    int Advance(const TFontResource& Font, std::string_view Text);
    // Drops every entry: the system colours or the fonts of the desktop changed.
    void Clear();

    size_t Entries() const { return FIndex.size(); }
    size_t Bytes() const { return FBytes; }

private:
    struct TKeyView {
        uint64_t Font;
        std::string_view Text;
        uint32_t Pixel;
        bool IsRun;
        friend bool operator==(const TKeyView&, const TKeyView&) = default;
    };
    struct THash {
        size_t operator()(const TKeyView& Key) const;
    };
    struct TEntry {
        uint64_t Font;
        std::string Text;
        uint32_t Pixel;
        bool IsRun;
        std::shared_ptr<TTextRun> Run;
        int Advance = 0;
        size_t Bytes = 0;

        TKeyView Key() const { return {Font, Text, Pixel, IsRun}; }
    };
    using TOrder = std::list<TEntry>;

    // The entry of Key moved to the front, or null.
    TEntry* Find(const TKeyView& Key);
    void Add(TEntry Entry);

    size_t FMaxEntries;
    size_t FMaxBytes;
    size_t FBytes = 0;
    // Most recently used first; the index's keys view the entries' texts.
    TOrder FOrder;
    std::unordered_map<TKeyView, TOrder::iterator, THash> FIndex;
};
