/*
 * Drives the main window and the About box through a test harness and checks what they report to
 * assistive technology and what its actions do. The fixture creates both forms around a recording
 * drive, so a press shows up as a command word instead of moving a tray. The tests compare a text
 * dump of the accessible tree, collect change notices through a watch, or perform actions and then
 * look at the commands, the focus and the opened links. Clicking "About" blocks until the box is
 * closed, so work meant for the open box is posted beforehand.
 */
#include "app/AboutForm.h"
#include "app/CdDrive.h"
#include "app/IniLocation.h"
#include "app/MainForm.h"
#include "app/ProgramInfo.h"
#include "app/RecordingDrive.h"
#include "classlib/controls/Accessible.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/system/KeyboardState.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a form reports to assistive technology, as "change name" lines.
class TRecordingListener : public TAccessibleListener {
public:
    void AccessibleChanged(TControl& Control, TAccessibleChange Change) override
    {
        // Indexed by the number of the change, so the words must stay in the order of
        // TAccessibleChange's values.
        static const char* const Kinds[] = {"focus", "states", "name"};
        // Described while the notice is being handled, so each line keeps the states of that
        // moment even if the control changes again later.
        const TAccessibleDescription D = DescribeAccessible(Control);
        Changes.push_back(std::string(Kinds[static_cast<int>(Change)]) + " " + D.Name + " [" +
                          AccessibleStatesText(D.States) + "]");
    }
    std::vector<std::string> Changes;
};

// The accessible tree below Root, one control a line, indented by depth:
// role "name" [states] (left,top width x height) hint, then the actions.
void WriteTree(std::ostringstream& Out, const TControl& Control, int Depth)
{
    const TAccessibleDescription D = DescribeAccessible(Control);
    Out << std::string(Depth * 2, ' ') << AccessibleRoleName(D.Role) << " \"" << D.Name << "\" ["
        << AccessibleStatesText(D.States) << "] (" << D.Bounds.Left << "," << D.Bounds.Top << " "
        << D.Bounds.Width() << "x" << D.Bounds.Height() << ")";
    if (!D.Description.empty())
        Out << " hint \"" << D.Description << "\"";
    for (const std::string& Action : AccessibleActions(Control))
        Out << " action " << Action;
    Out << "\n";
    // Children are written in the order they are given, without sorting, so the expected texts
    // check that order too.
    for (const TControl* Child : AccessibleChildren(Control))
        WriteTree(Out, *Child, Depth + 1);
}

std::string Tree(const TControl& Root)
{
    std::ostringstream Out;
    WriteTree(Out, Root, 0);
    return Out.str();
}

// The program as start-up makes it: the main window shown at a known place,
// the About box made hidden.
class TAccessibleForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drive is a member and dies with the fixture, so the drive it replaces is kept for
        // TearDown to put back.
        PreviousDrive = InstallCdDrive(&Drive);
        Main = Application->CreateForm<TForm1>();
        Box = Application->CreateForm<TAbout>();
        // The trees hold screen coordinates, so the place must be fixed for the expected numbers
        // to match. The size stays the form's own.
        Main->SetBounds(200, 300, Main->Width(), Main->Height());
        Main->Show();
        H.ProcessMessages();
    }

    void TearDown() override
    {
        InstallCdDrive(PreviousDrive);
    }

    // A point in the control's own coordinates, rounded down: a button of 113x25 gives (56,12).
    static TPoint Centre(TControl* C) { return {C->Width() / 2, C->Height() / 2}; }

    // Opens the box with the main window's "About" button; Action runs in the
    // box's modal loop, then "O K" closes it.
    void WhileShown(std::function<void()> Action)
    {
        // Queued before the click, because the click returns only after the box has closed. For
        // the same reason a caller's Action may capture its local variables by reference.
        Application->PostCall([this, Action] {
            Action();
            H.Click(Box->ShineSpeedButton1, Centre(Box->ShineSpeedButton1));
        });
        H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
    }

    TTempFolder Temp;
    // Needs Temp to be declared above it, as its initialiser asks Temp for the path. Members are
    // destroyed in reverse, so the override ends before the folder does.
    const TProgramIniFileOverride IniInstalled{Temp.File("trayvo.ini")};
    TRecordingDrive Drive;
    TCdDrive* PreviousDrive = nullptr;
    THarness H;
    TForm1* Main = nullptr;
    TAbout* Box = nullptr;
};

}

