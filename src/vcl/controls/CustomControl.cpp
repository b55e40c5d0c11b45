/*
 * Routes the painting of the window to Paint, which draws nothing here.
 */
#include "vcl/controls/CustomControl.h"

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow()
{
    Paint();
}
