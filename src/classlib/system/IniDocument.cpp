#include "classlib/system/IniDocument.h"

#include "classlib/core/TextUtils.h"
#include "classlib/system/IniFileException.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t";

std::string_view TrimBlanks(std::string_view Text)
{
    const size_t First = Text.find_first_not_of(Blanks);
    if (First == std::string_view::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(Blanks) - First + 1);
}

// The name between "[" and "]", when the line is a section line.
std::optional<std::string_view> SectionName(std::string_view Line)
{
    const std::string_view Trimmed = TrimBlanks(Line);
    if (Trimmed.size() < 2 || Trimmed.front() != '[' || Trimmed.back() != ']')
        return std::nullopt;
    return TrimBlanks(Trimmed.substr(1, Trimmed.size() - 2));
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
    return Text.find_first_of("\r\n") != std::string_view::npos;
}

}

// Offsets into the text: the line is [Begin, End), its line end [End, Next).
struct TIniDocument::TLine {
    size_t Begin = 0;
    size_t End = 0;
    size_t Next = 0;
};

// Where an entry lives: the first section of the name, if any, the place after
// its last non-blank line, and the entry's lines there, first first.
struct TIniDocument::TPlace {
    bool SectionFound = false;
    TLine LastContent;
    std::vector<TLine> Entries;
};

TIniDocument::TIniDocument(std::string Bytes)
{
    TDecodedText Decoded = DecodeText(std::move(Bytes));
    FText = std::move(Decoded.Text);
    FEncoding = Decoded.Encoding;
    FExact = Decoded.Exact;
}

size_t TIniDocument::BodyStart() const
{
    return FText.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
}

TIniDocument::TLine TIniDocument::LineAt(size_t Pos) const
{
    const size_t Break = FText.find_first_of("\r\n", Pos);
    if (Break == std::string::npos)
        return {Pos, FText.size(), FText.size()};
    return {Pos, Break, Break + (FText.compare(Break, 2, "\r\n") == 0 ? 2 : 1)};
}

TIniDocument::TPlace TIniDocument::Locate(std::string_view Section, std::string_view Ident) const
{
    const std::string_view WantedSection = TrimBlanks(Section);
    const std::string_view WantedIdent = TrimBlanks(Ident);
    TPlace Place;
    for (size_t Pos = BodyStart(); Pos < FText.size();) {
        const TLine Line = LineAt(Pos);
        Pos = Line.Next;
        const std::string_view Text = std::string_view(FText).substr(Line.Begin, Line.End - Line.Begin);
        if (const auto Name = SectionName(Text)) {
            if (Place.SectionFound)
                break;
            Place.SectionFound = SameText(*Name, WantedSection);
            Place.LastContent = Line;
            continue;
        }
        if (!Place.SectionFound)
            continue;
        if (!TrimBlanks(Text).empty())
            Place.LastContent = Line;
        if (const auto Name = EntryName(Text); Name && SameText(*Name, WantedIdent))
            Place.Entries.push_back(Line);
    }
    return Place;
}

std::string TIniDocument::LineEnd() const
{
    const size_t Break = FText.find_first_of("\r\n", BodyStart());
    if (Break == std::string::npos)
        return "\n";
    const TLine Line = LineAt(Break);
    return FText.substr(Line.End, Line.Next - Line.End);
}

std::string TIniDocument::ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const
{
    const TPlace Place = Locate(Section, Ident);
    if (Place.Entries.empty())
        return std::string(Default);
    const TLine& Line = Place.Entries.front();
    const std::string_view Text = std::string_view(FText).substr(Line.Begin, Line.End - Line.Begin);
    return ValueAsRead(Text.substr(Text.find('=') + 1));
}

bool TIniDocument::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value)
{
    if (const std::string Problem = WriteProblem(Section, Ident, Value); !Problem.empty())
        throw EIniFileException(Problem);
    CheckRewrite(Section, Ident, Value);
    const std::string Entry = std::string(Ident) + "=" + std::string(Value);
    const TPlace Place = Locate(Section, Ident);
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
    const TPlace Place = Locate(Section, Ident);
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
        return "an entry that begins with \"[\" may not end with \"]\", or it reads as a section";
    return {};
}

std::string TIniDocument::ValueAsRead(std::string_view Stored)
{
    std::string_view Value = TrimBlanks(Stored);
    if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front())
        Value = Value.substr(1, Value.size() - 2);
    return std::string(CutToCharacters(Value, MaxValueLength));
}
