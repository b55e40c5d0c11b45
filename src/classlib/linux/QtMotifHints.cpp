#include "classlib/linux/QtMotifHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

enum : uint32_t {
    HintFunctions = 1 << 0,
    HintDecorations = 1 << 1,
};

enum : uint32_t {
    FuncResize = 1 << 1,
    FuncMove = 1 << 2,
    FuncMinimize = 1 << 3,
    FuncMaximize = 1 << 4,
    FuncClose = 1 << 5,
};

enum : uint32_t {
    DecorBorder = 1 << 1,
    DecorResizeHandle = 1 << 2,
    DecorTitle = 1 << 3,
    DecorMenu = 1 << 4,
    DecorMinimize = 1 << 5,
    DecorMaximize = 1 << 6,
};

}

// The same choice of buttons as the window flags make: the minimise box
// wherever a dialog's frame does not forbid it, the maximise box only on a
// frame that can be resized.
TMotifHints MotifHintsFor(TFormBorderStyle Style, TBorderIcons Icons)
{
    const bool Sizeable = Style == bsSizeable || Style == bsSizeToolWin;
    TMotifHints Hints;
    Hints.Functions = FuncMove;
    if (Style != bsNone)
        Hints.Decorations = DecorBorder | DecorTitle;
    if (Sizeable) {
        Hints.Functions |= FuncResize;
        Hints.Decorations |= DecorResizeHandle;
    }
    if (Icons.Contains(biSystemMenu)) {
        Hints.Functions |= FuncClose;
        if (Style != bsNone)
            Hints.Decorations |= DecorMenu;
    }
    if (Icons.Contains(biMinimize) && Style != bsDialog) {
        Hints.Functions |= FuncMinimize;
        if (Style != bsNone)
            Hints.Decorations |= DecorMinimize;
    }
    if (Icons.Contains(biMaximize) && Sizeable) {
        Hints.Functions |= FuncMaximize;
        Hints.Decorations |= DecorMaximize;
    }
    return Hints;
}

void ApplyMotifHints([[maybe_unused]] QWidget& Window, [[maybe_unused]] const TMotifHints& Hints)
{
#if QT_CONFIG(xcb)
    // Qt's off-screen platform offers the X11 interface too, without a connection.
    const auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!X11 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t* Connection = X11->connection();
    static const char Name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* Atom =
        xcb_intern_atom_reply(Connection, xcb_intern_atom(Connection, 0, std::strlen(Name), Name), nullptr);
    if (!Atom)
        return;
    const uint32_t Property[5] = {HintFunctions | HintDecorations, Hints.Functions, Hints.Decorations, 0, 0};
    xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(Window.winId()), Atom->atom,
        Atom->atom, 32, 5, Property);
    std::free(Atom);
    xcb_flush(Connection);
#endif
}
