/*
 * Converts between device and logical pixels: screen places by the system DPI, read afresh on each
 * call, client places by the scale the caller passes.
 */
#include "classlib/windows/Win32Scale.h"

#include "classlib/graphics/PixelSurface.h"
#include "classlib/windows/Win32Api.h"

#include <cmath>

namespace {

TPixelScale ScreenScale()
{
    return {ScaleOfDpi(GetDpiForSystem())};
}

int LogicalCoordinate(int Device, double Scale)
{
    // Flooring, unlike truncation, keeps pixels left of the origin negative: at 1.5, -1 gives -1,
    // not 0.
    return static_cast<int>(std::floor(Device / Scale));
}

}

double ScaleOfDpi(unsigned Dpi)
{
    return Dpi ? Dpi / static_cast<double>(USER_DEFAULT_SCREEN_DPI) : 1.0;
}

TPoint LogicalScreenPoint(int X, int Y)
{
    const TPixelScale Scale = ScreenScale();
    return {Scale.Logical(X), Scale.Logical(Y)};
}

TPoint DeviceScreenPoint(TPoint P)
{
    return ScreenScale().Point(P);
}

TRect LogicalScreenRect(const TRect& Device)
{
    // Converting corners rather than sizes lets rectangles that share an edge still share it.
    const TPoint TopLeft = LogicalScreenPoint(Device.Left, Device.Top);
    const TPoint BottomRight = LogicalScreenPoint(Device.Right, Device.Bottom);
    return {TopLeft.X, TopLeft.Y, BottomRight.X, BottomRight.Y};
}

TPoint LogicalClientPoint(int X, int Y, double Scale)
{
    return {LogicalCoordinate(X, Scale), LogicalCoordinate(Y, Scale)};
}