TEST_F(TAccessibleForms, TheMainWindowIsAWindowOfThreePushButtonsInTabOrder)
{
    // "About" lies at 313, left of "CD  IN" at 353, yet comes after it: the order is that of the
    // Tab key and not of the screen.
    EXPECT_EQ(Tree(*Main),
              "window \"Trayvo  Ver1.03  \" [enabled visible] (200,300 266x25) hint \"Trayvo, made by the Trayvo developers\"\n"
              "  push button \"CD  OUT\" [focused focusable enabled visible default] (200,300 113x25) hint \"Drive Open\" action press\n"
              "  push button \"CD  IN\" [focusable enabled visible] (353,300 113x25) hint \"Drive Close\" action press\n"
              "  push button \"About\" [focusable enabled visible] (313,300 40x24) hint \"About\" action press\n");
}

TEST_F(TAccessibleForms, TheAboutBoxIsADialogWithItsScreenLinksAndButtonsInScreenOrder)
{
    std::string Shown;
    WhileShown([&] { Shown = Tree(*Box); });
    // The positions are on the screen, not relative to the parent. The image sits 2 pixels inside
    // its panel on each side: 462 + 2 = 464 across, and 353 - 4 = 349 wide.
    EXPECT_EQ(Shown, std::string("dialog \"About this program\" [enabled visible] (430,395 420x233)\n"
                                 "  panel \"SCREEN\" [enabled visible] (462,401 353x121)\n"
                                 "    image \"\" [enabled visible] (464,403 349x117)\n"
                                 "  link \"") + ProgramInfo::HomePage + "\" [enabled visible] (502,531 179x16) action jump\n"
                                 "  link \"" + ProgramInfo::MailAddress + "\" [enabled visible] (542,555 140x16) action jump\n"
                                 "  push button \"Credits Run\" [enabled visible] (462,587 125x25) action press\n"
                                 "  push button \"O K\" [enabled visible] (685,587 125x25) action press\n");
    EXPECT_EQ(DescribeAccessible(*Box->Label1).States, TAccessibleStates{asEnabled}) << "hidden with the box";
}

TEST_F(TAccessibleForms, TheCreditsPictureIsNamedByTheLinesItShows)
{
    // Shown without its modal loop, so the test can go on and press the button directly.
    Box->Show();
    TRecordingListener Listener;
    {
        // The watch lasts only for this block, so the whole run of the credits has to take place
        // inside the press. Listener is declared outside because its lines are read afterwards.
        const TAccessibleWatch Watch(Box->WindowHost(), Listener);
        ASSERT_TRUE(DoAccessibleAction(*Box->ShineSpeedButton2, "press"));
    }

    const std::string L1 = "Trayvo ver 1.03";
    const std::string L2 = std::string("Written by ") + ProgramInfo::Author;
    const std::string L3 = "since 2001-2002";
    const std::string L4 = std::string("Powered by ") + ProgramInfo::Tools + " ";
    const std::string Block = L1 + "\n" + L2 + "\n" + L3 + "\n" + L4;
    std::vector<std::string> Names;
    // Keeps the name alone by cutting the 5 characters of "name " in front and the 18 of "
    // [enabled visible]" behind. A notice with other states would be cut wrongly and fail the
    // comparison.
    for (const std::string& Change : Listener.Changes)
        if (Change.rfind("name ", 0) == 0)
            Names.push_back(Change.substr(5, Change.size() - 5 - std::string(" [enabled visible]").size()));
    // The text grows by one line in each of the first four notices, then goes blank and comes back
    // three times, which makes ten names.
    const std::vector<std::string> Expected = {L1, L1 + "\n" + L2, L1 + "\n" + L2 + "\n" + L3, Block, "", Block, "", Block, "", Block};
    EXPECT_EQ(Names, Expected);
    EXPECT_EQ(DescribeAccessible(*Box->Image1).Name, Block) << "the last picture stays";
}

