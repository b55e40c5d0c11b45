#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Comparison of names without regard to case, for every letter: UTF-8 text
// is compared by the simple case folding of its code points (FoldCodePoint),
// so "Ärger" and "ärger" are the same name, whatever the locale. Bytes that
// are not UTF-8 compare as they are. Texts are not normalised: a letter with
// a combining accent differs from the same letter precomposed.
bool SameText(std::string_view A, std::string_view B);

// Orders texts as SameText matches them: negative, zero or positive.
int CompareText(std::string_view A, std::string_view B);

// A key that two texts share exactly when SameText matches them, for
// filing names in hash tables.
std::string CaselessKey(std::string_view Text);

// The byte length of the start of Text that is Name by SameText, or npos.
// The lengths may differ: the Kelvin sign takes three bytes, "k" one.
size_t SameTextPrefix(std::string_view Text, std::string_view Name);

// ASCII letters in upper case; other bytes stay.
std::string UpperCase(std::string_view Text);
