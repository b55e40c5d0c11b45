/*
 * Pins how INI text is read and edited in place. Tables of small documents go through
 * TIniDocument, and many cases are repeated through TIniSectionIndex, which has to agree with it.
 * Write tables compare the whole text, so a changed byte outside the edited line fails as surely
 * as a wrong value. The index holds its edits apart until WriteBack puts them into the document,
 * so its tests make that call before comparing texts. Entries that cannot be stored throw
 * EIniFileException.
 */
#include "classlib/core/CaselessPairs.h"
#include "classlib/system/IniDocument.h"
#include "classlib/system/IniFileException.h"
#include "classlib/system/NativeLineEnd.h"
#include "classlib/system/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Given as the default of reads, so that an absent entry can be told from an empty one: "K=" reads
// as "", not as this text.
constexpr const char* Missing = "<missing>";

struct TReadCase {
    const char* Text;
    const char* Section;
    const char* Ident;
    const char* Expected;
};

// The document and an index of the section read the same.
void ExpectRead(const TReadCase& Case)
{
    const TIniDocument Document(Case.Text);
    EXPECT_EQ(Document.ReadString(Case.Section, Case.Ident, Missing), Case.Expected)
        << Case.Text << " -> [" << Case.Section << "] " << Case.Ident;
    EXPECT_EQ(TIniSectionIndex(Document, Case.Section).ReadString(Case.Ident, Missing), Case.Expected)
        << "index: " << Case.Text << " -> [" << Case.Section << "] " << Case.Ident;
}

// One write and the exact text it must leave. The refusal test leaves After empty and compares
// with Before instead.
struct TWriteCase {
    const char* Before;
    const char* Section;
    const char* Ident;
    const char* Value;
    const char* After;
};

}

TEST(IniDocument, ReadsEntriesByTheLayoutRules)
{
    // Blanks come off first, then one matching pair of quotes: "a" "b" becomes a" "b, while "x'
    // and a lone " stay as they are. The first section and the first entry of a name win, so
    // K=later in a second [S] stays unseen. CR, LF and CR LF all end a line, even mixed in one
    // file.
    const TReadCase Cases[] = {
        {"[Form\\Form1]\nLeft=10\nTop=20\n", "Form\\Form1", "Top", "20"},
        {"[Form\\Form1]\nLeft=10\n", "FORM\\form1", "LEFT", "10"},
        {"[ S ]\n  Key =  value  \n", "S", "Key", "value"},
        {"[S]\n\tKey\t=\tvalue\t\n", " S ", " Key ", "value"},
        {"[S]\nK=\"a b\"\n", "S", "K", "a b"},
        {"[S]\nK=  'x'  \n", "S", "K", "x"},
        {"[S]\nK=\"x'\n", "S", "K", "\"x'"},
        {"[S]\nK=\"\n", "S", "K", "\""},
        {"[S]\nK=\"\"\n", "S", "K", ""},
        {"[S]\nK=\"a\" \"b\"\n", "S", "K", "a\" \"b"},
        {"[S]\nK=a=b\n", "S", "K", "a=b"},
        {"[S]\nK=\n", "S", "K", ""},
        {"[S]\nK=first\nK=second\n", "S", "K", "first"},
        {"[S]\r\nK=v\r\n", "S", "K", "v"},
        {"\xEF\xBB\xBF[S]\nK=v", "S", "K", "v"},
        {"[S]\nK=v\r", "S", "K", "v"},
        {"[S]\rA=1\rK=v\r", "S", "K", "v"},
        {"[T]\rK=t\r[S]\rK=s", "S", "K", "s"},
        {"[S]\r\nA=1\rK=v\nB=2", "S", "B", "2"},
        {"[S]\r\rK=v", "S", "K", "v"},
        {"[a]b]\nK=v\n", "a]b", "K", "v"},
        {"  [S]  \nK=v\n", "S", "K", "v"},
        // A line that begins with "[" and holds no "]" is no section line.
        {"[S]\n[Five\nK=v\n", "S", "K", "v"},
        {"[S]\n[K=v\n", "S", "[K", "v"},
        {"[S]\nno equals sign\nK=v\n", "S", "K", "v"},
        {"K=top\n[S]\n", "S", "K", Missing},
        {"[S]\nA=1\n[T]\nK=t\n", "S", "K", Missing},
        {"[S]\nA=1\n[T]\n[S]\nK=later\n", "S", "K", Missing},
        {"[S]\nK=v\n", "T", "K", Missing},
        {"", "S", "K", Missing},
    };
    for (const TReadCase& Case : Cases)
        ExpectRead(Case);
}

