/*
 * Resolves system colours to explicit ones and converts colours to and from text. Two constant
 * tables carry the data: one pairs values with identifiers and is searched in both directions, the
 * other is indexed by system colour number. The string functions try the identifier table first
 * and fall back to a number, so named colours, system ones included, stay symbolic in text and are
 * not resolved to their current RGB value.
 */
#include "classlib/graphics/Color.h"

#include "classlib/core/Convert.h"
#include "classlib/core/TextUtils.h"
#include "classlib/graphics/DesktopPalette.h"

#include <array>
#include <cstdio>

namespace {

struct TColorIdent {
    TColor Value;
    const char* Ident;
};

// Searched from the front. A colour without an entry, such as clDefault, has no identifier and is
// written as a number: "$20000000".
constexpr std::array<TColorIdent, 42> ColorIdents{{
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"}, {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"}, {clNone, "clNone"},
}};

// One row per system colour index: the classic default (0x00BBGGRR) and the
// desktop role that stands for it, if any.
struct TSystemColor {
    TColor Classic;
    TDesktopRole Role;
};

// The position of a row is its index, so the order must follow the cl constants: clBtnFace is
// clSystemColor | 15 and takes row 15, counted from 0. Too few rows would still compile, the rest
// being filled with zeros.
constexpr std::array<TSystemColor, 25> SystemColors{{
    {0x00C0C0C0, TDesktopRole::None},            // clScrollBar
    {0x00808000, TDesktopRole::None},            // clBackground
    {0x00800000, TDesktopRole::None},            // clActiveCaption
    {0x00808080, TDesktopRole::None},            // clInactiveCaption
    {0x00C0C0C0, TDesktopRole::Window},          // clMenu
    {0x00FFFFFF, TDesktopRole::Base},            // clWindow
    {0x00000000, TDesktopRole::None},            // clWindowFrame
    {0x00000000, TDesktopRole::WindowText},      // clMenuText
    {0x00000000, TDesktopRole::Text},            // clWindowText
    {0x00FFFFFF, TDesktopRole::None},            // clCaptionText
    {0x00C0C0C0, TDesktopRole::None},            // clActiveBorder
    {0x00C0C0C0, TDesktopRole::None},            // clInactiveBorder
    {0x00808080, TDesktopRole::None},            // clAppWorkSpace
    {0x00800000, TDesktopRole::Highlight},       // clHighlight
    {0x00FFFFFF, TDesktopRole::HighlightedText}, // clHighlightText
    {0x00C0C0C0, TDesktopRole::Button},          // clBtnFace
    {0x00808080, TDesktopRole::Dark},            // clBtnShadow
    {0x00808080, TDesktopRole::DisabledText},    // clGrayText
    {0x00000000, TDesktopRole::ButtonText},      // clBtnText
    {0x00C0C0C0, TDesktopRole::None},            // clInactiveCaptionText
    {0x00FFFFFF, TDesktopRole::Light},           // clBtnHighlight
    {0x00000000, TDesktopRole::Shadow},          // cl3DDkShadow
    {0x00C0C0C0, TDesktopRole::Midlight},        // cl3DLight
    {0x00000000, TDesktopRole::ToolTipText},     // clInfoText
    {0x00E1FFFF, TDesktopRole::ToolTipBase},     // clInfoBk
}};

}

TColor ColorToRGB(TColor Color)
{
    // The first test keeps the unsigned subtraction from wrapping for explicit colours and clNone.
    // 0x8000000F gives index 15; 0x80000019 gives 25, one past the table, and comes back
    // unchanged.
    if (Color < clSystemColor || Color - clSystemColor >= SystemColors.size())
        return Color;
    const TSystemColor& Entry = SystemColors[Color - clSystemColor];
    TColor Desktop = 0;
    // The palette is asked only for rows with a role; when it reports no colour, the classic value
    // below is used.
    if (Entry.Role != TDesktopRole::None && DesktopPalette().RoleColor(Entry.Role, Desktop))
        return Desktop;
    return Entry.Classic;
}

// Compares the value as given, without resolving it: 0x00C0C0C0 is "clSilver" even where clBtnFace
// has that colour. Ident is left untouched when nothing matches.
bool ColorToIdent(TColor Color, std::string& Ident)
{
    for (const TColorIdent& Entry : ColorIdents) {
        if (Entry.Value == Color) {
            Ident = Entry.Ident;
            return true;
        }
    }
    return false;
}

// Color is written only on a match, so a caller that ignores the result must set it beforehand.
bool IdentToColor(std::string_view Ident, TColor& Color)
{
    for (const TColorIdent& Entry : ColorIdents) {
        if (SameText(Ident, Entry.Ident)) {
            Color = Entry.Value;
            return true;
        }
    }
    return false;
}

std::string ColorToString(TColor Color)
{
    std::string Ident;
    if (ColorToIdent(Color, Ident))
        return Ident;
    // Exactly fits "$", eight digits and the terminating zero.
    char Text[10];
    std::snprintf(Text, sizeof Text, "$%08X", Color);
    return Text;
}

TColor StringToColor(std::string_view Text)
{
    TColor Color = 0;
    if (IdentToColor(Text, Color))
        return Color;
    // The cast maps a negative number to the upper half of the unsigned range: -2147483633 becomes
    // 0x8000000F, which is clBtnFace.
    return static_cast<TColor>(StrToInt(Text));
}
