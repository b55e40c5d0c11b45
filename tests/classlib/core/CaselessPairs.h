#pragma once

// Pairs of names and whether they are the same name regardless of case, for
// every lookup that ignores case. The folding is Unicode's simple one: a
// letter folds to one letter, so "ß" stays apart from "SS", and no locale's
// own rule (the Turkish dotted capital I) applies. Bytes that are not UTF-8
// compare as they are.
struct TCaselessPair {
    const char* A;
    const char* B;
    bool Same;
};

inline constexpr TCaselessPair CaselessPairs[] = {
    {"Form1Left", "FORM1LEFT", true},
    {"\xC3\x84rger", "\xC3\xA4rger", true},                                                          // Ärger, ärger
    {"\xC3\x89" "COLE", "\xC3\xA9" "cole", true},                                                    // ÉCOLE, école
    {"\xCE\xA3\xCE\x8A\xCE\xA3\xCE\xA5\xCE\xA6\xCE\x9F\xCE\xA3",                                     // ΣΊΣΥΦΟΣ
     "\xCF\x83\xCE\xAF\xCF\x83\xCF\x85\xCF\x86\xCE\xBF\xCF\x82", true},                              // σίσυφος
    {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\xBF\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2", true}, // Привет, пРИВЕТ
    {"STRA\xE1\xBA\x9E" "E", "stra\xC3\x9F" "e", true},                                              // STRAẞE, straße
    {"\xE2\x84\xAA" "elvin", "kELVIN", true},                                                        // Kelvin sign
    {"\xC5\xBF" "ection", "Section", true},                                                          // long s
    {"Stra\xC3\x9F" "e", "STRASSE", false},
    {"I", "\xC4\xB1", false},                                                                        // I, dotless ı
    {"\xC4\xB0", "i", false},                                                                        // İ, i
    {"\xC3\x84rger", "Arger", false},
    {"\xC3\xA9" "cole", "e\xCC\x81" "cole", false},                                                  // no normalisation
    {"Left", "Lefts", false},
    {"Left", "Loft", false},
    {"\xC4x", "\xC4X", true},
    {"\xC4x", "\xE4x", false},
};
