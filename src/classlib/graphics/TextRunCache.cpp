/*
 * Keeps rasterised runs and measured advances in one list ordered by use, with a hash index
 * pointing into it. Run and Advance ask Find first and, on a miss, do the work and hand the result
 * to Add, which evicts from the back until it fits. List, index and byte total have to change
 * together.
 */
#include "classlib/graphics/TextRunCache.h"

#include "classlib/graphics/FontResource.h"

#include <functional>

namespace {

// What an entry costs besides its run's pixels: the node, the index slot
// and the text.
constexpr size_t EntryOverhead = 128;

}

size_t TTextRunCache::THash::operator()(const TKeyView& Key) const
{
    size_t Hash = std::hash<std::string_view>()(Key.Text);
    // The lowest bit parts a run from an advance of the same font: font 5 goes in as 11 for a run,
    // as 10 for an advance.
    Hash ^= std::hash<uint64_t>()(Key.Font * 2 + (Key.IsRun ? 1 : 0)) + 0x9E3779B97F4A7C15 + (Hash << 6) + (Hash >> 2);
    Hash ^= std::hash<uint32_t>()(Key.Pixel) + 0x9E3779B97F4A7C15 + (Hash << 6) + (Hash >> 2);
    return Hash;
}

TTextRunCache::TTextRunCache(size_t MaxEntries, size_t MaxBytes) : FMaxEntries(MaxEntries), FMaxBytes(MaxBytes) {}

std::shared_ptr<TTextRun> TTextRunCache::Run(const TFontResource& Font, std::string_view Text, uint32_t Pixel)
{
    if (const TEntry* Found = Find({Font.Id(), Text, Pixel, true}))
        return Found->Run;
    auto Run = std::make_shared<TTextRun>(Font.Rasterize(Text, Pixel));
    Add({Font.Id(), std::string(Text), Pixel, true, Run, 0, EntryOverhead + Text.size() + Run->Bytes()});
    return Run;
}

int TTextRunCache::Advance(const TFontResource& Font, std::string_view Text)
{
    if (const TEntry* Found = Find({Font.Id(), Text, 0, false}))
        return Found->Advance;
    const int Advance = Font.Advance(Text);
    Add({Font.Id(), std::string(Text), 0, false, nullptr, Advance, EntryOverhead + Text.size()});
    return Advance;
}

void TTextRunCache::Clear()
{
    FIndex.clear();
    FOrder.clear();
    FBytes = 0;
}

TTextRunCache::TEntry* TTextRunCache::Find(const TKeyView& Key)
{
    const auto Found = FIndex.find(Key);
    if (Found == FIndex.end())
        return nullptr;
    // Splicing relinks the node without moving the entry, so the index's iterator and text view
    // stay valid.
    FOrder.splice(FOrder.begin(), FOrder, Found->second);
    return &*Found->second;
}

void TTextRunCache::Add(TEntry Entry)
{
    if (Entry.Bytes > FMaxBytes || FMaxEntries == 0)
        return;
    while (!FOrder.empty() && (FIndex.size() >= FMaxEntries || FBytes + Entry.Bytes > FMaxBytes)) {
        FBytes -= FOrder.back().Bytes;
        // The index key views this entry's text, so it has to go before the entry does.
        FIndex.erase(FOrder.back().Key());
        FOrder.pop_back();
    }
    FBytes += Entry.Bytes;
    FOrder.push_front(std::move(Entry));
    // The key is taken from the stored entry, since Entry's own text has been moved away.
    FIndex.emplace(FOrder.front().Key(), FOrder.begin());
}
