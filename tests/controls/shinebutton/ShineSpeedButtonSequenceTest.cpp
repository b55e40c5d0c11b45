// The shine button's state table, one row per sequence of input through the
// real dispatch: the events it raises and the state each of them sees.
// The table at the top of ShineSpeedButton.cpp names these rows.
#include "ShineButtonFixture.h"

namespace {

// Replays scripted mouse, keyboard and enable steps against a button and compares the complete log
// of what it raised. Each table row pairs a setup with its steps and the expected log, and a
// single parameterised test applies the setup to B, puts O into B's group or another one, runs the
// steps and compares. The setters come before the steps and their order matters, because a button
// latches only once it has a group. The log is the shared record: events and state queries append
// to it in the order they happen. After each row no control may hold the mouse capture and B may
// not count as pressed.
struct TSetup {
    // Zero leaves B ungrouped, so a click inside ends with B up. With 1 the same click ends with B
    // down, as ReleaseInside and ReleaseInsideLatches show.
    int GroupIndex = 0;
    // Lets a click bring a latched B up again. Without it, a click on the latched button still
    // raises Click, but B stays at sbDownActive: compare LatchedWithoutAllUpStaysDown with
    // LatchedWithAllUpGoesUp.
    bool AllowAllUp = false;
    // Starts B latched. This needs a nonzero GroupIndex, since SetDown(true) on an ungrouped
    // button leaves it at sbUp.
    bool Down = false;
    // In these rows it changes only what OnClick sees: sbDownActive in place of sbUp or sbDown.
    // After the click B rests where it would have without the hook.
    bool ClickDownHook = false;
    // Makes the accelerator work the latch of a grouped B as a mouse click does. For an ungrouped
    // B the result is Click:sbUp with or without it.
    bool AccelCharDown = false;
    // O joins B's group.
    bool OInGroup = false;
};

struct TSequence {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* Name;
    TSetup Setup;
    // An input step is a verb, the control it goes to and a point in that control's own
    // coordinates. "?" logs B's state and "O?" that of O, without any input.
    std::vector<std::string> Steps;
    // Compared as a whole, so an extra, missing or reordered entry fails the row. The part after
    // the colon is the state while the handler ran; "=" marks the answer to a "?" step. Points are
    // relative to B even when the cursor is over the form or O.
    TLog Expected;
};

// Members left out keep their defaults, so AllowAllUp is false here: the first click latches B and
// a further click does not bring it up.
const TSetup Grouped{.GroupIndex = 1};
// B is down before the first step, so its first hover goes from sbDown to sbDownActive.
const TSetup Latched{.GroupIndex = 1, .Down = true};
// The first click releases B here, and another would latch it again;
// NoDoubleClickOnTheReleasingPress traces both clicks with the same settings.
const TSetup LatchedAllUp{.GroupIndex = 1, .AllowAllUp = true, .Down = true};

// The first move onto B makes it look at the cursor (CheckMouseOver), and
// then the dispatch's enter notice follows: OnMouseEnter fires for both.
// B lies at (10, 10) on the form, so the form's point (200, 80) is (190, 70)
// to B, and O's point (5, 5) is (145, 5). The cursor starts at the screen's
// origin, (-110, -110) to B.
const TSequence Sequences[] = {
    // Ungrouped.
    {"HoverAndLeave", {}, {"move B 5,5", "?", "move F 200,80", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "=sbUpActive", "MouseLeave([],190,70):sbUpActive", "=sbUp"}},
    {"ReleaseInside", {}, {"move B 5,5", "down B 5,5", "?", "up B 5,5", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "=sbDownActive",
      "MouseUp(mbLeft,[],5,5):sbDownActive", "Click:sbUp", "MouseEnter([],5,5):sbUp", "=sbUpActive"}},
    {"ReleaseInsideOnTheFirstPixel", {}, {"down B 0,0", "up B 0,0", "?"},
     {"MouseDown(mbLeft,[ssLeft],0,0):sbUp", "MouseEnter([ssLeft],0,0):sbDownActive", "MouseUp(mbLeft,[],0,0):sbDownActive",
      "Click:sbUp", "MouseEnter([],0,0):sbUp", "=sbUpActive"}},
    {"ReleaseOutside", {}, {"move B 5,5", "down B 5,5", "move F 200,80", "?", "up F 200,80", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseLeave([ssLeft],190,70):sbUp", "=sbUp",
      "MouseUp(mbLeft,[],190,70):sbUp", "MouseLeave([],190,70):sbUp", "=sbUp"}},
    {"ReleaseJustPastTheRightEdge", {}, {"move B 5,5", "down B 5,5", "move B 75,5", "?", "up B 75,5", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseLeave([ssLeft],75,5):sbUp", "=sbUp",
      "MouseUp(mbLeft,[],75,5):sbUp", "MouseLeave([],75,5):sbUp", "=sbUp"}},
    {"DragOutAndBackIn", {}, {"move B 5,5", "down B 5,5", "move F 200,80", "move B 6,6", "?", "up B 6,6"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseLeave([ssLeft],190,70):sbUp",
      "MouseEnter([ssLeft],6,6):sbDownActive", "=sbDownActive", "MouseUp(mbLeft,[],6,6):sbDownActive", "Click:sbUp",
      "MouseEnter([],6,6):sbUp"}},
    {"RightPressIsNoPress", {}, {"move B 5,5", "rdown B 5,5", "?", "rup B 5,5", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbRight,[ssRight],5,5):sbUpActive", "=sbUpActive",
      "MouseUp(mbRight,[],5,5):sbUpActive", "=sbUpActive"}},
    {"RightReleaseEndsTheLeftPress", {}, {"move B 5,5", "down B 5,5", "rdown B 5,5", "rup B 5,5", "?", "up B 5,5"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive",
      "MouseDown(mbRight,[ssLeft,ssRight],5,5):sbDownActive", "MouseUp(mbRight,[ssLeft],5,5):sbDownActive", "Click:sbUp",
      "MouseEnter([ssLeft],5,5):sbUp", "=sbUp", "MouseUp(mbLeft,[],5,5):sbUp"}},
    {"ClickDownHookShowsThePressedLookDuringTheClick", {.ClickDownHook = true}, {"move B 5,5", "down B 5,5", "up B 5,5", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbDownActive", "MouseEnter([],5,5):sbUp", "=sbUpActive"}},
    {"NoDoubleClickWhenUp", {}, {"move B 5,5", "down B 5,5", "up B 5,5", "down B 5,5", "up B 5,5"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbUp", "MouseEnter([],5,5):sbUp", "MouseDown(mbLeft,[ssLeft,ssDouble],5,5):sbUpActive",
      "MouseUp(mbLeft,[],5,5):sbDownActive", "Click:sbUp", "MouseEnter([],5,5):sbUp"}},
    {"AcceleratorClicks", {}, {"type e", "?"}, {"Click:sbUp", "=sbUp"}},
    {"AcceleratorWithAccelCharDownUngroupedOnlyClicks", {.AccelCharDown = true}, {"type e", "?"}, {"Click:sbUp", "=sbUp"}},
    {"AcceleratorWithClickDownHook", {.ClickDownHook = true}, {"type E", "?"}, {"Click:sbDownActive", "=sbUp"}},

    // Grouped.
    {"ReleaseInsideLatches", Grouped, {"move B 5,5", "down B 5,5", "up B 5,5", "?", "move F 200,80", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbDown", "MouseEnter([],5,5):sbDown", "=sbDownActive", "MouseLeave([],190,70):sbDownActive", "=sbDown"}},
    {"LatchedWithoutAllUpStaysDown", Latched, {"move B 5,5", "down B 5,5", "up B 5,5", "?"},
     {"MouseEnter([],5,5):sbDown", "MouseEnter([],5,5):sbDownActive", "MouseDown(mbLeft,[ssLeft],5,5):sbDownActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbDownActive", "MouseEnter([],5,5):sbDownActive", "=sbDownActive"}},
    {"LatchedWithAllUpGoesUp", LatchedAllUp, {"move B 5,5", "down B 5,5", "up B 5,5", "?"},
     {"MouseEnter([],5,5):sbDown", "MouseEnter([],5,5):sbDownActive", "MouseDown(mbLeft,[ssLeft],5,5):sbDownActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbUp", "MouseEnter([],5,5):sbUp", "=sbUpActive"}},
    {"GroupedReleaseOutside", Grouped, {"move B 5,5", "down B 5,5", "move F 200,80", "up F 200,80", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseLeave([ssLeft],190,70):sbUp",
      "MouseUp(mbLeft,[],190,70):sbUp", "MouseLeave([],190,70):sbUpActive", "=sbUp"}},
    {"LatchedReleaseOutsideStaysDown", Latched, {"move B 5,5", "down B 5,5", "move F 200,80", "?", "up F 200,80", "?"},
     {"MouseEnter([],5,5):sbDown", "MouseEnter([],5,5):sbDownActive", "MouseDown(mbLeft,[ssLeft],5,5):sbDownActive", "MouseLeave([ssLeft],190,70):sbDown",
      "=sbDown", "MouseUp(mbLeft,[],190,70):sbDown", "MouseLeave([],190,70):sbDownActive", "=sbDown"}},
    {"ClickDownHookOnALatchingClick", {.GroupIndex = 1, .ClickDownHook = true}, {"move B 5,5", "down B 5,5", "up B 5,5", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbDownActive", "MouseEnter([],5,5):sbDown", "=sbDownActive"}},
    {"DoubleClickWhenDown", Grouped, {"move B 5,5", "down B 5,5", "up B 5,5", "down B 5,5", "up B 5,5"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbDown", "MouseEnter([],5,5):sbDown", "MouseDown(mbLeft,[ssLeft,ssDouble],5,5):sbDownActive",
      "DblClick:sbDownActive", "MouseUp(mbLeft,[],5,5):sbDownActive", "Click:sbDownActive", "MouseEnter([],5,5):sbDownActive"}},
    {"NoDoubleClickOnTheReleasingPress", {.GroupIndex = 1, .AllowAllUp = true, .Down = true},
     {"move B 5,5", "down B 5,5", "up B 5,5", "down B 5,5", "up B 5,5", "?"},
     {"MouseEnter([],5,5):sbDown", "MouseEnter([],5,5):sbDownActive", "MouseDown(mbLeft,[ssLeft],5,5):sbDownActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbUp", "MouseEnter([],5,5):sbUp", "MouseDown(mbLeft,[ssLeft,ssDouble],5,5):sbUpActive",
      "MouseUp(mbLeft,[],5,5):sbDownActive", "Click:sbDown", "MouseEnter([],5,5):sbDown", "=sbDownActive"}},
    {"AcceleratorWithAccelCharDownLatches", {.GroupIndex = 1, .AccelCharDown = true}, {"type e", "?", "type e", "?"},
     {"Click:sbDown", "=sbDown", "Click:sbDown", "=sbDown"}},
    {"AcceleratorWithAccelCharDownAndAllUpToggles", {.GroupIndex = 1, .AllowAllUp = true, .AccelCharDown = true},
     {"type e", "?", "type e", "?"}, {"Click:sbDown", "=sbDown", "Click:sbUp", "=sbUp"}},
    {"AcceleratorWithoutAccelCharDownKeepsDown", Latched, {"type e", "?"}, {"Click:sbDown", "=sbDown"}},

    // Two shine buttons of one group.
    {"AnotherMemberGoingDownReleasesB", {.GroupIndex = 1, .OInGroup = true},
     {"move B 5,5", "down B 5,5", "up B 5,5", "move O 5,5", "down O 5,5", "up O 5,5", "?", "O?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbDown", "MouseEnter([],5,5):sbDown", "MouseLeave([],145,5):sbDownActive", "O.Click:sbDown", "=sbUp",
      "O=sbDownActive"}},
    {"AMemberOfAnotherGroupLeavesBDown", {.GroupIndex = 1},
     {"down B 5,5", "up B 5,5", "down O 5,5", "up O 5,5", "?", "O?"},
     {"MouseDown(mbLeft,[ssLeft],5,5):sbUp", "MouseEnter([ssLeft],5,5):sbDownActive", "MouseUp(mbLeft,[],5,5):sbDownActive",
      "Click:sbDown", "MouseEnter([],5,5):sbDown", "MouseLeave([ssLeft],145,5):sbDownActive", "O.Click:sbDown", "=sbDown",
      "O=sbDownActive"}},

    // Enabling, disabling, hiding.
    {"DisablingALatchedButtonReleasesIt", Latched, {"disable", "?", "enable", "?"},
     {"=sbDisabled", "MouseLeave([],-110,-110):sbUp", "=sbUp"}},
    {"EnablingUnderTheCursorShowsTheHover", {}, {"move B 5,5", "disable", "?", "enable", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "=sbDisabled", "MouseEnter([],5,5):sbUp", "=sbUpActive"}},
    {"DisabledDuringThePressDoesNotClick", {}, {"move B 5,5", "down B 5,5", "disable", "up B 5,5", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "=sbDisabled"}},
    {"DisabledAndEnabledAgainDuringThePressDoesNotClick", {},
     {"move B 5,5", "down B 5,5", "disable", "enable", "up B 5,5", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseEnter([ssLeft],5,5):sbUp",
      "MouseUp(mbLeft,[],5,5):sbUpActive", "=sbUpActive"}},
    {"HiddenDuringThePressDoesNotClick", {}, {"move B 5,5", "down B 5,5", "hide", "up B 5,5", "show", "?"},
     {"MouseEnter([],5,5):sbUp", "MouseEnter([],5,5):sbUpActive", "MouseDown(mbLeft,[ssLeft],5,5):sbUpActive", "MouseLeave([],5,5):sbUp", "=sbUp"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TSequence. Without it a failing row would be printed as raw bytes.
void PrintTo(const TSequence& Sequence, std::ostream* Out)
{
    *Out << Sequence.Name;
}

// The plain fixture supplies the form, B, O and the log; the interface adds only GetParam(), so
// the TEST_F cases can share the same fixture without a parameter.
class ShineButtonSequence : public ShineButtonTest, public ::testing::WithParamInterface<TSequence> {};

}

// Runs once per row, each time on a newly built fixture, so no latch, hover or log entry carries
// over from one row to the next.
TEST_P(ShineButtonSequence, RaisesItsEventsWithTheStateOfTheTable)
{
    const TSetup& Setup = GetParam().Setup;
    // The group has to be set before Down, or the Latched rows would start with B up.
    B->SetGroupIndex(Setup.GroupIndex);
    B->SetAllowAllUp(Setup.AllowAllUp);
    B->SetDown(Setup.Down);
    B->SetClickDownHook(Setup.ClickDownHook);
    B->SetAccelCharDown(Setup.AccelCharDown);
    // When O is not in B's group it gets group 2 instead of none, so it can latch by itself. That
    // is why AMemberOfAnotherGroupLeavesBDown ends with both B and O down.
    O->SetGroupIndex(Setup.OInGroup ? Setup.GroupIndex : 2);

    RunAll(GetParam().Steps);

    // The setters above must have logged nothing: no row lists an entry for them, and the first
    // expected entry belongs to the first step.
    EXPECT_EQ(Log, GetParam().Expected);
    // Holds for every row, including those that disable or hide B between press and release, where
    // B does not get its usual click.
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    EXPECT_FALSE(B->MousePressed());
}

// ValuesIn copies the rows, and the lambda names each test after its row, so a failure reads as
// the sequence and not as an index.
INSTANTIATE_TEST_SUITE_P(Table, ShineButtonSequence, ::testing::ValuesIn(Sequences),
                         [](const auto& Info) { return std::string(Info.param.Name); });
