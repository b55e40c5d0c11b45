#include "classlib/system/IniDocument.h"

#include "classlib/core/TextUtils.h"
#include "classlib/system/IniFileException.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

bool IsLineBreak(char C)
{
    return C == '\r' || C == '\n';
}

// By hand, as the library's find_first_not_of makes a call for every byte.
std::string_view TrimBlanks(std::string_view Text)
{
    size_t First = 0;
    size_t Last = Text.size();
    while (First < Last && IsBlank(Text[First]))
        ++First;
    while (Last > First && IsBlank(Text[Last - 1]))
        --Last;
    return Text.substr(First, Last - First);
}

// The name between "[" and the last "]", when the line is a section line.
// What follows that "]" is a note of whoever edited the file.
std::optional<std::string_view> SectionName(std::string_view Line)
{
    const std::string_view Trimmed = TrimBlanks(Line);
    const size_t Close = Trimmed.rfind(']');
    if (Trimmed.empty() || Trimmed.front() != '[' || Close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(Trimmed.substr(1, Close - 1));
}

std::optional<std::string_view> EntryName(std::string_view Line)
{
    const size_t Equals = Line.find('=');
    if (Equals == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(Line.substr(0, Equals));
}

// The byte count of the UTF-8 sequence at Text[At], or 1 for a byte that does
// not start a whole sequence, which then counts as a character of its own.
size_t SequenceLength(std::string_view Text, size_t At)
{
    const auto Lead = static_cast<unsigned char>(Text[At]);
    const size_t Length = Lead < 0xC2 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : Lead < 0xF5 ? 4 : 1;
    if (Length == 1 || At + Length > Text.size())
        return 1;
    for (size_t I = 1; I < Length; ++I)
        if ((static_cast<unsigned char>(Text[At + I]) & 0xC0) != 0x80)
            return 1;
    return Length;
}

std::string_view CutToCharacters(std::string_view Text, size_t Count)
{
    size_t At = 0;
    for (size_t Characters = 0; At < Text.size() && Characters < Count; ++Characters)
        At += SequenceLength(Text, At);
    return Text.substr(0, At);
}

bool HasLineBreak(std::string_view Text)
{
    return std::ranges::any_of(Text, IsLineBreak);
}

// The first C in Text[From, To), or To.
size_t FindByte(std::string_view Text, char C, size_t From, size_t To)
{
    const void* Found = std::memchr(Text.data() + From, C, To - From);
    return Found ? static_cast<size_t>(static_cast<const char*>(Found) - Text.data()) : To;
}

// Offsets into the text: the line is [Begin, End), its line end [End, Next).
struct TLine {
    size_t Begin = 0;
    size_t End = 0;
    size_t Next = 0;
};

// Finds the lines of a text in place. The next LF is kept until a line past
// it is asked for, and a CR is looked for only before it, so that a walk
// forward reads each byte about once whatever the mix of line ends: in a file
// of CR lines alone, a search for the LF at every line would run to the end.
class TLineScanner {
public:
    // Lines start at Begin, after any byte-order mark.
    TLineScanner(std::string_view Text, size_t Begin) : FText(Text), FBegin(Begin) {}

    std::string_view Text(const TLine& Line) const { return FText.substr(Line.Begin, Line.End - Line.Begin); }

    // The line that starts at Pos.
    TLine LineAt(size_t Pos)
    {
        if (Pos < FLfFrom || Pos > FNextLf) {
            FLfFrom = Pos;
            FNextLf = FindByte(FText, '\n', Pos, FText.size());
        }
        const size_t End = FindByte(FText, '\r', Pos, FNextLf);
        if (End == FText.size())
            return {Pos, End, End};
        const bool CrLf = FText[End] == '\r' && End + 1 < FText.size() && FText[End + 1] == '\n';
        return {Pos, End, End + (CrLf ? 2 : 1)};
    }

    // The first section line of the name, trimmed, that starts at or after
    // Pos, a line start. Only a "[" opens one, so the search leaps from "["
    // to "[", and where one stands first on its line, blanks aside, reads the
    // name in place: other lines need not even be found.
    std::optional<TLine> FindSection(size_t Pos, std::string_view Name)
    {
        if (HasLineBreak(Name))
            return std::nullopt;
        for (;;) {
            const size_t Bracket = FindByte(FText, '[', Pos, FText.size());
            if (Bracket == FText.size())
                return std::nullopt;
            Pos = Bracket + 1;
            size_t Start = Bracket;
            while (Start > FBegin && IsBlank(FText[Start - 1]))
                --Start;
            if ((Start == FBegin || IsLineBreak(FText[Start - 1])) && OpensSection(Bracket, Name))
                return LineAt(Start);
        }
    }

private:
    size_t SkipBlanks(size_t At) const
    {
        while (At < FText.size() && IsBlank(FText[At]))
            ++At;
        return At;
    }

    // Whether "[" at Bracket, blanks, the name, blanks and "]" begin the
    // rest of the line, with no "]" after that one.
    bool OpensSection(size_t Bracket, std::string_view Name) const
    {
        size_t At = SkipBlanks(Bracket + 1);
        const size_t Matched = SameTextPrefix(FText.substr(At), Name);
        if (Matched == std::string_view::npos)
            return false;
        At = SkipBlanks(At + Matched);
        if (At == FText.size() || FText[At] != ']')
            return false;
        for (++At; At < FText.size() && !IsLineBreak(FText[At]); ++At)
            if (FText[At] == ']')
                return false;
        return true;
    }

    std::string_view FText;
    size_t FBegin;
    // The first LF at or after FLfFrom, or the text's size; nothing searched yet.
    size_t FLfFrom = std::string_view::npos;
    size_t FNextLf = 0;
};

}

// Where an entry lives: the first section of the name, if any, the place after
// its last non-blank line, and the entry's lines there, first first.
struct TIniDocument::TPlace {
    bool SectionFound = false;
    TLine LastContent;
    std::vector<TLine> Entries;
};

// The first section of the name: its section line and the lines after it up
// to the next section line.
struct TIniDocument::TSectionLines {
    TLine Header;
    std::vector<TLine> Lines;
};

TIniDocument::TIniDocument(std::string Bytes, std::string_view NewLineEnd) : FNewLineEnd(NewLineEnd)
{
    TDecodedText Decoded = DecodeText(std::move(Bytes));
    FText = std::move(Decoded.Text);
    FEncoding = Decoded.Encoding;
    FExact = Decoded.Exact;
}

size_t TIniDocument::BodyStart(std::string_view Text)
{
    return Text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
}

// Only the wanted section is read line by line.
std::optional<TIniDocument::TSectionLines> TIniDocument::FindSectionLines(std::string_view Text, std::string_view Section)
{
    TLineScanner Lines(Text, BodyStart(Text));
    const std::optional<TLine> Header = Lines.FindSection(BodyStart(Text), TrimBlanks(Section));
    if (!Header)
        return std::nullopt;
    TSectionLines Found{*Header, {}};
    for (size_t Pos = Header->Next; Pos < Text.size();) {
        const TLine Line = Lines.LineAt(Pos);
        if (SectionName(Lines.Text(Line)))
            break;
        Found.Lines.push_back(Line);
        Pos = Line.Next;
    }
    return Found;
}

TIniDocument::TPlace TIniDocument::Locate(std::string_view Text, std::string_view Section, std::string_view Ident)
{
    const std::string_view WantedIdent = TrimBlanks(Ident);
    const std::optional<TSectionLines> Found = FindSectionLines(Text, Section);
    TPlace Place;
    if (!Found)
        return Place;
    Place.SectionFound = true;
    Place.LastContent = Found->Header;
    for (const TLine& Line : Found->Lines) {
        const std::string_view LineText = Text.substr(Line.Begin, Line.End - Line.Begin);
        if (!TrimBlanks(LineText).empty())
            Place.LastContent = Line;
        const auto Name = EntryName(LineText);
        if (Name && SameText(*Name, WantedIdent))
            Place.Entries.push_back(Line);
    }
    return Place;
}

std::string TIniDocument::LineEnd() const
{
    const TLine First = TLineScanner(FText, BodyStart()).LineAt(BodyStart());
    if (First.End == FText.size())
        return FNewLineEnd;
    return FText.substr(First.End, First.Next - First.End);
}

std::string TIniDocument::ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const
{
    return ReadStringIn(FText, Section, Ident, Default);
}

std::string TIniDocument::ReadStringIn(
    std::string_view Text, std::string_view Section, std::string_view Ident, std::string_view Default)
{
    const TPlace Place = Locate(Text, Section, Ident);
    if (Place.Entries.empty())
        return std::string(Default);
    const TLine& Line = Place.Entries.front();
    const std::string_view LineText = Text.substr(Line.Begin, Line.End - Line.Begin);
    return ValueAsRead(LineText.substr(LineText.find('=') + 1));
}

bool TIniDocument::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value)
{
    CheckWrite(Section, Ident, Value);
    const std::string Entry = std::string(Ident) + "=" + std::string(Value);
    const TPlace Place = Locate(FText, Section, Ident);
    if (!Place.Entries.empty()) {
        const TLine& Line = Place.Entries.front();
        if (FText.compare(Line.Begin, Line.End - Line.Begin, Entry) == 0)
            return false;
        FText.replace(Line.Begin, Line.End - Line.Begin, Entry);
        return true;
    }
    const std::string Eol = LineEnd();
    if (Place.SectionFound && Place.LastContent.Next < FText.size()) {
        FText.insert(Place.LastContent.Next, Entry + Eol);
        return true;
    }
    CloseLastLine(Eol);
    if (!Place.SectionFound)
        FText += "[" + std::string(Section) + "]" + Eol;
    FText += Entry + Eol;
    return true;
}

