#pragma once

// Free of Qt headers: the control layer reaches its default desktop here.

class TDesktop;

// The desktop on Qt: real windows, Qt's event loop and timers, QMenu,
// QToolTip, QMessageBox and QDesktopServices. Made on first use.
TDesktop& QtDesktop();
