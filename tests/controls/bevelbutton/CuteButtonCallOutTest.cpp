// The bevel button when a handler it calls out to raises, or disables or
// hides the button, at each step of a click, a key press and a drop-down:
// the press still ends (no bevel left lowered, no capture, no timer, the
// mouse release still raises OnMouseUp), the error is reported once, no
// click comes that the rules do not give, and the button works afterwards.
#include "CuteButtonFixture.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

enum class TCallOut { OnEnter, OnMouseDown, OnMouseUp, OnClick, OnKeyDown, OnKeyUp, OnPopup };
enum class TDoes { Raise, Disable, Hide };

struct TCallOutCase {
    const char* Name;
    TCallOut CallOut;
    std::vector<std::string> Steps;
    // OnClick calls (the one that raises included) and OnMouseUp calls.
    int Clicks;
    int MouseUps;
    TDoes Does = TDoes::Raise;
    bool Menu = false;
    int Delay = 0;
    bool EgnoreContClick = false;
    // The handler queues two more mouse clicks on B before it raises.
    bool QueuesClicks = false;
};

void PrintTo(const TCallOutCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const std::vector<std::string> MouseClick{"move B 5,5", "down B 5,5", "up B 5,5"};
const std::vector<std::string> SpacePress{"focus", "key+ 32", "key- 32"};
const std::vector<std::string> EnterPress{"focus", "key+ 13", "key- 13"};
const std::vector<std::string> Accelerator{"type e"};
// The menu opens on the press; its release is queued while it is open.
const std::vector<std::string> MenuByMouse{"move B 5,5", "menu post up B 5,5", "down B 5,5"};
const std::vector<std::string> MenuBySpace{"focus", "menu post key- 32", "key+ 32"};
// Presses that the handler ends half-way: the right press then goes to the
// form, and the left release clicks nothing.
const std::vector<std::string> PressCutShort{"move B 5,5", "down B 5,5", "rdown B 5,5", "rup B 5,5", "up B 5,5"};

const TCallOutCase Cases[] = {
    // A mouse click.
    {"ClickWhoseOnEnterRaises", TCallOut::OnEnter, MouseClick, 1, 1},
    {"ClickWhoseOnMouseDownRaises", TCallOut::OnMouseDown, MouseClick, 1, 1},
    {"ClickWhoseOnClickRaises", TCallOut::OnClick, MouseClick, 1, 1},
    {"ClickWhoseOnClickRaisesWithEgnoreContClick", TCallOut::OnClick, MouseClick, 1, 3, TDoes::Raise, false, 0, true,
     true},
    {"ClickWhoseOnMouseUpRaises", TCallOut::OnMouseUp, MouseClick, 1, 1},

    // Keys.
    {"SpaceWhoseOnKeyDownRaises", TCallOut::OnKeyDown, SpacePress, 0, 0},
    {"SpaceWhoseOnClickRaises", TCallOut::OnClick, SpacePress, 1, 0},
    {"SpaceWhoseOnClickRaisesWithEgnoreContClick", TCallOut::OnClick, SpacePress, 1, 2, TDoes::Raise, false, 0, true,
     true},
    {"SpaceWhoseOnKeyUpRaises", TCallOut::OnKeyUp, SpacePress, 0, 0},
    {"EnterWhoseOnKeyDownRaises", TCallOut::OnKeyDown, EnterPress, 0, 0},
    {"EnterWhoseOnClickRaises", TCallOut::OnClick, EnterPress, 1, 0},
    {"EnterWhoseOnClickRaisesWithEgnoreContClick", TCallOut::OnClick, EnterPress, 1, 2, TDoes::Raise, false, 0, true,
     true},
    {"AcceleratorWhoseOnClickRaises", TCallOut::OnClick, Accelerator, 1, 0},

    // The drop-down menu at once. A raising OnPopup opens no menu, so the
    // release of the opening press still comes, and must not click.
    {"MenuByMouseWhoseOnPopupRaises", TCallOut::OnPopup, MouseClick, 0, 1, TDoes::Raise, true},
    {"MenuByMouseWhoseOnPopupRaisesAfterTheQueuedRelease", TCallOut::OnPopup,
     {"move B 5,5", "post down B 5,5", "post up B 5,5", "process"}, 0, 1, TDoes::Raise, true},
    {"MenuByMouseWhoseOnMouseDownRaises", TCallOut::OnMouseDown, MouseClick, 1, 1, TDoes::Raise, true},
    {"MenuByMouseWhoseReplayedOnMouseUpRaises", TCallOut::OnMouseUp, MenuByMouse, 0, 1, TDoes::Raise, true},
    {"MenuBySpaceWhoseOnPopupRaises", TCallOut::OnPopup, SpacePress, 0, 0, TDoes::Raise, true},
    {"MenuBySpaceWhoseReplayedOnKeyUpRaises", TCallOut::OnKeyUp, MenuBySpace, 0, 0, TDoes::Raise, true},
    {"MenuByEnterWhoseOnPopupRaises", TCallOut::OnPopup, EnterPress, 0, 0, TDoes::Raise, true},
    {"MenuByAcceleratorWhoseOnPopupRaises", TCallOut::OnPopup, Accelerator, 0, 0, TDoes::Raise, true},

    // The drop-down menu after the delay.
    {"DelayedMenuByMouseWhoseOnPopupRaises", TCallOut::OnPopup, {"move B 5,5", "down B 5,5", "wait 500", "up B 5,5"}, 0,
     1, TDoes::Raise, true, 500},
    {"DelayedMenuByMouseWhoseReplayedOnMouseUpRaises", TCallOut::OnMouseUp,
     {"move B 5,5", "menu post up B 5,5", "down B 5,5", "wait 500"}, 0, 1, TDoes::Raise, true, 500},
    {"DelayedMenuQuickClickWhoseOnClickRaises", TCallOut::OnClick, {"move B 5,5", "down B 5,5", "wait 200", "up B 5,5"},
     1, 1, TDoes::Raise, true, 500},
    {"DelayedMenuQuickClickWhoseOnClickRaisesWithEgnoreContClick", TCallOut::OnClick,
     {"move B 5,5", "down B 5,5", "wait 200", "up B 5,5"}, 1, 1, TDoes::Raise, true, 500, true},
    {"DelayedMenuBySpaceWhoseOnPopupRaises", TCallOut::OnPopup, {"focus", "key+ 32", "wait 500", "key- 32"}, 0, 0,
     TDoes::Raise, true, 500},
    {"DelayedMenuQuickSpaceWhoseOnClickRaises", TCallOut::OnClick, {"focus", "key+ 32", "wait 100", "key- 32"}, 1, 0,
     TDoes::Raise, true, 500},
    {"DelayedMenuBySpaceWhoseReplayedOnKeyUpRaises", TCallOut::OnKeyUp,
     {"focus", "menu post key- 32", "key+ 32", "wait 500"}, 0, 0, TDoes::Raise, true, 500},

    // The button disabled or hidden by a handler of its own press.
    {"DisabledByItsOnMouseDown", TCallOut::OnMouseDown, PressCutShort, 0, 0, TDoes::Disable},
    {"HiddenByItsOnMouseDown", TCallOut::OnMouseDown, PressCutShort, 0, 0, TDoes::Hide},
    {"DisabledByItsOnMouseDownWithADelayedMenu", TCallOut::OnMouseDown,
     {"move B 5,5", "down B 5,5", "wait 500", "up B 5,5"}, 0, 0, TDoes::Disable, true, 500},
    {"DisabledByItsOnKeyDown", TCallOut::OnKeyDown, SpacePress, 0, 0, TDoes::Disable},
    {"DisabledByItsOnPopup", TCallOut::OnPopup, PressCutShort, 0, 1, TDoes::Disable, true},
};

class CuteButtonCallOut : public CuteButtonTest, public ::testing::WithParamInterface<TCallOutCase> {
public:
    // Makes the call-out do what the case asks, after logging as before.
    void Arm()
    {
        const auto Act = [this] { Does(); };
        switch (GetParam().CallOut) {
        case TCallOut::OnEnter: B->OnEnter = Then(B->OnEnter, Act); break;
        case TCallOut::OnMouseDown: B->OnMouseDown = Then(B->OnMouseDown, Act); break;
        case TCallOut::OnMouseUp: B->OnMouseUp = Then(B->OnMouseUp, Act); break;
        case TCallOut::OnClick: B->OnClick = Then(B->OnClick, Act); break;
        case TCallOut::OnKeyDown: B->OnKeyDown = Then(B->OnKeyDown, Act); break;
        case TCallOut::OnKeyUp: B->OnKeyUp = Then(B->OnKeyUp, Act); break;
        case TCallOut::OnPopup: Menu->OnPopup = Then(Menu->OnPopup, Act); break;
        }
    }

    void Does()
    {
        if (!Armed)
            return;
        switch (GetParam().Does) {
        case TDoes::Disable: B->SetEnabled(false); return;
        case TDoes::Hide: B->Hide(); return;
        case TDoes::Raise: break;
        }
        if (GetParam().QueuesClicks && Raised == 0) {
            for (int I = 0; I < 2; ++I) {
                // Far enough apart to be no double click.
                H.Clock().Advance(600);
                H.Click(B, {5, 5}, mbLeft, TDelivery::Post);
            }
        }
        ++Raised;
        throw std::runtime_error("The drive is not ready");
    }

    template <class TEvent, class TAct>
    static TEvent Then(TEvent Event, TAct Act)
    {
        return [Event, Act](auto&&... Args) {
            Event(Args...);
            Act();
        };
    }

    int Count(const std::string& Prefix) const
    {
        return static_cast<int>(
            std::count_if(Log.begin(), Log.end(), [&](const std::string& E) { return E.rfind(Prefix, 0) == 0; }));
    }

    bool Armed = true;
    int Raised = 0;
};

}