void TIniDocument::CheckWrite(std::string_view Section, std::string_view Ident, std::string_view Value) const
{
    if (const std::string Problem = WriteProblem(Section, Ident, Value); !Problem.empty())
        throw EIniFileException(Problem);
    CheckRewrite(Section, Ident, Value);
}

void TIniDocument::CloseLastLine(const std::string& Eol)
{
    if (FText.size() == BodyStart() || FText.back() == '\n')
        return;
    if (FText.back() != '\r')
        FText += Eol;
    else if (Eol == "\r\n")
        FText += '\n'; // the last line end of a CR LF file, cut short
}

bool TIniDocument::DeleteKey(std::string_view Section, std::string_view Ident)
{
    const TPlace Place = Locate(FText, Section, Ident);
    if (Place.Entries.empty())
        return false;
    CheckRewrite({}, {}, {});
    for (auto Line = Place.Entries.rbegin(); Line != Place.Entries.rend(); ++Line)
        FText.erase(Line->Begin, Line->Next - Line->Begin);
    return true;
}

void TIniDocument::CheckRewrite(std::string_view Section, std::string_view Ident, std::string_view Value) const
{
    if (!FExact)
        throw EIniFileException("its UTF-16 text is damaged, and a rewrite would change more than the entry");
    if (FEncoding != TTextEncoding::teUtf8 && !(IsValidUtf8(Section) && IsValidUtf8(Ident) && IsValidUtf8(Value)))
        throw EIniFileException("the entry is not valid UTF-8 text, which a UTF-16 file needs");
}

