#pragma once

#include <cstdint>

// Unicode's simple case folding of one code point: the code point that all
// case forms of a letter share (mostly the small letter), or Code itself.
// One code point always folds to one, so "ß" stays apart from "ss", and no
// locale's own rule applies (the Turkish dotted capital I folds to itself).
uint32_t FoldCodePoint(uint32_t Code);
