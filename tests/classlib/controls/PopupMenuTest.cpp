/*
 * Checks how a popup menu shares the mouse, the keyboard and the message queue with the form it
 * opens over. The headless desktop plays the user: ScriptMenu sets the caption to choose, or none,
 * and an action to run while the menu is open. Popup returns when the menu closes, and a chosen
 * item's click runs later, from the queue, so the tests call ProcessMessages before they look for
 * it. Most of the remaining checks concern buttons and keys that were down when the menu opened.
 */
#include "classlib/controls/Form.h"
#include "classlib/controls/InputDispatch.h"
#include "classlib/controls/MenuItem.h"
#include "classlib/controls/PopupMenu.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/controls/support/RecordingControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

class PopupMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = H.NewForm(200, 100);
        A = new TRecordingControl(Form, Log, "A");
        A->SetParent(Form);
        Menu = new TPopupMenu(Form);
        for (const char* Caption : {"&Open", "-", "&Close"}) {
            auto* Item = new TMenuItem(Form);
            Item->SetCaption(Caption);
            // Caption is captured by value, since each item must log its own caption long after
            // the loop has ended.
            Item->OnClick = [this, Caption](TObject*) { Log.push_back(std::string("clicked ") + Caption); };
            Menu->Items()->Add(Item);
        }
        Log.clear();
    }

    THarness H;
    TLog Log;
    TForm* Form = nullptr;
    TRecordingControl* A = nullptr;
    TPopupMenu* Menu = nullptr;
};

}

// The log shows the order: the action runs while the menu is open, then Popup returns, and the
// click comes only from ProcessMessages.
TEST_F(PopupMenu, PopupReturnsOnceTheMenuHasClosedAndTheChoiceRunsFromTheQueue)
{
    H.Desktop().ScriptMenu("&Close", [&] { Log.push_back("menu open"); });
    Menu->Popup(30, 40);
    Log.push_back("popup returned");
    H.ProcessMessages();
    EXPECT_EQ(Log, (TLog{"menu open", "popup returned", "clicked &Close"}));
    ASSERT_EQ(H.Desktop().Menus.size(), 1u);
    EXPECT_EQ(H.Desktop().Menus[0].Pos, (TPoint{30, 40}));
    EXPECT_EQ(H.Desktop().Menus[0].Captions, (TLog{"&Open", "-", "&Close"}));
}

TEST_F(PopupMenu, ADismissedMenuClicksNothing)
{
    H.Desktop().ScriptMenu(std::nullopt);
    Menu->Popup(0, 0);
    H.ProcessMessages();
    EXPECT_EQ(Log, TLog{});
}

TEST_F(PopupMenu, TheMenuTakesTheReleaseOfTheButtonHeldWhileItOpens)
{
    // The release is posted, not delivered, so that it waits in the queue for the open menu to
    // take.
    H.Desktop().ScriptMenu(std::nullopt, [&] { H.MouseUp(A, {1, 1}, mbLeft, TDelivery::Post); });
    A->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { Menu->Popup(0, 0); };
    H.MouseDown(A, {1, 1});
    // The menu took the release, yet the button must count as up; otherwise it would seem held
    // until the next click.
    EXPECT_FALSE(ProgramInput().Keys().Pressed(VK_LBUTTON));
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    H.ProcessMessages();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "A.Click"), 0);
}

// Here no release comes while the menu is open. The button stays recorded as held, but the capture
// is gone, so the later release gives A a MouseUp and no click.
TEST_F(PopupMenu, AButtonStillHeldWhenTheMenuClosesStaysHeldAndItsReleaseClicksNothing)
{
    A->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { Menu->Popup(0, 0); };
    H.MouseDown(A, {1, 1});
    EXPECT_TRUE(ProgramInput().Keys().Pressed(VK_LBUTTON));
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    Log.clear();
    H.MouseUp(A, {1, 1});
    EXPECT_FALSE(ProgramInput().Keys().Pressed(VK_LBUTTON));
    EXPECT_EQ(Log, TLog{"A.MouseUp(mbLeft,[],1,1)"});
}

