/*
 * Checks what a form's window tells a client of Active Accessibility, through the same message and
 * COM interface that a screen reader uses. The fixture puts a window on a test form's host, sends
 * it WM_GETOBJECT and turns the answer into an IAccessible pointer, through which the tests then
 * ask. They change the form directly and expect the next answer to follow. Default actions reach
 * the form's log only once its messages are processed. The pointer is a counted reference that can
 * outlive both window and form.
 */
#include "classlib/windows/Win32FormWindow.h"
#include "classlib/windows/support/AccessibleTestForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/windows/Win32Api.h"

#include <oleacc.h>

namespace {

// A form of the headless harness that a real Win32 window answers for: a
// client of Active Accessibility asks the window, as a screen reader does.
class Win32Accessible : public ::testing::Test {
protected:
    void SetUp() override
    {
        Window = std::make_unique<TWin32FormWindow>(Form.Host());
        // A positive result stands for an object, zero means that the window gave none, and a
        // negative one is an error code.
        const LRESULT Answer = SendMessageW(Window->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
        ASSERT_GT(Answer, 0);
        // An answer may be turned into an object only once. The 0 repeats the wParam of the
        // message, and the reference received is released in TearDown.
        ASSERT_EQ(ObjectFromLresult(Answer, IID_IAccessible, 0, reinterpret_cast<void**>(&Client)), S_OK);
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp failed before there was a Client.
        if (Client)
            Client->Release();
    }

    // Ids count the controls from 1; CHILDID_SELF, which is 0, means the client area itself.
    static VARIANT Child(long Id)
    {
        VARIANT V;
        VariantInit(&V);
        V.vt = VT_I4;
        V.lVal = Id;
        return V;
    }

    // A failed call leaves Text null and gives an empty name. The caller owns the returned string,
    // and SysFreeString accepts null.
    std::wstring Name(long Id) const
    {
        BSTR Text = nullptr;
        Client->get_accName(Child(Id), &Text);
        std::wstring Result = Text ? Text : L"";
        SysFreeString(Text);
        return Result;
    }

    // Takes the getter as a member pointer, so that roles and states share the check. An answer
    // that is no VT_I4 gives -1, which matches no expected role or state.
    long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*Get)(VARIANT, VARIANT*), long Id) const
    {
        VARIANT Value;
        VariantInit(&Value);
        EXPECT_EQ((Client->*Get)(Child(Id), &Value), S_OK);
        return Value.vt == VT_I4 ? Value.lVal : -1;
    }

    TAccessibleTestForm Form;
    // Declared after Form so that it is destroyed first, while the host it was given still exists.
    std::unique_ptr<TWin32FormWindow> Window;
    IAccessible* Client = nullptr;
};

}

TEST_F(Win32Accessible, TheClientAreaListsTheControlsWithNamesRolesStatesAndPlaces)
{
    long Count = 0;
    ASSERT_EQ(Client->get_accChildCount(&Count), S_OK);
    EXPECT_EQ(Count, 2);
    EXPECT_EQ(Name(CHILDID_SELF), L"Tray");
    EXPECT_EQ(Name(1), L"CD OUT");
    EXPECT_EQ(Name(2), L"home");
    EXPECT_EQ(Number(&IAccessible::get_accRole, CHILDID_SELF), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(Number(&IAccessible::get_accRole, 1), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Number(&IAccessible::get_accRole, 2), ROLE_SYSTEM_LINK);

    BSTR Hint = nullptr;
    ASSERT_EQ(Client->get_accDescription(Child(1), &Hint), S_OK);
    EXPECT_EQ(std::wstring(Hint), L"Drive Open");
    SysFreeString(Hint);

    Form.FocusButton();
    // Compares the whole mask, so a state bit too many fails as well as a missing one.
    EXPECT_EQ(Number(&IAccessible::get_accState, 1), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_DEFAULT);
    VARIANT Focus;
    VariantInit(&Focus);
    ASSERT_EQ(Client->get_accFocus(&Focus), S_OK);
    EXPECT_EQ(Focus.lVal, 1);
    Form.DisableLink();
    EXPECT_EQ(Number(&IAccessible::get_accState, 2), STATE_SYSTEM_UNAVAILABLE);

    long Left = 0, Top = 0, Width = 0, Height = 0;
    ASSERT_EQ(Client->accLocation(&Left, &Top, &Width, &Height, Child(1)), S_OK);
    // Screen position, then width and height: the button covers rows 110 to 134. The point (115,
    // 160) hit below lies under it, in the link.
    EXPECT_EQ((std::vector<long>{Left, Top, Width, Height}), (std::vector<long>{110, 110, 80, 25}));
    VARIANT Hit;
    VariantInit(&Hit);
    ASSERT_EQ(Client->accHitTest(115, 160, &Hit), S_OK);
    EXPECT_EQ(Hit.lVal, 2);
    // With two controls, 3 is the first id out of range.
    EXPECT_EQ(Client->get_accName(Child(3), &Hint), E_INVALIDARG);
}

TEST_F(Win32Accessible, TheDefaultActionRunsAsInputOnceMessagesAreHandled)
{
    BSTR Action = nullptr;
    ASSERT_EQ(Client->get_accDefaultAction(Child(1), &Action), S_OK);
    EXPECT_EQ(std::wstring(Action), L"press");
    SysFreeString(Action);

    ASSERT_EQ(Client->accDoDefaultAction(Child(2)), S_OK);
    // The call only queues the action, so no handler runs while the client is still waiting for
    // its return.
    EXPECT_TRUE(Form.Log.empty());
    Form.ProcessMessages();
    EXPECT_EQ(Form.Log, std::vector<std::string>{"Link.OnClick"});

    Form.Log.clear();
    ASSERT_EQ(Client->accDoDefaultAction(Child(1)), S_OK);
    Form.ProcessMessages();
    EXPECT_EQ(Form.Log, (std::vector<std::string>{"Button.KeyDown(32,[])", "Button.KeyUp(32,[])"})) << "the press is Space's";
    EXPECT_EQ(Client->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
}

TEST_F(Win32Accessible, AnAnswerKeptAfterTheFormHasGoneSaysSo)
{
    // The window goes before the form whose host it uses. Client's reference keeps the answering
    // object alive, which now has to report the lost connection without reaching for the form.
    Window.reset();
    Form.FreeForm();
    long Count = 0;
    EXPECT_EQ(Client->get_accChildCount(&Count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(Client->accDoDefaultAction(Child(1)), CO_E_OBJNOTCONNECTED);
}
