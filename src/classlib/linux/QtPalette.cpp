#include "classlib/linux/QtPalette.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct TRoleOfPalette {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

TRoleOfPalette PaletteRole(TDesktopRole Role)
{
    switch (Role) {
    case TDesktopRole::Window: return {QPalette::Active, QPalette::Window};
    case TDesktopRole::WindowText: return {QPalette::Active, QPalette::WindowText};
    case TDesktopRole::Base: return {QPalette::Active, QPalette::Base};
    case TDesktopRole::Text: return {QPalette::Active, QPalette::Text};
    case TDesktopRole::Button: return {QPalette::Active, QPalette::Button};
    case TDesktopRole::ButtonText: return {QPalette::Active, QPalette::ButtonText};
    case TDesktopRole::Light: return {QPalette::Active, QPalette::Light};
    case TDesktopRole::Midlight: return {QPalette::Active, QPalette::Midlight};
    case TDesktopRole::Dark: return {QPalette::Active, QPalette::Dark};
    case TDesktopRole::Shadow: return {QPalette::Active, QPalette::Shadow};
    case TDesktopRole::Highlight: return {QPalette::Active, QPalette::Highlight};
    case TDesktopRole::HighlightedText: return {QPalette::Active, QPalette::HighlightedText};
    case TDesktopRole::ToolTipBase: return {QPalette::Active, QPalette::ToolTipBase};
    case TDesktopRole::ToolTipText: return {QPalette::Active, QPalette::ToolTipText};
    case TDesktopRole::DisabledText: return {QPalette::Disabled, QPalette::Text};
    case TDesktopRole::None: break;
    }
    return {QPalette::Active, QPalette::NoRole};
}

}

bool TQtPalette::RoleColor(TDesktopRole Role, TColor& Color) const
{
    const TRoleOfPalette Entry = PaletteRole(Role);
    if (Entry.Role == QPalette::NoRole)
        return false;
    const QColor C = QGuiApplication::palette().color(Entry.Group, Entry.Role);
    Color = static_cast<uint32_t>(C.red()) | static_cast<uint32_t>(C.green()) << 8 | static_cast<uint32_t>(C.blue()) << 16;
    return true;
}