std::string TIniDocument::WriteProblem(std::string_view Section, std::string_view Ident, std::string_view Value)
{
    if (HasLineBreak(Section) || HasLineBreak(Ident) || HasLineBreak(Value))
        return "a section name, entry name or value may not hold a line break";
    if (Ident.find('=') != std::string_view::npos)
        return "an entry name may not hold \"=\"";
    if (SectionName(std::string(Ident) + "=" + std::string(Value)))
        return "an entry that begins with \"[\" may not hold \"]\", or it reads as a section";
    return {};
}

std::string TIniDocument::ValueAsRead(std::string_view Stored)
{
    std::string_view Value = TrimBlanks(Stored);
    if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front())
        Value = Value.substr(1, Value.size() - 2);
    return std::string(CutToCharacters(Value, MaxValueLength));
}

namespace {

bool IsBlankLine(std::string_view Text)
{
    return TrimBlanks(Text).empty();
}

}

// The section's lines are copied as they stand.
TIniSectionIndex::TIniSectionIndex(const TIniDocument& Document, std::string_view Section)
    : FDocument(&Document), FSection(Section)
{
    const std::optional<TIniDocument::TSectionLines> Found = TIniDocument::FindSectionLines(Document.FText, Section);
    if (!Found)
        return;
    const std::string_view Text = Document.FText;
    const auto Part = [&](size_t From, size_t To) { return std::string(Text.substr(From, To - From)); };
    FStart = Found->Header.Begin;
    FEnd = Found->Lines.empty() ? Found->Header.Next : Found->Lines.back().Next;
    FAtEnd = FEnd == Text.size();
    FEol = Document.LineEnd();
    FFirstLine = FStart == Document.BodyStart();
    const TLine& Header = Found->Header;
    FLines.push_back({.Text = Part(Header.Begin, Header.End),
        .End = Part(Header.End, Header.Next),
        .Order = FNextOrder++,
        .Entry = false,
        .Key = {}});
    FLastContent = FLines.begin();
    for (const TLine& Line : Found->Lines)
        Insert(FLines.end(), Part(Line.Begin, Line.End), Part(Line.End, Line.Next));
}

