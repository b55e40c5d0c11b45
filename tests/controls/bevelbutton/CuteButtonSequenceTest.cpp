// The bevel button's state table, one row per sequence of input: the events
// it raises and the outer bevel each of them sees.
// The table at the top of CuteButton.cpp names these rows.
#include "CuteButtonFixture.h"

namespace {

// Plays scripted input against the button and compares the complete log with the one its row
// expects. A row's TSetup is applied first, then its steps run in order, and the fixture's
// handlers write each event with the outer bevel at that moment. The rows therefore fix not only
// which events come and in what order, but also whether the bevel changes before or after a
// handler runs. Because the whole log is compared, an extra event fails a row just as a missing
// one does. After the steps the test also checks where menus opened and that no timer is left
// running.
struct TSetup {
    // On, the focus alone raises the outer bevel and keeps it raised when the cursor leaves. Off,
    // taking the focus logs "Enter:none", and the cursor leaving clears the bevel, even during a
    // press.
    bool TabFocusUp = true;
    // Without a menu, Delay has nothing to act on and a press leads to a plain click.
    bool Menu = false;
    // Milliseconds a press must be held before the menu opens. At 0 a mouse press, Space, Enter
    // and the accelerator open it at once. With 500 a quick press clicks instead, and so do Enter
    // and the accelerator. With -1 a mouse press and Space still open it at once, but Enter
    // clicks.
    int Delay = 0;
    // The OnKeyDown handler sets every key to 0.
    bool ZeroKeys = false;
    // A disabled button still follows the cursor: entering raises the bevel and leaving clears it,
    // with both events logged.
    bool Disabled = false;
};

// One scenario. Rows are written as positional braces, so the order of these fields is also the
// order of values in a row.
struct TSequence {
    // Ends up in the test's name through the generator at the end, so it must be unique and
    // consist of letters and digits. Renaming a row also means updating the table in
    // CuteButton.cpp.
    const char* Name;
    TSetup Setup;
    // A step is sent at once unless it starts with "post", which leaves it in the queue until
    // "process" or something else that handles messages. What follows "menu" belongs to the time a
    // menu is open, so it has to stand before the press that opens the menu. Key steps carry the
    // key code and, for an accelerator, the character: "key+ 69 e". An "rkey+" is a key-down
    // flagged as a repeat, while a held key may also show up as plain "key+" steps.
    std::vector<std::string> Steps;
    // Entries starting with "=" come from "?" steps and show the bevel between events. In
    // PlainClick the enter event still sees "none", because it runs before the bevel is raised;
    // the click sees "lowered"; and the mouse-up sees "raised", so the bevel comes up between
    // those two. Moving a bevel change across a handler call changes this log even when the final
    // look stays the same.
    TLog Expected;
};

// For rows where the bevel must come from the cursor or a press alone. With TabFocusUp on, the
// focus would keep the button raised and hide whether the press or the hover was undone.
const TSetup NoFocusUp{.TabFocusUp = false};
// With no delay the menu opens within the press itself. The menu takes the real release, so the
// button plays one of its own afterwards, logged as "MouseUp(mbLeft,[],0,0)" for the mouse or
// "KeyUp(32)" for Space. Its coordinates are 0,0 instead of the press's 5,5, which tells the two
// apart in a log.
const TSetup MenuAtOnce{.Menu = true};
// The rows probe the limit exactly: after 499 ms the button is merely lowered, and 1 ms more opens
// the menu. In HeldSpaceRepeatsWithoutRestartingTheDelay a repeat comes at 300 ms, yet the menu
// still opens at 300 + 199 + 1 = 500, so a repeat must not start the time afresh. A release of
// another mouse button or key ends the delay but not the press, and the later release clicks.
const TSetup MenuDelayed{.Menu = true, .Delay = 500};
// Differs from MenuAtOnce in what Enter does: here it clicks, there it opens the menu. Testing the
// delay for "not positive" in the Enter path would merge the two cases and fail
// EnterClicksWhenTheDelayIsNegative.
const TSetup MenuNegative{.Menu = true, .Delay = -1};

// B lies at (10, 10) on the form, so the form's point (200, 80) is (190, 70) to B.
const TSequence Sequences[] = {
    // Mouse.
    {"PlainClick", {}, {"move B 5,5", "down B 5,5", "up B 5,5", "?"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "Click:lowered",
      "MouseUp(mbLeft,[],5,5):raised", "=raised"}},
    {"PressBeforeTheEnterNotice", {}, {"down B 5,5", "?", "up B 5,5"},
     {"Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "MouseEnter([ssLeft],5,5):lowered", "=lowered",
      "Click:lowered", "MouseUp(mbLeft,[],5,5):raised"}},
    {"DragOutAndReleaseOutsideWithTabFocusUp", {}, {"move B 5,5", "down B 5,5", "move F 200,80", "?", "up F 200,80", "?"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered",
      "MouseLeave([ssLeft],190,70):lowered", "=lowered", "MouseUp(mbLeft,[],190,70):raised", "=raised"}},
    {"DragOutInAndOutWithoutTabFocusUp", NoFocusUp,
     {"move B 5,5", "down B 5,5", "move F 200,80", "?", "move B 6,6", "?", "move F 200,80", "up F 200,80", "?"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered",
      "MouseLeave([ssLeft],190,70):lowered", "=none", "MouseEnter([ssLeft],6,6):none", "=lowered",
      "MouseLeave([ssLeft],190,70):lowered", "MouseUp(mbLeft,[],190,70):none", "=none"}},
    {"LeavingTheFocusedButtonKeepsItRaised", {}, {"move B 5,5", "down B 5,5", "up B 5,5", "move F 200,80", "?"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "Click:lowered",
      "MouseUp(mbLeft,[],5,5):raised", "MouseLeave([],190,70):raised", "=raised"}},
    {"LeavingWithoutTabFocusUpClearsTheBevel", NoFocusUp, {"move B 5,5", "down B 5,5", "up B 5,5", "move F 200,80", "?"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "Click:lowered",
      "MouseUp(mbLeft,[],5,5):raised", "MouseLeave([],190,70):raised", "=none"}},
    {"RightPressOnlyFocuses", NoFocusUp, {"rdown B 5,5", "?", "rup B 5,5", "?"},
     {"Enter:none", "MouseDown(mbRight,[ssRight],5,5):none", "MouseEnter([ssRight],5,5):none", "=raised",
      "MouseUp(mbRight,[],5,5):raised", "=raised"}},
    {"MiddlePressOnlyFocuses", {}, {"mdown B 5,5", "mup B 5,5", "?"},
     {"Enter:raised", "MouseDown(mbMiddle,[ssMiddle],5,5):raised", "MouseEnter([ssMiddle],5,5):raised",
      "MouseUp(mbMiddle,[],5,5):raised", "=raised"}},
    {"DisabledButtonStillShowsTheHover", {.Disabled = true}, {"move B 5,5", "?", "move F 200,80", "?"},
     {"MouseEnter([],5,5):none", "=raised", "MouseLeave([],190,70):raised", "=none"}},

    // Focus.
    {"FocusLeavingClearsTheBevelUnderTheCursor", {}, {"move B 5,5", "focus", "key+ 9", "?"},
     {"MouseEnter([],5,5):none", "Enter:raised", "Exit:raised", "=none"}},
    {"FocusWithoutTabFocusUpShowsNothing", NoFocusUp, {"focus", "?"}, {"Enter:none", "=none"}},

    // Keyboard.
    {"SpaceClicksOnItsRelease", {}, {"focus", "key+ 32", "?", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "=lowered", "KeyUp(32):lowered", "Click:lowered", "=raised"}},
    {"AnotherKeyCancelsTheSpace", NoFocusUp, {"focus", "key+ 32", "key+ 65", "?", "key- 65", "key- 32", "?"},
     {"Enter:none", "KeyDown(32):none", "KeyDown(65):lowered", "=none", "KeyUp(65):none", "KeyUp(32):none", "=none"}},
    {"EnterClicksAtOnce", {}, {"focus", "key+ 13", "?", "key- 13"},
     {"Enter:raised", "KeyDown(13):raised", "Click:lowered", "=raised", "KeyUp(13):raised"}},
    {"AcceleratorClicksInEitherCase", NoFocusUp, {"type e", "?", "type E"}, {"Click:lowered", "=none", "Click:lowered"}},
    // A held key is one press, whether the platform flags its repeated
    // key-downs (Windows) or not (X with detectable auto-repeat).
    {"HeldEnterClicksOnce", {}, {"focus", "key+ 13", "rkey+ 13", "key+ 13", "key+ 13", "key- 13", "?"},
     {"Enter:raised", "KeyDown(13):raised", "Click:lowered", "KeyDown(13):raised", "KeyDown(13):raised",
      "KeyDown(13):raised", "KeyUp(13):raised", "=raised"}},
    {"HeldSpaceClicksOnceOnItsRelease", {}, {"focus", "key+ 32", "rkey+ 32", "key+ 32", "?", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "KeyDown(32):lowered", "KeyDown(32):lowered", "=lowered",
      "KeyUp(32):lowered", "Click:lowered", "=raised"}},
    {"HeldAcceleratorClicksOnce", NoFocusUp, {"key+ 69 e", "rkey+ 69 e", "key+ 69 e", "key- 69", "?"},
     {"Click:lowered", "=none"}},
    {"RepeatsOfASpaceHeldWhileTheFocusArrivedPressNothing", {}, {"key+ 32", "focus", "key+ 32", "rkey+ 32", "?", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "KeyDown(32):raised", "=raised", "KeyUp(32):raised", "=raised"}},
    // A key released while another program has the keyboard is released
    // for the button too: its next press is a whole press.
    {"AnEnterReleasedInAnotherProgramLeavesTheNextEnterWhole", {},
     {"focus", "key+ 13", "away", "back", "key+ 13", "key- 13", "?"},
     {"Enter:raised", "KeyDown(13):raised", "Click:lowered", "KeyDown(13):raised", "Click:lowered", "KeyUp(13):raised",
      "=raised"}},
    {"ASpaceAndAltReleasedInAnotherProgramLeaveTheNextSpaceWhole", {},
     {"focus", "key+ 32", "key+ 18", "away", "back", "key+ 32", "?", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "KeyDown(18):lowered", "KeyDown(32):raised", "=lowered", "KeyUp(32):lowered",
      "Click:lowered", "=raised"}},
    {"ASpaceHeldWhileAwayClicksOnceOnTheNextRelease", {},
     {"focus", "key+ 32", "away", "back", "key+ 32", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "KeyDown(32):lowered", "KeyUp(32):lowered", "Click:lowered", "=raised"}},
    // A key still held when the program has the keyboard back is the same
    // press: its repeats, flagged (Windows) or not (X), press nothing more.
    {"AnEnterHeldWhileAwayRepeatsWithoutClickingAgain", {},
     {"focus", "key+ 13", "away holding", "back", "key+ 13", "key+ 13", "key- 13", "?"},
     {"Enter:raised", "KeyDown(13):raised", "Click:lowered", "KeyDown(13):raised", "KeyDown(13):raised",
      "KeyUp(13):raised", "=raised"}},
    {"AnEnterHeldWhileAwayRepeatsFlaggedWithoutClickingAgain", {},
     {"focus", "key+ 13", "away holding", "back", "rkey+ 13", "key- 13", "?"},
     {"Enter:raised", "KeyDown(13):raised", "Click:lowered", "KeyDown(13):raised", "KeyUp(13):raised", "=raised"}},
    {"ASpaceHeldWhileAwayClicksOnItsRelease", {},
     {"focus", "key+ 32", "away holding", "back", "key+ 32", "?", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "KeyDown(32):lowered", "=lowered", "KeyUp(32):lowered", "Click:lowered",
      "=raised"}},
    {"AnAcceleratorHeldWhileAwayClicksOnce", NoFocusUp,
     {"key+ 69 e", "away holding", "back", "key+ 69 e", "key+ 69 e", "key- 69", "?"},
     {"Click:lowered", "Enter:none", "KeyDown(69):none", "KeyDown(69):none", "KeyUp(69):none", "=none"}},
    {"AnAltAcceleratorHeldWhileAwayClicksOnce", NoFocusUp,
     {"key+ 18", "key+ 69 e", "away holding", "back", "key+ 69 e", "key- 69", "key- 18", "?"},
     {"Click:lowered", "Enter:none", "KeyDown(69):none", "KeyUp(69):none", "KeyUp(18):none", "=none"}},
    // The focus leaves during a Space press: the press ends there, and a
    // release after the focus has come back by another Space press clicks
    // nothing.
    {"LosingTheFocusEndsTheSpacePress", {},
     {"focus", "key+ 32", "key+ 9", "key- 32", "key- 9", "key+ 32", "key+ 9", "key- 9", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "Exit:lowered", "Enter:raised", "KeyUp(9):raised", "KeyUp(32):raised",
      "=raised"}},
    {"LosingTheFocusEndsTheDelayOfASpacePress", MenuDelayed, {"focus", "key+ 32", "key+ 9", "wait 1000", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "Exit:lowered", "=none"}},
    {"ZeroedKeysAreLeftAlone", {.ZeroKeys = true}, {"focus", "key+ 32", "?", "key- 32", "key+ 13", "?"},
     {"Enter:raised", "KeyDown(32):raised", "=raised", "KeyUp(32):raised", "KeyDown(13):raised", "=raised"}},

    // The drop-down menu. The menu takes the release of what opened it: a
    // release queued while it is open never arrives.
    {"MenuOpensOnThePress", MenuAtOnce, {"move B 5,5", "menu post up B 5,5", "down B 5,5", "?", "process"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "Popup:lowered",
      "MouseUp(mbLeft,[],0,0):raised", "=raised"}},
    {"QueuedReleaseOfTheOpeningPressIsSwallowed", MenuAtOnce, {"move B 5,5", "post down B 5,5", "post up B 5,5", "process", "?"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered",
      "MouseUp(mbLeft,[],5,5):raised", "Popup:raised", "MouseUp(mbLeft,[],0,0):raised", "=raised"}},
    {"SpaceOpensTheMenuAtOnceWithANegativeDelay", MenuNegative, {"focus", "menu post key- 32", "key+ 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "Popup:lowered", "KeyUp(32):lowered", "=raised"}},
    {"MouseOpensTheMenuAtOnceWithANegativeDelay", MenuNegative, {"move B 5,5", "menu post up B 5,5", "down B 5,5"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "Popup:lowered",
      "MouseUp(mbLeft,[],0,0):raised"}},
    {"QuickClickBeforeTheDelayClicks", MenuDelayed, {"move B 5,5", "down B 5,5", "wait 200", "up B 5,5", "wait 1000", "?"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "Click:lowered",
      "MouseUp(mbLeft,[],5,5):raised", "=raised"}},
    {"HoldingForTheDelayOpensTheMenu", MenuDelayed,
     {"move B 5,5", "menu post up B 5,5", "down B 5,5", "wait 499", "?", "wait 1", "?", "process"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "=lowered", "Popup:lowered",
      "MouseUp(mbLeft,[],0,0):raised", "=raised"}},
    {"HeldSpaceRepeatsWithoutRestartingTheDelay", MenuDelayed,
     {"focus", "menu post key- 32", "key+ 32", "wait 300", "rkey+ 32", "wait 199", "?", "wait 1", "?"},
     {"Enter:raised", "KeyDown(32):raised", "KeyDown(32):lowered", "=lowered", "Popup:lowered", "KeyUp(32):lowered",
      "=raised"}},
    // Space held on past the menu: it pressed once, and the menu took no
    // release, so its repeats press nothing and its release clicks nothing.
    {"SpaceHeldThroughTheMenuPressesOnce", MenuDelayed,
     {"focus", "pick", "key+ 32", "wait 300", "key+ 32", "wait 200", "key+ 32", "wait 600", "key+ 32", "wait 600",
      "key- 32", "process", "?"},
     {"Enter:raised", "KeyDown(32):raised", "KeyDown(32):lowered", "Popup:lowered", "KeyUp(32):lowered",
      "KeyDown(32):raised", "KeyDown(32):raised", "KeyUp(32):raised", "Item:raised", "=raised"}},
    {"SpaceReleasedInTheMenuPressesAgainAfterIt", MenuDelayed,
     {"focus", "menu post key- 32", "key+ 32", "wait 500", "key+ 32", "wait 100", "key- 32", "?"},
     {"Enter:raised", "KeyDown(32):raised", "Popup:lowered", "KeyUp(32):lowered", "KeyDown(32):raised",
      "KeyUp(32):lowered", "Click:lowered", "=raised"}},
    {"QuickSpaceBeforeTheDelayClicks", MenuDelayed, {"focus", "key+ 32", "wait 100", "key- 32", "wait 1000", "?"},
     {"Enter:raised", "KeyDown(32):raised", "KeyUp(32):lowered", "Click:lowered", "=raised"}},
    {"RightReleaseCancelsTheDelay", MenuDelayed,
     {"move B 5,5", "down B 5,5", "rdown B 5,5", "rup B 5,5", "wait 1000", "up B 5,5"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered",
      "MouseDown(mbRight,[ssLeft,ssRight],5,5):lowered", "MouseUp(mbRight,[ssLeft],5,5):lowered", "Click:lowered",
      "MouseUp(mbLeft,[],5,5):raised"}},
    {"KeyReleaseCancelsTheDelay", MenuDelayed,
     {"move B 5,5", "down B 5,5", "key+ 16", "key- 16", "wait 1000", "up B 5,5"},
     {"MouseEnter([],5,5):none", "Enter:raised", "MouseDown(mbLeft,[ssLeft],5,5):lowered", "KeyDown(16):lowered",
      "KeyUp(16):lowered", "Click:lowered", "MouseUp(mbLeft,[],5,5):raised"}},
    {"EnterOpensTheMenuAndPlaysAMouseRelease", MenuAtOnce, {"focus", "key+ 13", "?"},
     {"Enter:raised", "KeyDown(13):raised", "Popup:lowered", "MouseUp(mbLeft,[],0,0):raised", "=raised"}},
    {"EnterAfterASpaceStartPlaysTheSpaceRelease", MenuAtOnce, {"focus", "menu post key- 32", "key+ 32", "menu", "key+ 13", "?"},
     {"Enter:raised", "KeyDown(32):raised", "Popup:lowered", "KeyUp(32):lowered", "KeyDown(13):raised", "Popup:lowered",
      "KeyUp(32):lowered", "=raised"}},
    {"EnterClicksWhenThereIsADelay", MenuDelayed, {"focus", "key+ 13"}, {"Enter:raised", "KeyDown(13):raised", "Click:lowered"}},
    {"EnterClicksWhenTheDelayIsNegative", MenuNegative, {"focus", "key+ 13"},
     {"Enter:raised", "KeyDown(13):raised", "Click:lowered"}},
    {"AcceleratorOpensTheMenu", MenuAtOnce, {"type e", "?"}, {"Popup:lowered", "MouseUp(mbLeft,[],0,0):raised", "=raised"}},
    {"AcceleratorClicksWhenThereIsADelay", MenuDelayed, {"type e"}, {"Click:lowered"}},
};

// Makes GoogleTest print a row by its name instead of as raw bytes.
void PrintTo(const TSequence& Sequence, std::ostream* Out)
{
    *Out << Sequence.Name;
}

// Adds only the parameter to the common fixture, so a row starts with a new harness, form and log,
// and no key, timer or menu carries over from the row before.
class CuteButtonSequence : public CuteButtonTest, public ::testing::WithParamInterface<TSequence> {};

}

// Sets up, plays and compares one row. The menu position checked at the end follows from the
// fixture's layout: the form at (100, 100) and B at (10, 10) with height 25 put B's bottom-left
// corner at (100 + 10, 100 + 10 + 25) = (110, 135). Changing those bounds in the fixture means
// changing this point too.
TEST_P(CuteButtonSequence, RaisesItsEventsWithTheBevelOfTheTable)
{
    const TSetup& Setup = GetParam().Setup;
    // The settings go in before the steps, since focusing the button or entering it already
    // depends on them.
    B->SetTabFocusUp(Setup.TabFocusUp);
    if (Setup.Menu)
        AttachMenu();
    // Set for rows without a menu as well, where it is 0, the button's own default.
    B->SetDropDownDelay(Setup.Delay);
    // This replaces the fixture's logging handler, so it has to write the same entry itself for
    // the log to keep its form.
    if (Setup.ZeroKeys)
        B->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) {
            Write("KeyDown(" + std::to_string(Key) + ")");
            // Zeroed only after logging, which needs the real key code. The button must then treat
            // the key as handled: Space neither lowers the bevel nor clicks on its release, and
            // Enter doesn't click.
            Key = 0;
        };
    // Rows that don't ask for Disabled pass true here, which leaves an enabled button as it is.
    B->SetEnabled(!Setup.Disabled);

    RunAll(GetParam().Steps);

    // Compares entries and order in one go, so a failure prints both logs in full.
    EXPECT_EQ(Log, GetParam().Expected);
    // Every menu opens with its top-left corner at B's bottom-left corner.
    for (const TShownMenu& Shown : H.Desktop().Menus)
        EXPECT_EQ(Shown.Pos, (TPoint{110, 135}));
    // However the press ended, by release, focus loss, menu or another key, its delay must not
    // still be counting, or a menu could open later with nothing held down.
    EXPECT_EQ(H.Desktop().RunningTimers(), 0);
}

// Turns the table into one test per row, named after it, so a single scenario can be run with a
// filter.
INSTANTIATE_TEST_SUITE_P(Table, CuteButtonSequence, ::testing::ValuesIn(Sequences),
                         [](const auto& Info) { return std::string(Info.param.Name); });
