/*
 * Checks the cache that keeps rasterised runs and measured advances per font, so that text drawn
 * again does not go back to the font. A counting font stands in for a real one: its counters show
 * whether a request was a hit or reached the font. The eviction tests build caches with small
 * limits on entries or bytes and work out from the counters and totals what was dropped.
 */
#include "classlib/graphics/TextEngine.h"
#include "classlib/graphics/TextRunCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A font whose runs are Width x 1 solid pixels of the ink, counting what it
// is asked to do.
class TCountingFont : public TFontResource {
public:
    explicit TCountingFont(int RunWidth = 4) : FRunWidth(RunWidth) {}

    TFontMetricsInfo Metrics() const override { return {10, 3}; }
    int Advance(std::string_view Text) const override
    {
        ++Measured;
        // Seven per byte, so the seven characters of "CD  OUT" measure 49.
        return static_cast<int>(Text.size()) * 7;
    }
    TTextRun Rasterize(std::string_view, uint32_t Pixel) const override
    {
        ++Rasterised;
        TTextRun Run;
        // The pixels are opaque, with the requested colour in the low 24 bits, so a test can tell
        // which request a run was made for.
        Run.Layers.push_back({{0, 0}, FRunWidth, 1, std::vector<uint32_t>(FRunWidth, 0xFF000000 | Pixel)});
        return Run;
    }
    std::string ResolvedName() const override { return "Counting"; }

    // Mutable, because the methods that count are const.
    mutable int Measured = 0;
    mutable int Rasterised = 0;

private:
    int FRunWidth;
};

TEST(TextRunCache, AHitHandsOutTheRunAndAdvanceOfTheMissWithoutAskingTheFontAgain)
{
    TTextRunCache Cache;
    TCountingFont Font;
    const std::shared_ptr<TTextRun> First = Cache.Run(Font, "CD  OUT", 0x00FFFFFF);
    EXPECT_EQ(Cache.Run(Font, "CD  OUT", 0x00FFFFFF), First);
    EXPECT_EQ(Cache.Advance(Font, "CD  OUT"), 49);
    EXPECT_EQ(Cache.Advance(Font, "CD  OUT"), 49);
    EXPECT_EQ(Font.Rasterised, 1);
    EXPECT_EQ(Font.Measured, 1);
    // The run is one entry and the advance of the same text another.
    EXPECT_EQ(Cache.Entries(), 2u);
}

TEST(TextRunCache, AnotherFontTextOrColourIsAnotherEntry)
{
    TTextRunCache Cache;
    TCountingFont Font;
    TCountingFont Other;
    Cache.Run(Font, "Eject", 0x00FFFFFF);
    struct TCase {
        const char* What;
        const TCountingFont& Font;
        const char* Text;
        uint32_t Pixel;
    };
    // Font and Other behave alike, so what tells them apart is which object they are. "Eject "
    // shows that the whole text is compared, not just its beginning.
    const TCase Cases[] = {
        {"font", Other, "Eject", 0x00FFFFFF},
        {"text", Font, "Close", 0x00FFFFFF},
        {"text that starts the same", Font, "Eject ", 0x00FFFFFF},
        {"colour", Font, "Eject", 0x00808080},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // The counts of both fonts are added, so the check works whichever font the case uses.
        const int Before = Font.Rasterised + Other.Rasterised;
        const std::shared_ptr<TTextRun> Run = Cache.Run(Case.Font, Case.Text, Case.Pixel);
        EXPECT_EQ(Font.Rasterised + Other.Rasterised, Before + 1);
        EXPECT_EQ(Run->Layers.front().Pixels.front() & RgbMask, Case.Pixel);
    }
    // The first run and the four cases.
    EXPECT_EQ(Cache.Entries(), 5u);
    // Measuring is keyed apart from drawing.
    Cache.Advance(Font, "Eject");
    EXPECT_EQ(Font.Measured, 1);
}

TEST(TextRunCache, TheLeastRecentlyUsedGoesWhenEntriesOrBytesRunOut)
{
    TCountingFont Font;
    {
        SCOPED_TRACE("entries");
        // The byte limit of 1 << 20 is far above these tiny runs, so the entry limit decides.
        TTextRunCache Cache(3, 1 << 20);
        for (const char* Text : {"a", "b", "c"})
            Cache.Run(Font, Text, 0);
        // Using "a" again makes "b" the oldest, and "d" then takes the place of "b".
        Cache.Run(Font, "a", 0);
        Cache.Run(Font, "d", 0);
        EXPECT_EQ(Cache.Entries(), 3u);
        Font.Rasterised = 0;
        // The kept texts are asked for before "b", because bringing "b" back pushes out another
        // entry.
        Cache.Run(Font, "a", 0);
        Cache.Run(Font, "d", 0);
        EXPECT_EQ(Font.Rasterised, 0) << "used lately, kept";
        Cache.Run(Font, "b", 0);
        EXPECT_EQ(Font.Rasterised, 1) << "the oldest went";
    }
    {
        SCOPED_TRACE("bytes");
        TCountingFont Wide(100);
        TTextRunCache Measure;
        // The size of one run is taken from the cache's own count, so the limit below fits however
        // it adds up an entry.
        Measure.Run(Wide, "a", 0);
        const size_t OneRun = Measure.Bytes();
        TTextRunCache Cache(100, 3 * OneRun);
        for (const char* Text : {"a", "b", "c", "d", "e"}) {
            Cache.Run(Wide, Text, 0);
            // The limit must hold after each insertion, not just at the end.
            EXPECT_LE(Cache.Bytes(), 3 * OneRun);
        }
        EXPECT_LT(Cache.Entries(), 5u);
        EXPECT_GE(Cache.Entries(), 2u);
    }
    {
        SCOPED_TRACE("a run larger than the whole cache");
        TCountingFont Huge(100000);
        // The run has 100000 pixels of four bytes, 400000 bytes against a limit of 65536.
        TTextRunCache Cache(100, 64 * 1024);
        Cache.Run(Font, "small", 0);
        const std::shared_ptr<TTextRun> Run = Cache.Run(Huge, "big", 0x00123456);
        EXPECT_EQ(Run->Layers.front().Pixels.size(), 100000u) << "handed out all the same";
        EXPECT_EQ(Cache.Entries(), 1u) << "and not kept, nor pushing out what fits";
    }
}

TEST(TextRunCache, ClearDropsEveryEntry)
{
    TTextRunCache Cache;
    TCountingFont Font;
    Cache.Run(Font, "a", 0);
    Cache.Advance(Font, "a");
    Cache.Clear();
    EXPECT_EQ(Cache.Entries(), 0u);
    EXPECT_EQ(Cache.Bytes(), 0u);
    Cache.Run(Font, "a", 0);
    // Once before Clear and once after it: the run had to be made again.
    EXPECT_EQ(Font.Rasterised, 2);
}

}