// Sections are found by their "[" alone: one that stands anywhere but first on
// its line, blanks aside, opens none, and the line ends around it may mix.
// Hand-edited files carry notes or stray text after a section's "]": the
// name runs to the last "]" of the line and the rest is ignored.
TEST(IniDocument, TextAfterTheLastBracketOfASectionLineIsIgnored)
{
    // The last bracket decides even inside a note, so "[S] ; see [T]" does not answer to S. By the
    // same rule " [K] = v" is a section line: it opens K and leaves no entry [K] in S.
    const TReadCase Cases[] = {
        {"[Form\\Form1] ; moved by hand\nLeft=10\n", "Form\\Form1", "Left", "10"},
        {"[Four]junk\nK=v\n", "Four", "K", "v"},
        {"[S] ; note\nK=v\n", "S", "K", "v"},
        {"[S]x\nK=v\n", "S", "K", "v"},
        {"  [ S ]\t; note\r\nK=v\r\n", "S", "K", "v"},
        {"[S] ; see [T]\nK=v\n", "S] ; see [T", "K", "v"},
        {"[S] ; see [T]\nK=v\n", "S", "K", Missing},
        {"[S]x]\nK=v\n", "S]x", "K", "v"},
        {"[S]x]\nK=v\n", "S", "K", Missing},
        // A line with a note ends the section before it, as any section line does.
        {"[S]\nA=1\n[T] ; note\nK=t\n", "S", "K", Missing},
        {"[S]\nA=1\n[T] ; note\nK=t\n", "T", "K", "t"},
        {"[S]\n [K] = v\n", "S", "[K]", Missing},
        {"[S]\n[K]=v\nL=w\n", "K", "L", "w"},
    };
    for (const TReadCase& Case : Cases) {
        TIniDocument Document(Case.Text);
        EXPECT_EQ(Document.ReadString(Case.Section, Case.Ident, Missing), Case.Expected)
            << Case.Text << " -> [" << Case.Section << "] " << Case.Ident;
    }
}

TEST(IniDocument, WritingKeepsASectionLineWithTextAfterItsBracket)
{
    // The last case shows the name rule on writing: [S]x] is the section S]x, so a write to S
    // finds none and appends its own [S].
    const TWriteCase Cases[] = {
        {"[Form\\Form1] ; moved by hand\nLeft=5\n", "Form\\Form1", "Left", "10",
         "[Form\\Form1] ; moved by hand\nLeft=10\n"},
        {"[Form\\Form1] ; moved by hand\nLeft=5\n", "Form\\Form1", "Top", "7",
         "[Form\\Form1] ; moved by hand\nLeft=5\nTop=7\n"},
        {"[Four]junk\n[T]\n", "four", "K", "v", "[Four]junk\nK=v\n[T]\n"},
        {"[S]x]\n", "S", "K", "v", "[S]x]\n[S]\nK=v\n"},
    };
    for (const TWriteCase& Case : Cases) {
        // Files without a line end take LF here, whatever the platform's.
        TIniDocument Document(Case.Before, "\n");
        EXPECT_TRUE(Document.WriteString(Case.Section, Case.Ident, Case.Value)) << Case.Before;
        EXPECT_EQ(Document.Text(), Case.After) << Case.Before;
    }
    TIniDocument Deleted("[S] ; note\nK=1\nA=2\n");
    EXPECT_TRUE(Deleted.DeleteKey("S", "K"));
    EXPECT_EQ(Deleted.Text(), "[S] ; note\nA=2\n");
}

