#include "classlib/controls/Application.h"

#include "classlib/controls/Desktop.h"
#include "classlib/controls/Screen.h"
#include "classlib/system/Clock.h"
#include "classlib/system/ErrorBox.h"

#include <algorithm>
#include <climits>
#include <utility>

constinit TRoot<TApplication> Application("application");

namespace {

// How far below the cursor a hint appears.
constexpr int HintOffset = 20;

}

TApplicationScope::TApplicationScope()
    : FScreen(std::make_unique<TScreen>()), FApplicationInstalled(Application, FApplication),
      FScreenInstalled(Screen, *FScreen), FApplication(nullptr)
{
}

TApplicationScope::~TApplicationScope() = default;

TApplication* ApplicationOf(const TComponent* Component)
{
    if (auto* Runner = dynamic_cast<TApplication*>(ApplicationServicesOf(Component)))
        return Runner;
    return Application;
}

std::string GetShortHint(const std::string& Hint)
{
    return Hint.substr(0, Hint.find('|'));
}

std::string GetLongHint(const std::string& Hint)
{
    const size_t Bar = Hint.find('|');
    return Bar == std::string::npos ? Hint : Hint.substr(Bar + 1);
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), FInput(std::make_unique<TInputDispatch>(FInputReport)) {}

TApplication::~TApplication()
{
    // The error box must not outlive the application that titles it.
    if (TErrorBoxSink* Current = InstallErrorBoxSink(nullptr); Current != &FErrorBox)
        InstallErrorBoxSink(Current);
    CancelHint();
    // The forms go first, while the dispatch they report to still exists.
    DestroyComponents();
}

void TApplication::Initialize()
{
    InstallErrorBoxSink(&FErrorBox);
}

void TApplication::TErrorBox::ShowError(const std::string& Text)
{
    Desktop().ShowErrorBox(FOwner.Title(), Text);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FMainForm)
        FMainForm = nullptr;
}

void TApplication::Run()
{
    if (FMainForm)
        FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::BringToFront()
{
    if (TForm* Form = ModalForm() ? ModalForm() : FMainForm)
        Form->Show();
}

void TApplication::Terminate()
{
    FTerminated = true;
    Desktop().Wake();
}

void TApplication::ProcessMessages()
{
    do
        Desktop().ProcessEvents();
    while (DispatchPosted());
    Idle();
}

void TApplication::HandleMessage()
{
    const bool Handled = Desktop().ProcessEvents();
    if (DispatchPosted() || Handled)
        return;
    Idle();
    if (!FTerminated && FQueue.empty())
        Desktop().WaitForEvents();
}

void TApplication::ProcessMessagesUntil(int64_t Deadline)
{
    while (!FTerminated && MonotonicMilliseconds() < Deadline) {
        ProcessMessages();
        const int64_t Left = Deadline - MonotonicMilliseconds();
        if (!FTerminated && Left > 0 && FQueue.empty())
            Desktop().WaitForEventsFor(static_cast<unsigned>(std::min<int64_t>(Left, INT_MAX)));
    }
}

void TApplication::Block(const std::function<bool()>& Done)
{
    const bool Outer = std::exchange(FBlocked, true);
    try {
        while (!FTerminated && !Done())
            Desktop().WaitForEvents();
    } catch (...) {
        FBlocked = Outer;
        throw;
    }
    FBlocked = Outer;
}

bool TApplication::DispatchPosted()
{
    // What is still queued once the program is ending (input held while a
    // close request ended a blocking call) is left undone.
    if (FTerminated)
        return false;
    // Only what was queued before this round; whatever the handlers post
    // meanwhile waits for the next round.
    const size_t Count = FQueue.size();
    for (size_t I = 0; I < Count && !FQueue.empty(); ++I) {
        TQueued Item = std::move(FQueue.front());
        FQueue.pop_front();
        if (Item.Call)
            Guard(this, Item.Call);
        else if (Item.Form)
            FInput->Dispatch(*Item.Form.Get(), Item.Event);
    }
    return Count > 0;
}

void TApplication::Idle()
{
    FInput->UpdateMouseControl();
    PaintForms();
}

// A hidden form is painted when its window next asks for its image, so a form
// made hidden at start-up costs nothing until it is shown.
void TApplication::PaintForms()
{
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TForm* Form = Screen->Forms(I);
        if (Form->Showing())
            Guard(Form, [Form] { Form->UpdateImage(); });
    }
}

void TApplication::PostCall(std::function<void()> Call)
{
    FQueue.push_back({{}, {}, std::move(Call)});
    Desktop().Wake();
}

void TApplication::PostInput(TForm& Form, const TRawEvent& Event)
{
    FQueue.push_back({TComponentRef<TForm>(&Form), Event, {}});
    Desktop().Wake();
}

bool TApplication::RemoveQueuedInput(const std::function<bool(const TRawEvent&)>& Match)
{
    const auto It = std::find_if(FQueue.begin(), FQueue.end(), [&](const TQueued& Q) { return !Q.Call && Match(Q.Event); });
    if (It == FQueue.end())
        return false;
    FQueue.erase(It);
    return true;
}

void TApplication::HandleException(TObject* Sender)
{
    try {
        throw;
    } catch (const std::exception& E) {
        if (OnException)
            FireEvent(OnException, Sender, E);
        else
            ShowException(E);
    } catch (...) {
        ShowException(std::runtime_error("An unknown error occurred"));
    }
}

void TApplication::ShowException(const std::exception& E)
{
    std::string Text = E.what();
    // The class library ends a message with a full stop unless it already
    // ends with a punctuation mark.
    if (!Text.empty() && Text.back() > '.')
        Text += '.';
    ShowErrorBox(Text);
}

void TApplication::SetHint(const std::string& Value)
{
    if (FHint == Value)
        return;
    FHint = Value;
    FireEvent(OnHint, this);
}

void TApplication::SetShowHint(bool Value)
{
    if (FShowHint == Value)
        return;
    FShowHint = Value;
    if (!Value)
        CancelHint();
}

void TApplication::HintControlChanged(TControl* Control)
{
    CancelHint();
    SetHint(Control ? GetLongHint(Control->Hint()) : std::string());
    // The hint comes from the innermost control that shows hints.
    while (Control && !Control->ShowHint())
        Control = Control->Parent();
    FHintControl = Control && !GetShortHint(Control->Hint()).empty() ? Control : nullptr;
    if (FShowHint && FHintControl)
        FHintTimer = Desktop().StartTimer(static_cast<unsigned>(FHintPause), [this] { ActivateHint(); });
}

void TApplication::HintControlRemoved(TControl* Control)
{
    for (const TControl* C = FHintControl.Get(); C; C = C->Parent()) {
        if (C == Control) {
            CancelHint();
            FHintControl = nullptr;
            return;
        }
    }
}

void TApplication::ActivateHint()
{
    // The timer ticks again once the blocking call has returned.
    if (FBlocked)
        return;
    Desktop().StopTimer(FHintTimer);
    FHintTimer = 0;
    if (!FHintControl)
        return;
    const TPoint Cursor = FInput->CursorPos();
    Desktop().ShowHint(GetShortHint(FHintControl->Hint()), {Cursor.X, Cursor.Y + HintOffset});
    FHintShown = true;
}

void TApplication::CancelHint()
{
    if (FHintTimer) {
        Desktop().StopTimer(FHintTimer);
        FHintTimer = 0;
    }
    if (FHintShown) {
        Desktop().HideHint();
        FHintShown = false;
    }
}
