#pragma once

#include <string_view>

// True when CharCode is the accelerator of Caption: the character after its
// '&' marker ("&&" stands for a literal '&' and marks nothing), compared
// without regard to case. A marker at the very end marks nothing.
bool IsAccel(int CharCode, std::string_view Caption);