TEST(IniDocument, FindsSectionLinesByTheirBracketWhereverItStands)
{
    // The decoys put a bracket where it opens nothing: in a value (K=[S]), after other text (x
    // [S]) or without a closing one ([Sx). In "[ [S]" the name runs from the first bracket to the
    // last and loses its leading blank, so it is "[S" and not S.
    const TReadCase Cases[] = {
        {"[T]\nK=[S]\n[S]\nK=v\n", "S", "K", "v"},
        {"x [S]\nK=no\n[S]\nK=v\n", "S", "K", "v"},
        {"x=[S]\n \t[S]\nK=v\n", "S", "K", "v"},
        {" [S]\nK=v", "S", "K", "v"},
        {"\xEF\xBB\xBF\t[S]\nK=v", "S", "K", "v"},
        {"\n\n[S]\nK=v", "S", "K", "v"},
        {"[S\n[Sx\n[S]\nK=v", "S", "K", "v"},
        {"[ [S]\nK=v\n", "S", "K", Missing},
        {"[ [S]\nK=v\n", "[S", "K", "v"},
        {"[a][b]\nK=v\n", "a][b", "K", "v"},
        {"[T]\rK=t\r[S]\r\nK=s\n[U]\rK=u", "S", "K", "s"},
        {"[T]\rK=t\r[S]\r\nK=s\n[U]\rK=u", "U", "K", "u"},
        {"[T]\r\n\r[S]\n\r\nK=s\r", "S", "K", "s"},
        {"[S]\rA=[x\r [T] \rK=t\n", "S", "K", Missing},
        {"[S]\rA=[x\r [T] \rK=t\n", "T", "K", "t"},
        {"[S]\r[x\rK=v\n", "S", "K", "v"},
        {"[T]\nK=t\n[S]", "S", "K", Missing},
        {"[T]\nK=t\n[S", "S", "K", Missing},
        {"[", "S", "K", Missing},
    };
    for (const TReadCase& Case : Cases)
        ExpectRead(Case);
}

// An index finds the first entry of a name in file order, whichever way its
// letters are written and whatever other names stand around it.
TEST(IniDocument, ASectionIndexFindsTheFirstEntryOfEachName)
{
    // Many near-equal names: L_d999 holds 999 * 7 = 6993, and L_d1000 must not match L_d100. The
    // string has to outlive Cases, which points into it.
    std::string Long = "[S]\n";
    for (int I = 0; I < 1000; ++I)
        Long += "L_d" + std::to_string(I) + "=" + std::to_string(I * 7) + "\n";
    // Repeated names differ in case to check that file order, not spelling, picks the winner. An
    // entry with nothing before its equals sign has the empty name and is found by it.
    const TReadCase Cases[] = {
        {"[S]\nk=lower\nK=upper\n", "S", "K", "lower"},
        {"[S]\nL_ITEM1=a\nl_item1=b\n", "s", "L_Item1", "a"},
        {"[S]\n\xC3\x84rger=umlaut\nK=v\n", "S", "K", "v"},
        {"[S]\n\xC3\x84rger=umlaut\nK=v\n", "S", "\xC3\x84rger", "umlaut"},
        {"[S]\nK=v\n\xC3\x84rger=umlaut\n", "S", "\xC3\x84RGER", "umlaut"},
        {"[S]\n\xC3\x84=1\n\xC3\x84=2\n", "S", " \xC3\x84 ", "1"},
        {"[S]\n=empty name\n", "S", "", "empty name"},
        {"[S]\nA=1\n", "S", "B", Missing},
        {Long.c_str(), "S", "L_d999", "6993"},
        {Long.c_str(), "S", "l_D0", "0"},
        {Long.c_str(), "S", "L_d1000", Missing},
    };
    for (const TReadCase& Case : Cases)
        ExpectRead(Case);
}

TEST(IniDocument, SectionAndEntryNamesMatchRegardlessOfCaseForEveryLetter)
{
    // Pair.Same says whether A and B count as one name; where it is false, lookups and the write
    // must treat them as different names.
    for (const TCaselessPair& Pair : CaselessPairs) {
        SCOPED_TRACE(std::string(Pair.A) + " / " + Pair.B);
        const std::string Before = "[" + std::string(Pair.A) + "]\n" + Pair.A + "=v\n";
        TIniDocument Document(Before);
        EXPECT_EQ(Document.ReadString(Pair.B, "x", Missing), Missing);
        EXPECT_EQ(Document.ReadString(Pair.A, Pair.B, Missing), Pair.Same ? "v" : Missing);
        EXPECT_EQ(Document.ReadString(Pair.B, Pair.A, Missing), Pair.Same ? "v" : Missing);
        EXPECT_TRUE(Document.WriteString(Pair.B, Pair.B, "w"));
        const std::string Written = std::string(Pair.B) + "=w\n";
        // On a match the entry line takes the writer's spelling but the section line keeps its
        // own: [A], A=v becomes [A], B=w. Otherwise Before stays whole and a new section [B]
        // follows it.
        EXPECT_EQ(Document.Text(), Pair.Same ? "[" + std::string(Pair.A) + "]\n" + Written
                                             : Before + "[" + Pair.B + "]\n" + Written);
    }
}