// Files an entry line where a lookup of its name looks.
void TIniSectionIndex::Insert(TLines::iterator Before, std::string Text, std::string End)
{
    const auto Name = EntryName(Text);
    const bool Entry = Name.has_value();
    std::string Key = Entry ? CaselessKey(*Name) : std::string();
    const bool Content = !IsBlankLine(Text);
    const TLines::iterator At = FLines.insert(Before,
        {.Text = std::move(Text),
            .End = std::move(End),
            .Order = FNextOrder++,
            .Entry = Entry,
            .Key = std::move(Key)});
    if (Content)
        FLastContent = At;
    if (At->Entry)
        FNames[At->Key].push_back(At);
}

void TIniSectionIndex::Unfile(TLines::iterator Line)
{
    const auto Filed = FNames.find(Line->Key);
    std::erase(Filed->second, Line);
    if (Filed->second.empty())
        FNames.erase(Filed);
}

std::string TIniSectionIndex::LineEnd() const
{
    if (!FFirstLine)
        return FEol;
    const std::string& End = FLines.front().End;
    return End.empty() ? FDocument->FNewLineEnd : End;
}

// A CR that ends Line and an empty line that ends in LF after it read as one
// CR LF once they meet, so the copy holds them as the document reads them.
void TIniSectionIndex::JoinLineEnds(TLines::iterator Line)
{
    const TLines::iterator Next = std::next(Line);
    if (Line->End == "\r" && Next != FLines.end() && Next->Text.empty() && Next->End == "\n") {
        Line->End = "\r\n";
        FLines.erase(Next);
    }
}

// The entry lines of the name in file order.
std::vector<TIniSectionIndex::TLines::iterator> TIniSectionIndex::Matches(std::string_view Ident) const
{
    const auto Filed = FNames.find(CaselessKey(TrimBlanks(Ident)));
    if (Filed == FNames.end())
        return {};
    std::vector<TLines::iterator> Found = Filed->second;
    std::ranges::sort(Found, {}, [](TLines::iterator Line) { return Line->Order; });
    return Found;
}

std::string TIniSectionIndex::ReadString(std::string_view Ident, std::string_view Default) const
{
    const auto Found = Matches(Ident);
    if (Found.empty())
        return std::string(Default);
    const std::string& Text = Found.front()->Text;
    return TIniDocument::ValueAsRead(std::string_view(Text).substr(Text.find('=') + 1));
}

bool TIniSectionIndex::WriteString(std::string_view Ident, std::string_view Value)
{
    FDocument->CheckWrite(FSection, Ident, Value);
    std::string Entry = std::string(Ident) + "=" + std::string(Value);
    if (const auto Found = Matches(Ident); !Found.empty()) {
        if (Found.front()->Text == Entry)
            return false;
        Found.front()->Text = std::move(Entry);
        FChanged = true;
        return true;
    }
    const std::string Eol = LineEnd();
    const TLines::iterator After = std::next(FLastContent);
    if (After == FLines.end() && FAtEnd) {
        // The document closes the file's last line before it adds one.
        std::string& End = FLastContent->End;
        if (End.empty())
            End = Eol;
        else if (End == "\r" && Eol == "\r\n")
            End = "\r\n";
    }
    Insert(After, std::move(Entry), Eol);
    JoinLineEnds(FLastContent);
    FChanged = true;
    return true;
}

bool TIniSectionIndex::DeleteKey(std::string_view Ident)
{
    const auto Found = Matches(Ident);
    if (Found.empty())
        return false;
    FDocument->CheckRewrite({}, {}, {});
    // Each line that the last content steps back over stays behind it, so a
    // long run of deletions steps over every line once at most.
    const auto Deleted = [&](TLines::iterator Line) { return std::ranges::find(Found, Line) != Found.end(); };
    if (Deleted(FLastContent))
        while (Deleted(FLastContent) || IsBlankLine(FLastContent->Text))
            --FLastContent;
    for (const TLines::iterator Line : Found) {
        const TLines::iterator Before = std::prev(Line);
        Unfile(Line);
        FLines.erase(Line);
        JoinLineEnds(Before);
    }
    FChanged = true;
    return true;
}

void TIniSectionIndex::WriteBack(TIniDocument& Document) const
{
    if (!FChanged)
        return;
    std::string Text;
    for (const TSectionLine& Line : FLines) {
        Text += Line.Text;
        Text += Line.End;
    }
    Document.FText.replace(FStart, FEnd - FStart, Text);
}
