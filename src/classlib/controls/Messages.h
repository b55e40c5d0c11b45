#pragma once

#include "classlib/core/Types.h"

#include <cstdint>

// A message delivered to a control's WndProc. Result carries the answer back
// to the sender (Perform returns it).
struct TMessage {
    unsigned Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// Window messages. Mouse messages carry the TShiftState bits in WParam and
// the point in the receiver's client coordinates in LParam (PointToLParam);
// key messages the virtual key or character in WParam, and in LParam bit 30
// set for a key repeat.
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_CHAR = 0x0102;
inline constexpr unsigned WM_SYSKEYDOWN = 0x0104;
inline constexpr unsigned WM_SYSKEYUP = 0x0105;
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_RBUTTONUP = 0x0205;
inline constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
inline constexpr unsigned WM_MBUTTONDOWN = 0x0207;
inline constexpr unsigned WM_MBUTTONUP = 0x0208;
inline constexpr unsigned WM_MBUTTONDBLCLK = 0x0209;
inline constexpr unsigned WM_GETDLGCODE = 0x0087;

// Answers to WM_GETDLGCODE: the keys a control handles itself instead of
// leaving them to the form's dialog navigation and accelerators.
inline constexpr intptr_t DLGC_WANTARROWS = 0x0001;
inline constexpr intptr_t DLGC_WANTTAB = 0x0002;
inline constexpr intptr_t DLGC_WANTALLKEYS = 0x0004;
inline constexpr intptr_t DLGC_WANTCHARS = 0x0080;

// Component messages.
inline constexpr unsigned CM_BASE = 0xB000;
inline constexpr unsigned CM_DIALOGKEY = 0xB005;          // WParam: virtual key of a navigation key; LParam: KeyRepeatBit for a held key
inline constexpr unsigned CM_DIALOGCHAR = 0xB006;         // WParam: accelerator character's code point
inline constexpr unsigned CM_PARENTFONTCHANGED = 0xB008;
inline constexpr unsigned CM_PARENTCOLORCHANGED = 0xB009;
inline constexpr unsigned CM_VISIBLECHANGED = 0xB00B;
inline constexpr unsigned CM_ENABLEDCHANGED = 0xB00C;
inline constexpr unsigned CM_COLORCHANGED = 0xB00D;
inline constexpr unsigned CM_FONTCHANGED = 0xB00E;
inline constexpr unsigned CM_CURSORCHANGED = 0xB00F;
inline constexpr unsigned CM_TEXTCHANGED = 0xB012;
inline constexpr unsigned CM_MOUSEENTER = 0xB013;         // WParam: the TShiftState bits held, LParam: the control the notice is about
inline constexpr unsigned CM_MOUSELEAVE = 0xB014;
inline constexpr unsigned CM_BUTTONPRESSED = 0xB018;      // WParam: group index, LParam: sender
inline constexpr unsigned CM_SHOWHINTCHANGED = 0xB022;
inline constexpr unsigned CM_PARENTSHOWHINTCHANGED = 0xB023;
inline constexpr unsigned CM_SYSCOLORCHANGE = 0xB024;

inline intptr_t PointToLParam(TPoint P)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(P.Y)) << 16) |
                                 static_cast<uint16_t>(P.X));
}

inline TPoint LParamToPoint(intptr_t LParam)
{
    return {static_cast<int16_t>(LParam & 0xFFFF), static_cast<int16_t>((LParam >> 16) & 0xFFFF)};
}

inline constexpr intptr_t KeyRepeatBit = intptr_t(1) << 30;
