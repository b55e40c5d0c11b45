#pragma once

#include "classlib/core/EnumSet.h"
#include "classlib/core/Persistent.h"

#include <cstdint>
#include <functional>

using WORD = uint16_t;

// Keys and mouse buttons held during an event; bit 6 marks the second press
// of a double click.
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TEnumSet<TShiftStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// What a control class does with the mouse and its children.
enum TControlStyleFlag {
    csAcceptsControls, // may hold child controls
    csCaptureMouse,    // takes the mouse capture while the left button is held on it
    csClickEvents,     // a left press and release inside gives Click
    csDoubleClicks,    // a fast second press is a double click
    csOpaque,          // paints every pixel of its area
    csNoStdEvents      // mouse messages raise no OnMouseDown, OnMouseMove, OnMouseUp
};
using TControlStyle = TEnumSet<TControlStyleFlag>;

// Mouse cursor shapes; the values are the class library's.
using TCursor = int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

enum TDragMode { dmManual, dmAutomatic };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
// Where a button's glyph stands relative to its caption.
enum TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
// Frames of forms; panels take bsNone or bsSingle.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
// The buttons of a form's frame.
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize };
using TBorderIcons = TEnumSet<TBorderIcon>;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// Calls an event through a copy, so that a handler that frees the object
// owning the event does not destroy the function while it runs.
template <class TEvent, class... TArgs>
void FireEvent(const TEvent& Event, TArgs&&... Args)
{
    if (!Event)
        return;
    const TEvent Handler = Event;
    Handler(std::forward<TArgs>(Args)...);
}

// Holds a flag set for the life of a scope, on every path out of it.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};