TEST_F(TAccessibleForms, TabMovesTheFocusAndTheFormReportsIt)
{
    TRecordingListener Listener;
    {
        const TAccessibleWatch Watch(Main->WindowHost(), Listener);
        H.KeyDown(Main, VK_TAB);
        H.KeyUp(Main, VK_TAB);
        H.ProcessMessages();
    }
    // The button losing the focus reports first, and "default" moves along with the focus. The new
    // button's states already say focused before its focus notice arrives.
    EXPECT_EQ(Listener.Changes, (std::vector<std::string>{
                                    "states CD  OUT [focusable enabled visible]",
                                    "states CD  IN [focused focusable enabled visible default]",
                                    "focus CD  IN [focused focusable enabled visible default]",
                                }));
}

TEST_F(TAccessibleForms, PressIsTheSpaceClickWithItsFocusMove)
{
    // The press is complete when the call returns, so the checks need no message handling in
    // between.
    ASSERT_TRUE(DoAccessibleAction(*Main->CuteButton1, "press"));
    EXPECT_EQ(Drive.Commands, std::vector<std::string>{"open"});
    EXPECT_EQ(Main->ActiveControl(), Main->CuteButton2) << "the click's own move to \"CD  IN\"";
    EXPECT_FALSE(Main->CuteButton1->AccessiblePressed()) << "released again";

    ASSERT_TRUE(DoAccessibleAction(*Main->CuteButton2, "press"));
    EXPECT_EQ(Drive.Commands, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(Main->ActiveControl(), Main->CuteButton1);
}

TEST_F(TAccessibleForms, AskedByAssistiveTechnologyTheActionRunsAsInputOnceMessagesAreHandled)
{
    // True means only that the action was accepted. The drive sees nothing until the messages are
    // handled.
    ASSERT_TRUE(PostAccessibleAction(*Main->CuteButton1, "press"));
    EXPECT_TRUE(Drive.Commands.empty());
    H.ProcessMessages();
    EXPECT_EQ(Drive.Commands, std::vector<std::string>{"open"});
    // An action the control does not offer is refused at once, and the window itself offers none.
    EXPECT_FALSE(PostAccessibleAction(*Main->CuteButton1, "jump"));
    EXPECT_FALSE(PostAccessibleAction(*Main, "press"));
}

TEST_F(TAccessibleForms, NoActionReachesADisabledHiddenOrBlockedControlOrOneWithoutIt)
{
    Main->CuteButton1->SetEnabled(false);
    EXPECT_FALSE(DoAccessibleAction(*Main->CuteButton1, "press"));
    EXPECT_FALSE(DoAccessibleAction(*Box->ShineSpeedButton2, "press")) << "the box is hidden";
    EXPECT_FALSE(DoAccessibleAction(*Main->CuteButton2, "jump"));
    // Starts as true, so the check below also fails if the posted action never ran.
    bool BehindTheBox = true;
    WhileShown([&] { BehindTheBox = DoAccessibleAction(*Main->CuteButton2, "press"); });
    EXPECT_FALSE(BehindTheBox) << "the modal box holds the input";
    EXPECT_TRUE(Drive.Commands.empty());
    EXPECT_EQ(Main->ActiveControl(), Main->CuteButton3) << "only the About button's click moved the focus";
}

TEST_F(TAccessibleForms, TheBoxsButtonsPressAndItsLinksJump)
{
    // Posted first because the press of "About" below stays in the box's modal loop until "O K"
    // ends it.
    Application->PostCall([this] {
        EXPECT_TRUE(DoAccessibleAction(*Box->Label1, "jump"));
        EXPECT_TRUE(DoAccessibleAction(*Box->Label2, "jump"));
        EXPECT_FALSE(DoAccessibleAction(*Box->Label1, "press"));
        // Only posted, so that the press that closes the box runs after this call has finished.
        EXPECT_TRUE(PostAccessibleAction(*Box->ShineSpeedButton1, "press"));
    });
    DoAccessibleAction(*Main->CuteButton3, "press");
    EXPECT_FALSE(Box->Visible()) << "\"O K\" closed the box";
    // Label1 opens the home page and Label2 the mail link. The refused press on Label1 adds no
    // third entry.
    EXPECT_EQ(H.Desktop().Opened, (std::vector<std::string>{ProgramInfo::HomePage, TAbout::MailLink()}));
}
