// The colour set: its defaults, its one change notice per change, and copying.
#include "controls/shinebutton/ShineBtnColors.h"
#include "classlib/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The handler holds this object's address and a reference to Colors, so a counter must stay where
// it was built for as long as Colors can still change. Installing it replaces whatever handler
// Colors had.
struct TNoticeCounter {
    explicit TNoticeCounter(TShineBtnColors& Colors)
    {
        Colors.OnColorsChange = [this, &Colors](TObject* Sender) {
            EXPECT_EQ(Sender, &Colors);
            ++Count;
        };
    }
    int Count = 0;
};

// Exposes AssignTo, which the class library calls for a destination that
// does not know the colour set.
class TExposedColors : public TShineBtnColors {
public:
    using TShineBtnColors::AssignTo;
};

}

TEST(ShineBtnColors, StartsWithTheDefaultsItsStoredFormLeavesOut)
{
    const TShineBtnColors Colors;
    EXPECT_EQ(Colors.Color(), clBtnFace);
    EXPECT_EQ(Colors.Highlight(), clBtnHighlight);
    EXPECT_EQ(Colors.Shadow(), clBtnShadow);
    EXPECT_EQ(Colors.DarkShadow(), clWindowFrame);
    EXPECT_EQ(Colors.GradColor(), TColor{0x00FF0000});
    EXPECT_FALSE(Colors.GradVertical());
    EXPECT_FALSE(Colors.Gradation());
    EXPECT_FALSE(Colors.OnColorsChange);
}

TEST(ShineBtnColors, EachSetterNotifiesOnlyWhenTheValueChanges)
{
    // With New false a setter writes back the value already held, and with true it writes a
    // different one. For the two flags, New != current does both: a flag at false gets false, then
    // true, and a flag at true would get true, then false.
    const std::function<void(TShineBtnColors&, bool)> Setters[] = {
        [](TShineBtnColors& C, bool New) { C.SetColor(New ? clYellow : C.Color()); },
        [](TShineBtnColors& C, bool New) { C.SetHighlight(New ? clYellow : C.Highlight()); },
        [](TShineBtnColors& C, bool New) { C.SetShadow(New ? clYellow : C.Shadow()); },
        [](TShineBtnColors& C, bool New) { C.SetDarkShadow(New ? clYellow : C.DarkShadow()); },
        [](TShineBtnColors& C, bool New) { C.SetGradColor(New ? clYellow : C.GradColor()); },
        [](TShineBtnColors& C, bool New) { C.SetGradVertical(New != C.GradVertical()); },
        [](TShineBtnColors& C, bool New) { C.SetGradation(New != C.Gradation()); },
    };
    for (size_t I = 0; I < std::size(Setters); ++I) {
        // A fresh object for each setter keeps the counts apart, so the expected 0 and 1 belong to
        // that setter alone.
        TShineBtnColors Colors;
        TNoticeCounter Notices(Colors);
        Setters[I](Colors, false);
        EXPECT_EQ(Notices.Count, 0) << I;
        Setters[I](Colors, true);
        EXPECT_EQ(Notices.Count, 1) << I;
    }
}

TEST(ShineBtnColors, AssignCopiesAllSevenValuesWithOneNotice)
{
    TShineBtnColors Source;
    // The five colours differ from one another and from the defaults, and both flags are flipped,
    // so a value left out or copied into the wrong place shows up below.
    Source.SetColor(clRed);
    Source.SetHighlight(clYellow);
    Source.SetShadow(clOlive);
    Source.SetDarkShadow(clNavy);
    Source.SetGradColor(clLime);
    Source.SetGradVertical(true);
    Source.SetGradation(true);
    TShineBtnColors Dest;
    // Attached after Source is filled and before Assign, so the count covers the copying alone. A
    // notice per value would give 7 here.
    TNoticeCounter Notices(Dest);
    Dest.Assign(&Source);
    EXPECT_EQ(Notices.Count, 1);
    EXPECT_EQ(Dest.Color(), clRed);
    EXPECT_EQ(Dest.Highlight(), clYellow);
    EXPECT_EQ(Dest.Shadow(), clOlive);
    EXPECT_EQ(Dest.DarkShadow(), clNavy);
    EXPECT_EQ(Dest.GradColor(), clLime);
    EXPECT_TRUE(Dest.GradVertical());
    EXPECT_TRUE(Dest.Gradation());

    // Unchanged values still give the notice.
    Dest.Assign(&Source);
    EXPECT_EQ(Notices.Count, 2);

    TExposedColors Exposed;
    TShineBtnColors Target;
    TNoticeCounter TargetNotices(Target);
    Exposed.SetShadow(clTeal);
    // AssignTo runs on the source and writes into its argument, so the notice is expected from
    // Target.
    Exposed.AssignTo(&Target);
    EXPECT_EQ(Target.Shadow(), clTeal);
    EXPECT_EQ(TargetNotices.Count, 1);
}

TEST(ShineBtnColors, AssigningAnythingElseRaisesAndCopiesNothing)
{
    TShineBtnColors Dest;
    TNoticeCounter Notices(Dest);
    EXPECT_THROW(Dest.Assign(nullptr), EConvertError);
    TPersistent Other;
    try {
        Dest.Assign(&Other);
        // FAIL leaves the test when Assign returns normally; without it a missing exception would
        // go unnoticed.
        FAIL() << "no error";
    } catch (const EConvertError& Error) {
        EXPECT_EQ(Error.Message(), "Cannot assign a TPersistent to a TShineBtnColors.");
    }
    TExposedColors Exposed;
    EXPECT_THROW(Exposed.AssignTo(&Other), EConvertError);
    // Read after both refused assignments to Dest, so neither the null source nor the foreign one
    // may have given a notice.
    EXPECT_EQ(Notices.Count, 0);
    EXPECT_EQ(Dest.Color(), clBtnFace);
}
