#pragma once

#include "classlib/controls/Desktop.h"
#include "classlib/controls/FormWindowHost.h"
#include "classlib/linux/QtMotifHints.h"

#include <QWidget>

#include <optional>

// A form's top-level Qt window. It shows the form's image pixel for pixel
// and reports Qt's raw mouse and key events, moves, resizes, activation,
// close requests and palette changes to the form's window host.
class TQtFormWindow : public QWidget, public TFormWindow {
public:
    explicit TQtFormWindow(TFormWindowHost& Host);

    void SetCaption(const std::string& Caption) override;
    void SetBorder(TFormBorderStyle Style, TBorderIcons Icons) override;
    void SetClientSize(int Width, int Height) override;
    void SetFramePos(TPoint Pos) override;
    TPoint FramePos() const override;
    TPoint ClientOrigin() const override;
    void Show(bool Modal) override;
    void Hide() override;
    void Present(const TRect& R) override;
    void SetCursorShape(TCursor Cursor) override;

    TFormWindowHost& Host() const { return FHost; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool focusNextPrevChild(bool Next) override;

private:
    void MouseButton(QMouseEvent* Event, TRawEventKind Kind);
    TRawEvent KeyEvent(QKeyEvent* Event, TRawEventKind Kind) const;
    // Sends the key release held back, if any; false when that ended the
    // window.
    bool SendHeldRelease();

    TFormWindowHost& FHost;
    bool FFixedSize = true;
    // The client size the form last asked for.
    int FClientWidth = 0;
    int FClientHeight = 0;
    // The decorations the border asks for; the form sets its border before
    // the window is first shown.
    TMotifHints FMotifHints;
    bool FInPaint = false;
    // The timestamp of the last press Qt delivered, to tell a double-click
    // event that repeats that press from one that stands for it.
    quint64 FLastPressTime = 0;
    // A key release waits until the events that came with it have been
    // handled: a press of the same key with the same timestamp among them
    // means that the key never went up (X's auto-repeat without XKB).
    std::optional<TRawEvent> FHeldRelease;
};
