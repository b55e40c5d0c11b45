#include "classlib/linux/QtFormWindow.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/linux/QtKeyMap.h"
#include "classlib/linux/QtKeysDown.h"
#include "classlib/linux/QtMotifHints.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

TMouseButton ButtonOf(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

TShiftState ModifiersOf(Qt::KeyboardModifiers Modifiers)
{
    TShiftState Shift;
    if (Modifiers & Qt::ShiftModifier)
        Shift.Include(ssShift);
    if (Modifiers & Qt::ControlModifier)
        Shift.Include(ssCtrl);
    if (Modifiers & Qt::AltModifier)
        Shift.Include(ssAlt);
    return Shift;
}

Qt::CursorShape ShapeOf(TCursor Cursor)
{
    switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

}

TQtFormWindow::TQtFormWindow(TFormWindowHost& Host) : FHost(Host)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt tells the program's state once for all its windows; every window
    // passes it on. It changes only when another program takes over, not
    // when the activation moves between the program's own windows. Coming
    // back, X repeats a key still held by presses alone, which only the
    // server's own key map tells from new ones.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
        if (State == Qt::ApplicationActive)
            FHost.ApplicationActivated(KeysDownOnDesktop());
        else
            FHost.ApplicationDeactivated();
    });
}

void TQtFormWindow::SetCaption(const std::string& Caption)
{
    setWindowTitle(QString::fromStdString(Caption));
}

void TQtFormWindow::SetBorder(TFormBorderStyle Style, TBorderIcons Icons)
{
    const bool Sizeable = Style == bsSizeable || Style == bsSizeToolWin;
    Qt::WindowFlags Flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (Style == bsDialog)
        Flags |= Qt::Dialog;
    else if (Style == bsToolWindow || Style == bsSizeToolWin)
        Flags |= Qt::Tool;
    else
        Flags |= Qt::Window;
    if (Style == bsNone)
        Flags = Qt::Window | Qt::FramelessWindowHint;
    if (Icons.Contains(biSystemMenu))
        Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Icons.Contains(biMinimize) && Style != bsDialog)
        Flags |= Qt::WindowMinimizeButtonHint;
    if (Icons.Contains(biMaximize) && Sizeable)
        Flags |= Qt::WindowMaximizeButtonHint;
    const bool WasVisible = isVisible();
    setWindowFlags(Flags);
    FMotifHints = MotifHintsFor(Style, Icons);
    if (testAttribute(Qt::WA_WState_Created))
        ApplyMotifHints(*this, FMotifHints);
    FFixedSize = !Sizeable;
    SetClientSize(FClientWidth, FClientHeight);
    if (WasVisible)
        show();
}

