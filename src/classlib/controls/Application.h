#pragma once

#include "classlib/controls/ApplicationServices.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/InputDispatch.h"
#include "classlib/core/Component.h"
#include "classlib/core/Root.h"
#include "classlib/system/ErrorBox.h"
#include "classlib/core/ComponentRef.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TScreen;

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// The program: its forms, the message loop (the desktop's events plus the
// messages the program posts to itself), hints, and the default report of
// errors that no handler caught.
class TApplication : public TComponent, public TApplicationServices {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Routes the standard error box to the installed desktop's, titled with
    // Title. (The desktop's shell comes with the platform's install scope.)
    void Initialize();

    // Builds a form owned by the application and raises its OnCreate; the
    // first form created becomes the main form.
    template <class TFormClass>
    TFormClass* CreateForm()
    {
        auto* Form = new TFormClass(this);
        Form->AfterConstruction();
        if (!FMainForm)
            FMainForm = Form;
        return Form;
    }
    TForm* MainForm() const override { return FMainForm; }

    // Shows the main form and handles messages until the application is
    // terminated (closing the main form does that).
    void Run();
    // Brings the program's window to the front and activates it, as for a
    // second start of the program: the modal form while one is up, as the
    // others take no input then, else the main form.
    void BringToFront();
    // Handles every message pending now, then brings the hover notices up to
    // date and paints; may be called from inside any handler.
    void ProcessMessages();
    // Handles what is pending, or when nothing is, runs the idle work and
    // waits for the next message.
    void HandleMessage() override;
    // Handles messages as they come until the monotonic clock
    // (MonotonicMilliseconds) reaches Deadline or the application is
    // terminated, sleeping between them rather than polling; may be called
    // from inside any handler.
    void ProcessMessagesUntil(int64_t Deadline);
    void Terminate() override;
    bool Terminated() const override { return FTerminated; }
    // Waits until Done holds, as a call that blocks the thread does: input,
    // what the windows report and posted messages stay queued for
    // afterwards, in their order, and timers do not tick. A close request
    // of a form (its close box, the end of the session, a termination
    // signal) is the one thing handled meanwhile, so that the program can
    // end at once: the wait also ends when the application is terminated.
    // Done is asked after each event; whatever makes it hold must wake the
    // desktop.
    void Block(const std::function<bool()>& Done);
    bool Blocked() const override { return FBlocked; }

    // Reports the exception being handled (call it from a catch block):
    // OnException when assigned, else ShowException.
    void HandleException(TObject* Sender) override;
    // The standard error box with the exception's message.
    void ShowException(const std::exception& E);
    TExceptionEvent OnException;

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }

    // The long part of the hint of the control under the mouse.
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    TNotifyEvent OnHint;
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    int HintPause() const { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    // Hides a hint that shows and forgets a pending one.
    void CancelHint();

    TInputDispatch& Input() override { return *FInput; }

    // Runs Call when the messages queued before it have been handled.
    void PostCall(std::function<void()> Call) override;
    void PostInput(TForm& Form, const TRawEvent& Event) override;
    // Takes the first queued input event that Match accepts out of the queue.
    bool RemoveQueuedInput(const std::function<bool(const TRawEvent&)>& Match);

    // The innermost form running ShowModal, or null.
    TForm* ModalForm() const { return FInput->ModalForm(); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    class TErrorBox : public TErrorBoxSink {
    public:
        explicit TErrorBox(const TApplication& Owner) : FOwner(Owner) {}
        void ShowError(const std::string& Text) override;

    private:
        const TApplication& FOwner;
    };

    // What the input dispatcher reports: the hint follows the hover, input
    // hides it, a control that goes takes its hint along, and errors go to
    // HandleException.
    class TInputReport : public TInputListener {
    public:
        explicit TInputReport(TApplication& Owner) : FOwner(Owner) {}
        void MouseControlChanged(TControl* Control) override { FOwner.HintControlChanged(Control); }
        void InputStarted() override { FOwner.CancelHint(); }
        void ControlRemoved(TControl* Control) override { FOwner.HintControlRemoved(Control); }
        void HandleException(TObject* Sender) override { FOwner.HandleException(Sender); }

    private:
        TApplication& FOwner;
    };

    struct TQueued {
        TComponentRef<TForm> Form;
        TRawEvent Event;
        std::function<void()> Call;
    };

    bool DispatchPosted();
    void Idle();
    void PaintForms();
    void HintControlChanged(TControl* Control);
    void HintControlRemoved(TControl* Control);
    void ActivateHint();

    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FBlocked = false;
    std::string FTitle;
    std::string FHint;
    bool FShowHint = true;
    int FHintPause = 500;
    TComponentRef<TControl> FHintControl;
    int FHintTimer = 0;
    bool FHintShown = false;
    std::deque<TQueued> FQueue;
    TInputReport FInputReport{*this};
    std::unique_ptr<TInputDispatch> FInput;
    TErrorBox FErrorBox{*this};
};

// The program's application while a TApplicationScope lives, else empty.
extern TRoot<TApplication> Application;

// Makes the program's screen and application and installs them for the
// scope's lifetime: main makes one, and so does each test that runs forms.
// There is one application at a time; a second scope while one lives is
// refused with std::logic_error.
class TApplicationScope {
public:
    TApplicationScope();
    ~TApplicationScope();
    TApplicationScope(const TApplicationScope&) = delete;
    TApplicationScope& operator=(const TApplicationScope&) = delete;

private:
    std::unique_ptr<TScreen> FScreen;
    // Both stay installed while the application frees its forms, which
    // leave the screen as they go.
    TRootInstalled<TApplication> FApplicationInstalled;
    TRootInstalled<TScreen> FScreenInstalled;
    TApplication FApplication;
};

// The application that runs Component: the first among its owners, else the
// program's (for a component made without one, or let go by its owner).
TApplication* ApplicationOf(const TComponent* Component);

// The part of a hint before "|", and the part after it (the whole hint when
// it has no "|").
std::string GetShortHint(const std::string& Hint);
std::string GetLongHint(const std::string& Hint);

