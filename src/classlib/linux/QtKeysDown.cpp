#include "classlib/linux/QtKeysDown.h"

#include "classlib/linux/QtKeyMap.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

// Xlib's headers define names such as None and KeyPress: they come last.
#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#include <xcb/xcb.h>
#endif

std::bitset<256> KeysDownOnDesktop()
{
#if QT_CONFIG(xcb)
    const auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!X11 || !X11->connection() || !X11->display())
        return {};
    xcb_connection_t* Connection = X11->connection();
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> Reply(
        xcb_query_keymap_reply(Connection, xcb_query_keymap(Connection), nullptr), &std::free);
    if (!Reply)
        return {};
    Display* Server = X11->display();
    return VirtualKeysDown(std::span<const uint8_t, 32>(Reply->keys), [Server](uint32_t Code, int Level) {
        return static_cast<uint32_t>(XkbKeycodeToKeysym(Server, static_cast<KeyCode>(Code), 0, Level));
    });
#else
    return {};
#endif
}
