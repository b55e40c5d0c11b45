/*
 * Keeps the last recorded mouse position in one variable.
 */
#include "classlib/system/CursorPos.h"

namespace {

TPoint Cursor;

}

TPoint GetCursorPos()
{
    return Cursor;
}

void SetCursorPos(TPoint Pos)
{
    Cursor = Pos;
}
