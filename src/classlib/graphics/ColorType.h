#pragma once

#include "classlib/streaming/OrdinalType.h"

// Colour properties in a component stream: by identifier when the colour has
// one (clBtnFace), else as a number (system colours negative).
const TOrdinalType& ColorType();