TEST(IniDocument, ValuesAreCutAt2047CharactersNeverInsideASequence)
{
    const std::string Ascii(3000, 'x');
    EXPECT_EQ(TIniDocument::ValueAsRead(Ascii), std::string(2047, 'x'));
    EXPECT_EQ(TIniDocument::ValueAsRead(std::string(2047, 'y')), std::string(2047, 'y'));

    // Characters, not bytes: 2046 letters and a euro sign are 2047 characters.
    const std::string Euro = "\xE2\x82\xAC";
    // Here the b is character 2048 and goes. With one more letter in front, the euro sign itself
    // is over the limit and goes with all three bytes.
    EXPECT_EQ(TIniDocument::ValueAsRead(std::string(2046, 'a') + Euro + "b"), std::string(2046, 'a') + Euro);
    EXPECT_EQ(TIniDocument::ValueAsRead(std::string(2047, 'a') + Euro), std::string(2047, 'a'));
    std::string Euros;
    for (int I = 0; I < 2100; ++I)
        Euros += Euro;
    // 2047 characters of three bytes are 6141 bytes; a limit counted in bytes would stop at a
    // third of that.
    EXPECT_EQ(TIniDocument::ValueAsRead(Euros).size(), 2047 * Euro.size());

    // A byte that starts no whole sequence counts as one character.
    EXPECT_EQ(TIniDocument::ValueAsRead(std::string(3000, '\xFF')).size(), 2047u);
    // E2 82 begins a three-byte sequence that z does not complete, so E2 alone is character 2047
    // and the cut falls before 82.
    EXPECT_EQ(TIniDocument::ValueAsRead(std::string(2046, 'a') + "\xE2\x82" + "zz"), std::string(2046, 'a') + "\xE2");

    // Quotes come off before the cut.
    EXPECT_EQ(TIniDocument::ValueAsRead("\"" + Ascii + "\""), std::string(2047, 'x'));
}

