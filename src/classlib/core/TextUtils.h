#pragma once

#include <string>
#include <string_view>

// Case-insensitive comparison of identifiers (component names, item names).
// Letters outside ASCII compare by their bytes.
bool SameText(std::string_view A, std::string_view B);

std::string UpperCase(std::string_view Text);
