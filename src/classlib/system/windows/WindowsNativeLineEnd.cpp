/*
 * Defines the line end as carriage return plus line feed.
 */
#include "classlib/system/NativeLineEnd.h"

const std::string_view NativeLineEnd = "\r\n";
