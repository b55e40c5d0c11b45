/*
 * Routes the window's painting to Paint, which draws nothing until overridden.
 */
#include "classlib/controls/CustomControl.h"

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow()
{
    Paint();
}
