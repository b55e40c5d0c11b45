#pragma once

#include <string>
#include <string_view>

// Text for one line of a message that names what a user typed or a file is
// called, which may hold anything: control characters become escapes (\n,
// \t, \r, \x1b), so that the line stays one line, shows what was there and
// cannot drive the terminal. Everything else stays. In UTF-8 text, the C1
// controls and the line and paragraph separators become \u escapes as well,
// and bytes that are not UTF-8 become \xHH; text in a code page (Utf8 false)
// keeps every byte from 0x80 up.
std::string EscapeControls(std::string_view Text, bool Utf8 = true);
