#pragma once

#include "classlib/controls/ControlHost.h"
#include "classlib/controls/FormWindowHost.h"
#include "classlib/controls/WinControl.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/graphics/Bitmap.h"

#include <functional>
#include <memory>

class TApplicationServices;
class TClassInfo;
class TFormWindow;

enum TPosition { poDesigned, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree };

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// A top-level window. Every control on it paints into the form's one 32-bit
// image, which its desktop window shows. Left and Top are the outer frame's
// position on the screen; Width and Height are those of the client area.
// A form is created hidden; its window exists from the first Show on. It is
// run by the application among its owners, which it must have.
class TForm : public TWinControl, public TControlHost {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    // Raises OnCreate. Application->CreateForm calls it once the form is
    // built; a form made with new calls it itself.
    virtual void AfterConstruction();

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TPoint ClientOrigin() const override;
    bool Showing() const override;
    // Showing also brings the form to the front and activates it.
    void SetVisible(bool Value) override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }

    // The control that has, or on showing will get, the form's focus. The
    // focus stays with it while the window is inactive.
    TWinControl* ActiveControl() const { return FActiveControl; }
    // The control whose enter notice was the last delivered: the one the
    // form's keys go to (null: the form itself).
    TWinControl* FocusedControl() const override { return FFocusedControl; }
    // On a showing form as FocusControl; on a hidden one the control takes
    // the focus when the form is next activated.
    void SetActiveControl(TWinControl* Control);
    // Moves the focus to Control (null: the form itself), with the exit and
    // enter notices of the controls it leaves and enters. Raises
    // EInvalidOperation for a control that cannot take the focus.
    void FocusControl(TWinControl* Control) override;
    // Raises EInvalidOperation while the form is hidden; the focus stays
    // with the active control.
    void SetFocus() override;
    // The window is the active one of the desktop.
    bool Active() const override { return FActive; }
    // What a dialog's Return and Escape click when the focused control does
    // not take the key (null: nothing); a control hidden or disabled then
    // is not clicked. A held key clicks once.
    TControl* DefaultControl() const { return FDefaultControl.Get(); }
    void SetDefaultControl(TControl* Control) { FDefaultControl = Control; }
    TControl* CancelControl() const { return FCancelControl.Get(); }
    void SetCancelControl(TControl* Control) { FCancelControl = Control; }

    // Asks OnCloseQuery; a modal form ends its loop with mrCancel, any other
    // form closes by the action OnClose leaves (hide; the main form ends the
    // application).
    void Close();
    virtual bool CloseQuery();
    // Shows the form modally, runs the application's messages until
    // ModalResult is set or the application ends, hides it, and returns the
    // result.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    bool Modal() const { return FModal; }
    // Frees the form once the messages pending now are handled.
    void Release();

    TCanvas* Canvas() const { return WindowCanvas(); }
    // What the window shows; painted up to date by Update, at the window's
    // device pixel ratio (the image is Width and Height times the ratio).
    const TBitmap& Image() const { return FImage; }
    // The image the controls paint on.
    TBitmap& PaintImage(TPassKey<TControl>) override { return FImage; }
    // Marks an area of the image (client coordinates) for repainting.
    void InvalidateRect(const TRect& R) override;
    // Repaints the invalid area of the image now and shows it.
    void UpdateImage() override;

    // What the desktop window reports, through the form's window host, which
    // sends the errors they raise to the application's error report; a
    // direct call lets them reach the caller.
    void WindowMoved(TPoint FramePos);
    void WindowResized(int AWidth, int AHeight);
    void WindowActivated(bool Value);
    void WindowCloseRequested();
    TFormWindow* Window() const { return FWindow.get(); }
    // The form as its desktop window sees it, for what the platform reports
    // about the window from outside it (the end of the session).
    TFormWindowHost& WindowHost() { return FWindowHost; }
    // Control is leaving the form or being destroyed: the focus forgets it.
    void ControlRemoved(TControl* Control, TPassKey<TWinControl>) override;
    // The application that runs the form: the first among its owners.
    TApplicationServices& Runner() const override { return FRunner; }

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

protected:
    virtual void DoClose(TCloseAction& Action);
    void CMDialogKey(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    TControlHost* OwnHost() const override { return const_cast<TForm*>(this); }

private:
    // The form as its desktop window sees it.
    class TWindowHost : public TFormWindowHost {
    public:
        explicit TWindowHost(TForm& Form) : FForm(Form) {}

        void WindowInput(const TRawEvent& Event) override;
        void WindowMoved(TPoint FramePos) override;
        void WindowResized(int Width, int Height) override;
        void WindowActivated(bool Active) override;
        void ApplicationDeactivated() override;
        void ApplicationActivated(const std::bitset<256>& KeysDown) override;
        void WindowCloseRequested() override;
        void WindowPaletteChanged() override;
        const TBitmap& WindowImage(double PixelRatio) override;
        TControl& AccessibleRoot() override { return FForm; }
        void SetChangeListener(TFormChangeListener* Listener) override { FForm.FChangeListener = Listener; }

    private:
        void Notice(std::function<void(TForm&)> Body);

        TForm& FForm;
    };

    TFormWindow& WindowNeeded();
    // Sizes the image for PixelRatio and marks it all for repainting when
    // the ratio changes.
    void SetPixelRatio(double PixelRatio);
    void SizeImage();
    void PlaceOnScreen();
    void CloseModal();
    void SendFocusNotices(TWinControl* From, TWinControl* To);

    TApplicationServices& FRunner;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWinControl* FActiveControl = nullptr;
    // The control whose enter notice was the last delivered.
    TWinControl* FFocusedControl = nullptr;
    TComponentRef<TControl> FDefaultControl;
    TComponentRef<TControl> FCancelControl;
    bool FActive = false;
    bool FModal = false;
    TModalResult FModalResult = mrNone;
    TBitmap FImage;
    TRect FInvalid;
    bool FImageTouched = false;
    bool FPaintingImage = false;
    TWindowHost FWindowHost{*this};
    TFormChangeListener* FChangeListener = nullptr;
    std::unique_ptr<TFormWindow> FWindow;
};

// The form that Control lies on, or null.
TForm* GetParentForm(const TControl* Control);