TEST_P(CuteButtonCallOut, EndsThePressAndReportsTheErrorOnce)
{
    const TCallOutCase& Case = GetParam();
    if (Case.Menu)
        AttachMenu();
    B->SetDropDownDelay(Case.Delay);
    B->SetEgnoreContClick(Case.EgnoreContClick);
    Arm();

    RunAll(Case.Steps);
    H.ProcessMessages();

    EXPECT_NE(B->BevelOuter(), bvLowered);
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    EXPECT_EQ(H.Desktop().RunningTimers(), 0);
    EXPECT_EQ(B->ComponentCount(), 0) << "the delay timer is gone";
    EXPECT_EQ(Count("Click:"), Case.Clicks);
    EXPECT_EQ(Count("MouseUp("), Case.MouseUps);
    EXPECT_EQ(H.Desktop().Errors, Case.Does == TDoes::Raise ? TLog{"The drive is not ready."} : TLog{});

    // Nothing is left half done: a plain click clicks once.
    Armed = false;
    B->SetEnabled(true);
    B->Show();
    B->SetDropDownMenu(nullptr);
    Log.clear();
    H.Advance(600);
    RunAll(MouseClick);
    EXPECT_EQ(Count("Click:"), 1);
    EXPECT_EQ(B->BevelOuter(), bvRaised);
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, CuteButtonCallOut, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
