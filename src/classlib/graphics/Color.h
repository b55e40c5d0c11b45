#pragma once

#include "classlib/graphics/ColorValues.h"

#include <string>
#include <string_view>

// A system colour, 0x80000000 plus an index of the system colour table,
// becomes the current colour of its index: the installed desktop palette's
// where it has a matching role, else the classic default. Any other value,
// an unknown index or another top byte, is returned unchanged.
TColor ColorToRGB(TColor Color);

// The identifier of one of the 42 named colours ("clBtnFace").
bool ColorToIdent(TColor Color, std::string& Ident);
// The named colour, the identifier compared without regard to case.
bool IdentToColor(std::string_view Ident, TColor& Color);
// The identifier, else "$" and eight uppercase hexadecimal digits.
std::string ColorToString(TColor Color);
// An identifier, else a number by the integer rule; raises EConvertError for
// any other text.
TColor StringToColor(std::string_view Text);
