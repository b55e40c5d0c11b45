/*
 * Checks the case-insensitive comparisons at three levels: whole names, single code points and
 * prefixes. The shared table of pairs drives the first, so SameText, CompareText and CaselessKey
 * must agree on what counts as the same name. The other two use their own tables, since they
 * return a code point and a byte length.
 */
#include "classlib/core/CaseFolding.h"
#include "classlib/core/CaselessPairs.h"
#include "classlib/core/TextUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(TextUtils, NamesMatchRegardlessOfCaseForEveryLetter)
{
    for (const TCaselessPair& Pair : CaselessPairs) {
        SCOPED_TRACE(std::string(Pair.A) + " / " + Pair.B);
        EXPECT_EQ(SameText(Pair.A, Pair.B), Pair.Same);
        // Both orders are tried because the two spellings can differ in byte length, as with the
        // Kelvin sign and "k".
        EXPECT_EQ(SameText(Pair.B, Pair.A), Pair.Same);
        EXPECT_EQ(CompareText(Pair.A, Pair.B) == 0, Pair.Same);
        // Swapping the arguments must give the exact negative, not merely the opposite sign.
        EXPECT_EQ(CompareText(Pair.A, Pair.B), -CompareText(Pair.B, Pair.A));
        EXPECT_EQ(CaselessKey(Pair.A) == CaselessKey(Pair.B), Pair.Same);
    }
}

// Each kind of run in the table: single code points, blocks that fold by one
// distance, and alternating capital and small letters; the code points just
// outside them fold to themselves.
TEST(TextUtils, CodePointsFoldByUnicodesSimpleFolding)
{
    const struct {
        char32_t Code;
        char32_t Folded;
    } Cases[] = {
        {U'A', U'a'}, {U'z', U'z'}, {U'@', U'@'}, {U'[', U'['},
        {0xB5, 0x3BC},   // micro sign, Greek mu
        {0xC0, 0xE0}, {0xD6, 0xF6}, {0xD7, 0xD7}, {0xD8, 0xF8}, {0xDE, 0xFE}, {0xDF, 0xDF},
        {0x100, 0x101}, {0x101, 0x101}, {0x12E, 0x12F}, {0x130, 0x130}, {0x131, 0x131},
        {0x178, 0xFF}, {0x17F, U's'},
        {0x3A3, 0x3C3}, {0x3C2, 0x3C3}, {0x3A2, 0x3A2},
        {0x410, 0x430}, {0x42F, 0x44F}, {0x400, 0x450},
        {0x13F8, 0x13F0}, // Cherokee folds to its capitals
        {0x1E9E, 0xDF}, {0x212A, U'k'}, {0x2126, 0x3C9},
        {0xFF21, 0xFF41}, {0x10400, 0x10428}, {0x1E921, 0x1E943}, {0x1E922, 0x1E922}, {0x1E943, 0x1E943},
        {0x10FFFF, 0x10FFFF},
    };
    for (const auto& Case : Cases) {
        // The cast makes the trace print the code as a number.
        SCOPED_TRACE(static_cast<unsigned>(Case.Code));
        EXPECT_EQ(FoldCodePoint(Case.Code), Case.Folded);
    }
}

TEST(TextUtils, APrefixMayTakeOtherByteCountsThanTheName)
{
    // Length counts the bytes matched in Text, not those in Name. The Kelvin sign takes three
    // bytes, so "elvin" after it makes 8, while plain "kelvin" gives 6 against the longer name. An
    // empty name matches with length 0, and npos means no match: half of a two-byte letter does
    // not match the whole letter, in either direction.
    const struct {
        std::string_view Text;
        std::string_view Name;
        size_t Length;
    } Cases[] = {
        {"Form1]", "FORM1", 5},
        {"\xE2\x84\xAA" "elvin]", "kelvin", 8},
        {"kelvin]", "\xE2\x84\xAA" "ELVIN", 6},
        {"\xC3\x84rger", "\xC3\xA4rger x", std::string_view::npos},
        {"\xC3\x84", "", 0},
        {"\xC3", "\xC3\x84", std::string_view::npos},
        {"\xC3\x84", "\xC3", std::string_view::npos},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Text) + " / " + std::string(Case.Name));
        EXPECT_EQ(SameTextPrefix(Case.Text, Case.Name), Case.Length);
    }
}
