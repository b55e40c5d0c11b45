#pragma once

#include <string>

// The standard error box through MessageBoxA: error icon, one OK button,
// modal to the program's windows, centred on the screen, titled Title (the
// executable's name when Title is empty).
void Win32ShowErrorBox(const std::string& Title, const std::string& Text);
