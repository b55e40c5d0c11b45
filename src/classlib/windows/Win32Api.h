#pragma once

// The Windows API for the adapter's sources. Include it after every header of
// the class library: its macros (message numbers, VK_ names, A/W function
// names) would otherwise rewrite the library's own names.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