// A key held when the menu opens presses once, whatever the menu did: a
// key-down after the menu repeats it unless the menu saw the key go up. A
// repeat works no accelerator.
TEST_F(PopupMenu, TheMenuHandsBackTheKeysItSawNoReleaseOf)
{
    struct TCase {
        const char* Name;
        bool ReleasedInMenu;
        TLog Expected;
    };
    // 88 is the code of 'X'. If the key was held throughout, the next key-down is a repeat and
    // types x; if it was released in the menu, the key-down is a new press and works the
    // accelerator, with no KeyPress.
    const TCase Cases[] = {
        {"held on", false, {"A.KeyDown(88,[])", "A.KeyPress(x)", "A.KeyUp(88,[])"}},
        {"released in the menu", true, {"A.KeyDown(88,[])", "A.Accel(x)", "A.KeyUp(88,[])"}},
    };
    // The ampersand makes X the accelerator of A.
    A->SetCaption("&X");
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        A->SetFocus();
        H.KeyDown(Form, 'X', "x");
        H.Desktop().ScriptMenu(std::nullopt, [&] {
            // Posted, so that the menu finds the key-up in the queue while it is open.
            if (Case.ReleasedInMenu)
                H.KeyUp(Form, 'X', TDelivery::Post);
        });
        Menu->Popup(0, 0);
        EXPECT_EQ(ProgramInput().Keys().Pressed('X'), !Case.ReleasedInMenu);
        Log.clear();
        H.KeyDown(Form, 'X', "x");
        H.KeyUp(Form, 'X');
        H.ProcessMessages();
        EXPECT_EQ(Log, Case.Expected);
        EXPECT_FALSE(ProgramInput().Keys().Pressed('X'));
    }
}

// The release was already waiting when the menu opened. The menu takes it but leaves the move
// behind it, which then arrives with an empty shift state.
TEST_F(PopupMenu, AQueuedReleaseOfTheHeldButtonIsTakenToo)
{
    H.MouseDown(A, {1, 1});
    H.MouseUp(A, {1, 1}, mbLeft, TDelivery::Post);
    H.MouseMove(A, {2, 2}, TDelivery::Post);
    Menu->Popup(0, 0);
    Log.clear();
    H.ProcessMessages();
    EXPECT_EQ(Log, TLog{"A.MouseMove([],2,2)"});
}

TEST_F(PopupMenu, ARightReleaseOpensTheControlsMenuAtTheCursor)
{
    A->SetPopupMenu(Menu);
    A->SetBounds(10, 10, 40, 20);
    H.Desktop().ScriptMenu("&Open");
    H.Click(A, {5, 6}, mbRight);
    H.ProcessMessages();
    ASSERT_EQ(H.Desktop().Menus.size(), 1u);
    // Screen coordinates: the click at 5,6 in A, plus A's 10,10 on the form, gives 15,16, and the
    // form's client area starts at 100,100 on the screen.
    EXPECT_EQ(H.Desktop().Menus[0].Pos, (TPoint{115, 116}));
    EXPECT_EQ(Log.back(), "clicked &Open");
}

TEST_F(PopupMenu, AFreedMenuIsForgottenByTheControlsUsingIt)
{
    A->SetPopupMenu(Menu);
    delete Menu;
    EXPECT_EQ(A->PopupMenu(), nullptr);
    H.Click(A, {1, 1}, mbRight);
    EXPECT_TRUE(H.Desktop().Menus.empty());
}

TEST_F(PopupMenu, AnItemFreedBeforeItsClickRunsIsSkipped)
{
    H.Desktop().ScriptMenu("&Open");
    Menu->Popup(0, 0);
    // The click is queued but has not run. The item has to drop out of the queue along with the
    // menu's list, which goes from three items to two.
    delete Menu->Items()->Items(0);
    H.ProcessMessages();
    EXPECT_EQ(Log, TLog{});
    EXPECT_EQ(Menu->Items()->Count(), 2);
}