TEST(IniDocument, WritesKeepEveryOtherByte)
{
    // A new entry goes after the last line of its section that is not blank, so the gap before [T]
    // stays. An existing entry has its whole line replaced, spelling and spacing included, but
    // keeps that line's own end: "Left = 5" becomes "left=10". New lines end as the file's first
    // line does. A lone CR at the end of a CR LF file gets its LF first; in an LF file it stays a
    // CR.
    const TWriteCase Cases[] = {
        {"", "S", "K", "v", "[S]\nK=v\n"},
        {"[S]\nA=1\nK=old\nB=2\n", "S", "K", "v", "[S]\nA=1\nK=v\nB=2\n"},
        {"[S]\n; note\nLeft = 5\n", "S", "left", "10", "[S]\n; note\nleft=10\n"},
        {"[S]\nA=1\n\n[T]\nB=2\n", "S", "K", "v", "[S]\nA=1\nK=v\n\n[T]\nB=2\n"},
        {"[S]\n\n[T]\n", "s", "K", "v", "[S]\nK=v\n\n[T]\n"},
        {"[T]\nB=2\n", "S", "K", "v", "[T]\nB=2\n[S]\nK=v\n"},
        {"[S]\nA=1", "S", "K", "v", "[S]\nA=1\nK=v\n"},
        {"[T]\nB=2", "S", "K", "v", "[T]\nB=2\n[S]\nK=v\n"},
        {"[S]", "S", "K", "v", "[S]\nK=v\n"},
        {"[S]\nA=1\r", "S", "K", "v", "[S]\nA=1\rK=v\n"},
        {"[S]\r\nA=1\r", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
        {"[S]\rA=1\r", "S", "K", "v", "[S]\rA=1\rK=v\r"},
        {"[S]\rA=1\r\r[T]\r", "S", "K", "v", "[S]\rA=1\rK=v\r\r[T]\r"},
        {"[T]\rB=2", "S", "K", "v", "[T]\rB=2\r[S]\rK=v\r"},
        {"[S]\rA=old\nB=2\r\n", "S", "A", "v", "[S]\rA=v\nB=2\r\n"},
        {"[S]\r\nA=1\r\n", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
        {"[T]\r\nB=2", "S", "K", "v", "[T]\r\nB=2\r\n[S]\r\nK=v\r\n"},
        {"[S]\r\nA=1\nB=2\r\n", "S", "K", "v", "[S]\r\nA=1\nB=2\r\nK=v\r\n"},
        {"\xEF\xBB\xBF[S]\nA=1\n", "S", "K", "v", "\xEF\xBB\xBF[S]\nA=1\nK=v\n"},
        {"\xEF\xBB\xBF", "S", "K", "v", "\xEF\xBB\xBF[S]\nK=v\n"},
        {"K=top\n", "S", "K", "v", "K=top\n[S]\nK=v\n"},
        {"[S]\nK=1\n[S]\nK=2\n", "S", "K", "v", "[S]\nK=v\n[S]\nK=2\n"},
        {"[S]\nK=v\n", "S", "K", "", "[S]\nK=\n"},
        {"[Form\\Form1]\nLeft=1\n", "Form\\Form1", "Top", "2", "[Form\\Form1]\nLeft=1\nTop=2\n"},
        // Names that look odd still read back.
        {"", "a]b", "K", "v", "[a]b]\nK=v\n"},
        {"", "[x", "K", "v", "[[x]\nK=v\n"},
        {"[S]\n[K=old\n", "S", "[K", "v", "[S]\n[K=v\n"},
        {"", "S", "[K", "", "[S]\n[K=\n"},
        {"", " S ", " K ", "v", "[ S ]\n K =v\n"},
        {"", "S", "K", "  padded  ", "[S]\nK=  padded  \n"},
    };
    for (const TWriteCase& Case : Cases) {
        // Files without a line end take LF here, whatever the platform's.
        TIniDocument Document(Case.Before, "\n");
        EXPECT_TRUE(Document.WriteString(Case.Section, Case.Ident, Case.Value)) << Case.Before;
        EXPECT_EQ(Document.Text(), Case.After) << Case.Before;
        // A fresh parse of the text must give the value as reading yields it: "  padded  " keeps
        // its blanks in the file and reads as padded.
        EXPECT_EQ(TIniDocument(Document.Text()).ReadString(Case.Section, Case.Ident, Missing),
            TIniDocument::ValueAsRead(Case.Value))
            << Case.Before;
    }
}

// A file that has a line end keeps it; one that has none yet takes the line
// end it was opened with, the platform's unless said, in the document and in
// an index of a section alike.
TEST(IniDocument, AFileWithoutLineEndsTakesTheGivenOneAndOthersKeepTheirs)
{
    struct TCase {
        const char* Before;
        const char* NewLineEnd;
        const char* After;
    };
    // A lone CR counts as a line end, so "[S]" with CR keeps to CR although opened with CR LF.
    const TCase Cases[] = {
        {"", "\r\n", "[S]\r\nK=v\r\n"},
        {"[S]", "\r\n", "[S]\r\nK=v\r\n"},
        {"[S]\r", "\r\n", "[S]\rK=v\r"},
        {"\xEF\xBB\xBF", "\r\n", "\xEF\xBB\xBF[S]\r\nK=v\r\n"},
        {"[S]\nA=1", "\r\n", "[S]\nA=1\nK=v\n"},
        {"[S]\nA=1\n", "\r\n", "[S]\nA=1\nK=v\n"},
        {"[S]\r\nA=1\r\n", "\n", "[S]\r\nA=1\r\nK=v\r\n"},
        {"[S]", "\n", "[S]\nK=v\n"},
    };
    for (const TCase& Case : Cases) {
        TIniDocument Document(Case.Before, Case.NewLineEnd);
        EXPECT_TRUE(Document.WriteString("S", "K", "v")) << Case.Before;
        EXPECT_EQ(Document.Text(), Case.After) << Case.Before;
        TIniDocument Indexed(Case.Before, Case.NewLineEnd);
        TIniSectionIndex Index(Indexed, "S");
        // The empty text and the lone byte order mark hold no [S], so there is no section to edit
        // through an index; the document's own write above covers them.
        if (!Index.Found())
            continue;
        EXPECT_TRUE(Index.WriteString("K", "v")) << Case.Before;
        Index.WriteBack(Indexed);
        EXPECT_EQ(Indexed.Text(), Case.After) << "index: " << Case.Before;
    }
    // No line end is given and the text has none, so both the one that closes [S] and the one
    // after K=v are the platform's.
    TIniDocument Native("[S]");
    Native.WriteString("S", "K", "v");
    EXPECT_EQ(Native.Text(), "[S]" + std::string(NativeLineEnd) + "K=v" + std::string(NativeLineEnd));
    // Bytes() is compared because the added line end must be encoded in two-byte units like the
    // rest, which Text(), being UTF-8, would not show.
    TIniDocument Utf16(EncodeText("\xEF\xBB\xBF", TTextEncoding::teUtf16LE), "\r\n");
    Utf16.WriteString("S", "K", "v");
    EXPECT_EQ(Utf16.Bytes(), EncodeText("\xEF\xBB\xBF[S]\r\nK=v\r\n", TTextEncoding::teUtf16LE));
}

TEST(IniDocument, WritingTheSameValueChangesNothing)
{
    // A write that finds the same line already there returns false; true stands for a changed
    // text.
    TIniDocument Document("[S]\r\nK=v\r\n");
    EXPECT_FALSE(Document.WriteString("S", "K", "v"));
    EXPECT_EQ(Document.Text(), "[S]\r\nK=v\r\n");
}

TEST(IniDocument, DeletingRemovesTheEntryLinesOfTheFirstSectionOnly)
{
    // K=1 and k=3 are one name and both go; if k=3 stayed, it would become the value of K on the
    // next read. K=5 stays in the text, yet reads miss it because they use the first [S].
    TIniDocument Document("[S]\nK=1\nA=2\nk=3\n[T]\nK=4\n[S]\nK=5");
    EXPECT_TRUE(Document.DeleteKey("s", "K"));
    EXPECT_EQ(Document.Text(), "[S]\nA=2\n[T]\nK=4\n[S]\nK=5");
    EXPECT_EQ(Document.ReadString("S", "K", Missing), Missing);

    EXPECT_FALSE(Document.DeleteKey("S", "K"));
    EXPECT_FALSE(Document.DeleteKey("None", "A"));
    EXPECT_EQ(Document.Text(), "[S]\nA=2\n[T]\nK=4\n[S]\nK=5");

    // The entry removed has no line end of its own; the one that closes A=1 must stay.
    TIniDocument Last("[S]\r\nA=1\r\nK=2");
    EXPECT_TRUE(Last.DeleteKey("S", "K"));
    EXPECT_EQ(Last.Text(), "[S]\r\nA=1\r\n");
}

// Written as it stands, any of these would read back as something else: a
// value with a line break could plant a whole section of its own.
TEST(IniDocument, RefusesEntriesThatWouldForgeOtherLines)
{
    const char* Before = "[Form\\Form1]\nLeft=5\n";
    // The line is judged as a whole: "[Top" with "a]b" gives "[Top=a]b", which reads as a section
    // line although neither part does. An equals sign in the name would move the split, so "Top=7"
    // with "1" would read as Top holding 7=1.
    const TWriteCase Cases[] = {
        {Before, "Form\\Form1", "Left", "1\n[Form\\Form1]\nTop=0", ""},
        {Before, "Form\\Form1", "Left", "1\r", ""},
        {Before, "Form\\Form1", "Left\n[X]", "1", ""},
        {Before, "Form\\Form1]\n[Other", "Left", "1", ""},
        {Before, "Form\\Form1", "Top=7", "1", ""},
        {Before, "Form\\Form1", " [Top", "1]", ""},
        {Before, "Form\\Form1", "[Top", "1] ", ""},
        {Before, "Form\\Form1", "[Top]", "]", ""},
        {Before, "Form\\Form1", "[Top]", "", ""},
        {Before, "Form\\Form1", "[Top", "a]b", ""},
        {Before, "Form\\Form1", " [T]op", "1", ""},
    };
    for (const TWriteCase& Case : Cases) {
        // WriteProblem needs no document and returns a text, empty when the entry can be stored,
        // so it can be asked before a write that would throw.
        EXPECT_FALSE(TIniDocument::WriteProblem(Case.Section, Case.Ident, Case.Value).empty()) << Case.Ident;
        TIniDocument Document(Case.Before);
        EXPECT_THROW(Document.WriteString(Case.Section, Case.Ident, Case.Value), EIniFileException) << Case.Ident;
        EXPECT_EQ(Document.Text(), Before);
    }
    // Brackets and equals signs are accepted where the line still reads back: a "[" inside the
    // name does not begin the line, one at the start with no "]" after it opens no section, and an
    // equals sign in the value comes after the split.
    EXPECT_EQ(TIniDocument::WriteProblem("Form\\Form1]", "Le[ft", "a=b \"c\" [d]"), "");
    EXPECT_EQ(TIniDocument::WriteProblem("S", "[Top", "1"), "");
    EXPECT_EQ(TIniDocument::WriteProblem("S", "T[op]", ""), "");
}

namespace {

// One edit: a write of Value, or a deletion when Value is null.
struct TEdit {
    const char* Ident;
    const char* Value;
};

// Edits run in order on one section, so later ones meet the result of earlier ones; After is the
// text once all are in.
struct TEditCase {
    const char* Before;
    std::vector<TEdit> Edits;
    const char* After;
};

}

// Edits through an index of the section, put back at the end, leave the text
// the document's own edits leave, and every read and result on the way agrees.
TEST(IniDocument, ASectionIndexEditsAsTheDocumentDoes)
{
    // The index must reproduce how line ends meet when edits are made one by one. With A=1 LF, an
    // empty LF line and a file that uses CR, the new E=v CR runs into the empty line's LF. The two
    // become one CR LF, the empty line is gone, and F=w follows with a plain CR. Writing L_Item1=c
    // over l_Item1=c keeps the value but still takes the new spelling.
    const TEditCase Cases[] = {
        {"[S]\nA=1\n\n[T]\nB=2\n", {{"K1", "x"}, {"K2", "y"}, {"a", "2"}}, "[S]\na=2\nK1=x\nK2=y\n\n[T]\nB=2\n"},
        {"[S]\nA=1", {{"K", "v"}, {"L", "w"}}, "[S]\nA=1\nK=v\nL=w\n"},
        {"[T]\nB=2\n[S]", {{"K", "v"}}, "[T]\nB=2\n[S]\nK=v\n"},
        {"[S]\r\nA=1\r", {{"K", "v"}}, "[S]\r\nA=1\r\nK=v\r\n"},
        {"[S]\rA=1\r", {{"K", "v"}}, "[S]\rA=1\rK=v\r"},
        {"\xEF\xBB\xBF[S]\nA=1\n", {{"K", "v"}, {"A", nullptr}}, "\xEF\xBB\xBF[S]\nK=v\n"},
        // A deleted last entry hands the place for new ones back to the line before it.
        {"[S]\nA=1\n\nB=2\n\n[T]\n", {{"B", nullptr}, {"C", "3"}}, "[S]\nA=1\nC=3\n\n\n[T]\n"},
        {"[S]\nA=1\n; note\n\nB=2\n", {{"B", nullptr}, {"A", nullptr}, {"C", "3"}}, "[S]\n; note\nC=3\n\n"},
        {"[S]\nA=1\n\nB=2\n", {{"A", nullptr}, {"B", nullptr}, {"C", "3"}, {"D", "4"}}, "[S]\nC=3\nD=4\n\n"},
        {"[S]\nB=2", {{"B", nullptr}, {"C", "3"}}, "[S]\nC=3\n"},
        // A lone CR and an empty LF line after it become one CR LF once they meet.
        {"[S]\rP=1\rD=1\n\n[T]\r", {{"D", nullptr}, {"E", "v"}, {"F", "w"}}, "[S]\rP=1\r\nE=v\rF=w\r[T]\r"},
        {"[S]\rA=1\n\n[T]\r", {{"E", "v"}, {"F", "w"}}, "[S]\rA=1\nE=v\r\nF=w\r[T]\r"},
        {"[S]\rA=1\n\n", {{"E", "v"}, {"E", nullptr}, {"F", "w"}}, "[S]\rA=1\nF=w\r"},
        {"[S]\rA=1\n\n[T]\r", {{"A", nullptr}, {"E", "v"}}, "[S]\r\nE=v\r\n[T]\r"},
        // Every line of a name goes; a new one comes at the end.
        {"[S]\nK=1\nA=2\nk=3\n[T]\nK=4\n[S]\nK=5", {{"K", nullptr}, {"k", "6"}, {"K", "7"}},
            "[S]\nA=2\nK=7\n[T]\nK=4\n[S]\nK=5"},
        {"[S]\nL_ITEM1=a\nl_item1=b\n", {{"l_Item1", "c"}, {"L_Item1", "c"}}, "[S]\nL_Item1=c\nl_item1=b\n"},
        {"[S]\n\xC3\x84rger=1\nK=2\n\xC3\x84=3\n",
            {{"\xC3\x84rger", nullptr}, {"K", "4"}, {" \xC3\x84 ", "5"}, {"\xC3\x84rger", "6"}},
            "[S]\nK=4\n \xC3\x84 =5\n\xC3\x84rger=6\n"},
        {"[S]\n[K=old\n =blank name\n", {{"[K", "v"}, {"", nullptr}}, "[S]\n[K=v\n"},
        {"[S]\n", {{"Missing", nullptr}, {"K", "v"}, {"K", "v"}}, "[S]\nK=v\n"},
    };
    for (const TEditCase& Case : Cases) {
        TIniDocument Expected(Case.Before);
        TIniDocument Edited(Case.Before);
        TIniSectionIndex Index(Edited, "s");
        ASSERT_TRUE(Index.Found()) << Case.Before;
        for (const TEdit& Edit : Case.Edits) {
            if (Edit.Value)
                EXPECT_EQ(Index.WriteString(Edit.Ident, Edit.Value), Expected.WriteString("s", Edit.Ident, Edit.Value))
                    << Case.Before << " write " << Edit.Ident;
            else
                EXPECT_EQ(Index.DeleteKey(Edit.Ident), Expected.DeleteKey("s", Edit.Ident))
                    << Case.Before << " delete " << Edit.Ident;
            // Names are read after each edit, even those whose own edit is still to come, so a
            // stale or early answer shows at the step that causes it.
            for (const TEdit& Read : Case.Edits)
                EXPECT_EQ(Index.ReadString(Read.Ident, Missing), Expected.ReadString("S", Read.Ident, Missing))
                    << Case.Before << " read " << Read.Ident;
        }
        Index.WriteBack(Edited);
        // Both texts are held against After, since comparing them with each other would pass if
        // both were wrong in the same way.
        EXPECT_EQ(Expected.Text(), Case.After) << Case.Before;
        EXPECT_EQ(Edited.Text(), Case.After) << Case.Before;
    }
}

// An edit the file cannot take leaves the index as it was, and the document
// untouched until the edits before it are put back.
TEST(IniDocument, ASectionIndexRefusesWhatTheDocumentRefuses)
{
    TIniDocument Document(EncodeText("\xEF\xBB\xBF[S]\nA=1\n", TTextEncoding::teUtf16LE));
    TIniSectionIndex Index(Document, "S");
    ASSERT_TRUE(Index.Found());
    EXPECT_TRUE(Index.WriteString("B", "2"));
    // FF begins no UTF-8 sequence, so it cannot be turned into UTF-16 for this document; the next
    // value is refused for its line break.
    EXPECT_THROW(Index.WriteString("C", "\xFF"), EIniFileException);
    EXPECT_THROW(Index.WriteString("C", "1\n[S]"), EIniFileException);
    EXPECT_EQ(Index.ReadString("C", Missing), Missing);
    // B=2 was accepted before the refusals and is still held by the index alone; the document gets
    // it from WriteBack.
    EXPECT_EQ(Document.Text(), "\xEF\xBB\xBF[S]\nA=1\n");
    Index.WriteBack(Document);
    EXPECT_EQ(Document.Bytes(), EncodeText("\xEF\xBB\xBF[S]\nA=1\nB=2\n", TTextEncoding::teUtf16LE));

    // The length is given because a plain C string would end at the first zero byte. After the
    // byte order mark this is UTF-16LE, and the value of A is the unit D800, a high surrogate with
    // no low one after it, which valid text cannot contain.
    TIniDocument Damaged(std::string("\xFF\xFE[\0S\0]\0\n\0A\0=\0\x00\xD8\n\0", 18));
    TIniSectionIndex DamagedIndex(Damaged, "S");
    ASSERT_TRUE(DamagedIndex.Found());
    // The bad unit sits in A, yet adding B is refused too. Deleting B asks for no change, as there
    // is no such entry, so it returns false instead of throwing.
    EXPECT_THROW(DamagedIndex.WriteString("B", "2"), EIniFileException);
    EXPECT_THROW(DamagedIndex.DeleteKey("A"), EIniFileException);
    EXPECT_FALSE(DamagedIndex.DeleteKey("B"));
    EXPECT_FALSE(TIniSectionIndex(Damaged, "T").Found());
}
