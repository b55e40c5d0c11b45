#pragma once

#include "classlib/core/Types.h"

// The program follows each monitor's scale, so Windows gives it every place
// and size in device pixels; the class library works in logical ones.
// Places on the screen go by the primary monitor's scale, so that windows,
// work areas, menus and the cursor share one plane; what lies inside a
// window's client area goes by that window's own scale.

// Device pixels per logical pixel of a window at Dpi dots per inch.
double ScaleOfDpi(unsigned Dpi);

// A place on the screen in logical pixels, from device pixels and back.
TPoint LogicalScreenPoint(int X, int Y);
TPoint DeviceScreenPoint(TPoint P);
TRect LogicalScreenRect(const TRect& Device);

// The logical pixel of a client area at Scale that the device pixel
// (X, Y) lies in.
TPoint LogicalClientPoint(int X, int Y, double Scale);
