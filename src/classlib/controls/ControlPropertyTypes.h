#pragma once

#include "classlib/streaming/OrdinalType.h"

// How the control enumerations are named in a component stream.
const TOrdinalType& AlignmentType();
const TOrdinalType& BevelCutType();
const TOrdinalType& BorderStyleType();
const TOrdinalType& CursorType();
const TOrdinalType& DragModeType();
const TOrdinalType& TextLayoutType();