void TQtFormWindow::SetClientSize(int Width, int Height)
{
    FClientWidth = Width;
    FClientHeight = Height;
    if (FFixedSize) {
        setFixedSize(Width, Height);
        return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(Width, Height);
}

void TQtFormWindow::SetFramePos(TPoint Pos)
{
    if (pos() != QPoint(Pos.X, Pos.Y))
        move(Pos.X, Pos.Y);
}

TPoint TQtFormWindow::FramePos() const
{
    return {pos().x(), pos().y()};
}

TPoint TQtFormWindow::ClientOrigin() const
{
    const QPoint P = mapToGlobal(QPoint(0, 0));
    return {P.x(), P.y()};
}

void TQtFormWindow::Show(bool Modal)
{
    if (!isVisible()) {
        setWindowModality(Modal ? Qt::ApplicationModal : Qt::NonModal);
        // The window manager reads the decorations as the window maps.
        winId();
        ApplyMotifHints(*this, FMotifHints);
    }
    // show() leaves a minimised window on the task bar.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TQtFormWindow::Hide()
{
    hide();
}

void TQtFormWindow::Present(const TRect& R)
{
    if (!FInPaint)
        update(QRect(R.Left, R.Top, R.Width(), R.Height()));
}

void TQtFormWindow::SetCursorShape(TCursor Cursor)
{
    setCursor(ShapeOf(Cursor));
}

void TQtFormWindow::paintEvent(QPaintEvent* Event)
{
    // The form paints at the screen's ratio, so text and lines are drawn at
    // device resolution instead of being enlarged afterwards.
    const double Ratio = devicePixelRatioF();
    FInPaint = true;
    const TBitmap& Image = FHost.WindowImage(Ratio);
    FInPaint = false;
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Painter.fillRect(Event->rect(), Qt::black);
    if (Image.Empty())
        return;
    const QImage Whole(reinterpret_cast<const uchar*>(Image.Bits()), Image.Width(), Image.Height(),
                       Image.Width() * 4, QImage::Format_RGB32);
    // The device pixels under the logical area to repaint.
    const QRect Area = Event->rect();
    const QRect Device = QRect(QPoint(static_cast<int>(std::floor(Area.left() * Ratio)), static_cast<int>(std::floor(Area.top() * Ratio))),
                               QPoint(static_cast<int>(std::ceil((Area.right() + 1) * Ratio)) - 1,
                                      static_cast<int>(std::ceil((Area.bottom() + 1) * Ratio)) - 1))
                         & Whole.rect();
    // Our pixels leave the fourth byte as the drawing left it; Qt's RGB32
    // wants it 0xFF.
    QImage Copy = Whole.copy(Device);
    for (int Y = 0; Y < Copy.height(); ++Y) {
        auto* Row = reinterpret_cast<quint32*>(Copy.scanLine(Y));
        for (int X = 0; X < Copy.width(); ++X)
            Row[X] |= 0xFF000000u;
    }
    Copy.setDevicePixelRatio(Ratio);
    Painter.drawImage(QPointF(Device.left() / Ratio, Device.top() / Ratio), Copy);
}

void TQtFormWindow::MouseButton(QMouseEvent* Event, TRawEventKind Kind)
{
    if (!SendHeldRelease())
        return;
    TRawEvent Raw;
    Raw.Kind = Kind;
    Raw.Button = ButtonOf(Event->button());
    Raw.Pos = {Event->position().toPoint().x(), Event->position().toPoint().y()};
    Raw.Time = static_cast<int64_t>(Event->timestamp());
    Raw.Modifiers = ModifiersOf(Event->modifiers());
    FHost.WindowInput(Raw);
}

void TQtFormWindow::mousePressEvent(QMouseEvent* Event)
{
    FLastPressTime = Event->timestamp();
    MouseButton(Event, TRawEventKind::MouseDown);
}

void TQtFormWindow::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // Qt may follow the second press with a double-click event of its own;
    // double clicks are the control layer's to recognise.
    if (Event->timestamp() != FLastPressTime)
        MouseButton(Event, TRawEventKind::MouseDown);
}

void TQtFormWindow::mouseReleaseEvent(QMouseEvent* Event)
{
    MouseButton(Event, TRawEventKind::MouseUp);
}

void TQtFormWindow::mouseMoveEvent(QMouseEvent* Event)
{
    if (!SendHeldRelease())
        return;
    TRawEvent Raw;
    Raw.Pos = {Event->position().toPoint().x(), Event->position().toPoint().y()};
    Raw.Time = static_cast<int64_t>(Event->timestamp());
    Raw.Modifiers = ModifiersOf(Event->modifiers());
    FHost.WindowInput(Raw);
}

void TQtFormWindow::leaveEvent(QEvent*)
{
    // The cursor left the window with no button held: tell the controls by a
    // move to where it is now, outside.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    const QPoint Local = mapFromGlobal(QCursor::pos());
    TRawEvent Raw;
    Raw.Pos = {Local.x(), Local.y()};
    Raw.Modifiers = ModifiersOf(QGuiApplication::keyboardModifiers());
    FHost.WindowInput(Raw);
}

TRawEvent TQtFormWindow::KeyEvent(QKeyEvent* Event, TRawEventKind Kind) const
{
    TRawEvent Raw;
    Raw.Kind = Kind;
    Raw.Key = VirtualKeyOf(Event->key(), Event->nativeScanCode());
    Raw.Text = Event->text().toStdString();
    Raw.Repeat = Event->isAutoRepeat();
    Raw.Time = static_cast<int64_t>(Event->timestamp());
    Raw.Modifiers = ModifiersOf(Event->modifiers());
    return Raw;
}

bool TQtFormWindow::SendHeldRelease()
{
    if (!FHeldRelease)
        return true;
    // The release may end the form, and its window with it.
    const QPointer<TQtFormWindow> Alive(this);
    FHost.WindowInput(*std::exchange(FHeldRelease, std::nullopt));
    return !Alive.isNull();
}

void TQtFormWindow::keyPressEvent(QKeyEvent* Event)
{
    const TRawEvent Raw = KeyEvent(Event, TRawEventKind::KeyDown);
    if (FHeldRelease && FHeldRelease->Key == Raw.Key && FHeldRelease->Time == Raw.Time)
        FHeldRelease.reset();
    if (SendHeldRelease() && Raw.Key)
        FHost.WindowInput(Raw);
}

void TQtFormWindow::keyReleaseEvent(QKeyEvent* Event)
{
    // Qt flags the release and press pairs of a held key that it recognises;
    // only the presses stand for what the keyboard does.
    const TRawEvent Raw = KeyEvent(Event, TRawEventKind::KeyUp);
    if (Event->isAutoRepeat() || !Raw.Key)
        return;
    if (!SendHeldRelease())
        return;
    FHeldRelease = Raw;
    QTimer::singleShot(0, this, [this] { SendHeldRelease(); });
}

void TQtFormWindow::closeEvent(QCloseEvent* Event)
{
    // The form decides: it asks OnCloseQuery and hides itself or ends the program.
    Event->ignore();
    FHost.WindowCloseRequested();
}

void TQtFormWindow::moveEvent(QMoveEvent*)
{
    // Where the desktop keeps window positions to itself (native Wayland),
    // pos() is made up: the form keeps the place it was given.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        FHost.WindowMoved({pos().x(), pos().y()});
}

void TQtFormWindow::resizeEvent(QResizeEvent*)
{
    FHost.WindowResized(width(), height());
}

void TQtFormWindow::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange)
        FHost.WindowActivated(isActiveWindow());
    else if (Event->type() == QEvent::PaletteChange)
        FHost.WindowPaletteChanged();
}

bool TQtFormWindow::focusNextPrevChild(bool)
{
    // Tab belongs to the form's own controls.
    return false;
}
