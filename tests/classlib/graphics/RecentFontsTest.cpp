/*
 * Checks the table that hands out an existing font resource when the same description and pixel
 * ratio are asked for again. The fixture passes a factory that counts its calls and returns a
 * stub, so a hit shows as the same pointer and an unchanged count.
 */
#include "classlib/graphics/Font.h"
#include "classlib/graphics/RecentFonts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TStubFont : public TFontResource {
public:
    TFontMetricsInfo Metrics() const override { return {}; }
    int Advance(std::string_view) const override { return 0; }
    TTextRun Rasterize(std::string_view, uint32_t) const override { return {}; }
    std::string ResolvedName() const override { return {}; }
};

// Counts the fonts made, as a text engine would make them.
class RecentFontsTest : public ::testing::Test {
protected:
    std::shared_ptr<TFontResource> Get(const TFont& Font, double PixelRatio)
    {
        return FRecent.Get(Font, PixelRatio, [this] {
            ++Made;
            return std::make_shared<TStubFont>();
        });
    }

    TRecentFonts FRecent;
    int Made = 0;
};

TEST_F(RecentFontsTest, EveryPartOfTheDescriptionTellsFontsApart)
{
    const std::function<void(TFont&)> Changes[] = {
        [](TFont& Font) { Font.SetName("Other Face"); },
        [](TFont& Font) { Font.SetHeight(-20); },
        [](TFont& Font) { Font.SetCharset(SHIFTJIS_CHARSET); },
    };
    const TFont Base;
    const std::shared_ptr<TFontResource> First = Get(Base, 1);
    EXPECT_EQ(Get(Base, 1), First);
    EXPECT_NE(Get(Base, 2), First);
    for (const auto& Change : Changes) {
        // Starting from a new font means that it differs from Base in one attribute.
        TFont Changed;
        Change(Changed);
        EXPECT_NE(Get(Changed, 1), First);
    }
    // One font for Base, one for the other pixel ratio and three for the changes; the repeated
    // request made none.
    EXPECT_EQ(Made, 5);
}

TEST_F(RecentFontsTest, ATableGrownPastItsCapacityStartsAfresh)
{
    const TFont Font;
    const std::shared_ptr<TFontResource> First = Get(Font, 1);
    // Ratios 2 up to Capacity join ratio 1, which fills the table exactly, so First is still
    // found.
    for (size_t I = 1; I < TRecentFonts::Capacity; ++I)
        Get(Font, 1 + static_cast<double>(I));
    EXPECT_EQ(Get(Font, 1), First);
    // One entry too many empties the table. First is still held here, so a new font can't reuse
    // its address and pass for it.
    Get(Font, 1000);
    EXPECT_NE(Get(Font, 1), First);
    // Capacity fonts to fill the table, one for ratio 1000 and one for the description made again.
    EXPECT_EQ(Made, static_cast<int>(TRecentFonts::Capacity) + 2);
}

}
