// Arbitrary bytes as an INI file: reads, a write and a deletion must neither
// crash nor disturb anything but their own entry, an index of a section must
// read and edit as the document does, what was written must read back from
// the rewritten file, and the file must keep its encoding. A file that is not
// edited must give its own bytes back. The text must be what a plain walk over
// the bytes decodes, and a read without a document must agree with one.
//
// Input: section "\0" ident "\0" value "\0" and then the file's bytes. With
// fewer than three "\0" the whole input is the file (UTF-16 files hold "\0"
// bytes, so their seeds name the entry first).
#include "classlib/core/TextUtils.h"
#include "classlib/system/IniDocument.h"
#include "classlib/system/IniFileException.h"
#include "classlib/system/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Absent = "\x01<absent>";

struct TInput {
    std::string_view Section = "Form\\Form1";
    std::string_view Ident = "Left";
    std::string_view Value = "10";
    std::string_view File;
};

TInput Split(std::string_view Input)
{
    TInput Result;
    std::string_view* Parts[] = {&Result.Section, &Result.Ident, &Result.Value};
    std::string_view Rest = Input;
    for (std::string_view* Part : Parts) {
        const size_t Nul = Rest.find('\0');
        if (Nul == std::string_view::npos)
            return {.File = Input};
        *Part = Rest.substr(0, Nul);
        Rest.remove_prefix(Nul + 1);
    }
    Result.File = Rest;
    return Result;
}

std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t'))
        Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t'))
        Text.remove_suffix(1);
    return Text;
}

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

struct TEntry {
    std::string_view Section;
    std::string_view Ident;

    bool Is(const TEntry& Other) const
    {
        return SameText(Trimmed(Section), Trimmed(Other.Section)) && SameText(Trimmed(Ident), Trimmed(Other.Ident));
    }
};

// The entry's value text as a plain walk over every line finds it, with no
// leaps: what the document reads must agree.
std::optional<std::string_view> PlainRead(std::string_view Text, const TEntry& Wanted)
{
    if (Text.starts_with("\xEF\xBB\xBF"))
        Text.remove_prefix(3);
    bool Inside = false;
    while (!Text.empty()) {
        size_t End = 0;
        while (End < Text.size() && Text[End] != '\r' && Text[End] != '\n')
            ++End;
        const std::string_view Line = Text.substr(0, End);
        Text.remove_prefix(std::min(Text.size(), End + (Text.substr(End, 2) == "\r\n" ? 2 : 1)));
        const std::string_view Bare = Trimmed(Line);
        const size_t Close = Bare.rfind(']');
        if (!Bare.empty() && Bare.front() == '[' && Close != std::string_view::npos) {
            if (Inside)
                return std::nullopt;
            Inside = SameText(Trimmed(Bare.substr(1, Close - 1)), Trimmed(Wanted.Section));
            continue;
        }
        const size_t Equals = Line.find('=');
        if (Inside && Equals != std::string_view::npos && SameText(Trimmed(Line.substr(0, Equals)), Trimmed(Wanted.Ident)))
            return Line.substr(Equals + 1);
    }
    return std::nullopt;
}

void AppendPlainUtf8(std::string& Out, char32_t Value)
{
    if (Value < 0x80) {
        Out += static_cast<char>(Value);
        return;
    }
    const int Tail = Value < 0x800 ? 1 : Value < 0x10000 ? 2 : 3;
    Out += static_cast<char>((Tail == 1 ? 0xC0 : Tail == 2 ? 0xE0 : 0xF0) | (Value >> (6 * Tail)));
    for (int I = Tail - 1; I >= 0; --I)
        Out += static_cast<char>(0x80 | ((Value >> (6 * I)) & 0x3F));
}

// The text of the bytes as a plain walk over every UTF-16 unit finds it: what
// the decoder gives, by blocks or unit by unit, must agree.
TDecodedText PlainDecode(std::string_view Bytes)
{
    const bool Little = Bytes.starts_with("\xFF\xFE");
    if (!Little && !Bytes.starts_with("\xFE\xFF"))
        return {std::string(Bytes), TTextEncoding::teUtf8, true};
    TDecodedText Result{{}, Little ? TTextEncoding::teUtf16LE : TTextEncoding::teUtf16BE, true};
    const auto UnitAt = [&](size_t At) {
        const auto First = static_cast<unsigned char>(Bytes[At]);
        const auto Second = static_cast<unsigned char>(Bytes[At + 1]);
        return static_cast<char32_t>(Little ? First | (Second << 8) : (First << 8) | Second);
    };
    size_t At = 0;
    for (; At + 1 < Bytes.size(); At += 2) {
        char32_t Value = UnitAt(At);
        if (Value >= 0xD800 && Value <= 0xDBFF && At + 3 < Bytes.size() && UnitAt(At + 2) >= 0xDC00
            && UnitAt(At + 2) <= 0xDFFF) {
            Value = 0x10000 + ((Value - 0xD800) << 10) + (UnitAt(At + 2) - 0xDC00);
            At += 2;
        } else if (Value >= 0xD800 && Value <= 0xDFFF) {
            Value = 0xFFFD;
            Result.Exact = false;
        }
        AppendPlainUtf8(Result.Text, Value);
    }
    if (At < Bytes.size()) {
        AppendPlainUtf8(Result.Text, 0xFFFD);
        Result.Exact = false;
    }
    return Result;
}

std::string PlainReadAsValue(std::string_view Text, const TEntry& Wanted)
{
    const auto Value = PlainRead(Text, Wanted);
    return Value ? TIniDocument::ValueAsRead(*Value) : std::string(Absent);
}

// Runs Edit and tells whether it raised.
template <typename TEditFunction>
bool Raises(TEditFunction Edit, bool& Changed)
{
    try {
        Changed = Edit();
        return false;
    } catch (const EIniFileException&) {
        return true;
    }
}

// The same writes and deletions through the document and through an index of
// the section give the same results, reads and text.
void CheckIndexEdits(std::string_view File, const TEntry& Written, std::string_view Value)
{
    TIniDocument Expected{std::string(File)};
    TIniDocument Edited{std::string(File)};
    TIniSectionIndex Index(Edited, Written.Section);
    if (!Index.Found())
        return;
    const struct {
        std::string_view Ident;
        std::optional<std::string_view> Value;
    } Edits[] = {{Written.Ident, Value}, {"Probe", Value}, {Written.Ident, std::nullopt}, {Written.Ident, "x"},
        {"Probe", std::nullopt}, {"Other", Value}};
    for (const auto& Edit : Edits) {
        bool ExpectedChanged = false;
        bool IndexChanged = false;
        if (Edit.Value) {
            Check(Raises([&] { return Expected.WriteString(Written.Section, Edit.Ident, *Edit.Value); }, ExpectedChanged)
                == Raises([&] { return Index.WriteString(Edit.Ident, *Edit.Value); }, IndexChanged));
        } else {
            Check(Raises([&] { return Expected.DeleteKey(Written.Section, Edit.Ident); }, ExpectedChanged)
                == Raises([&] { return Index.DeleteKey(Edit.Ident); }, IndexChanged));
        }
        Check(ExpectedChanged == IndexChanged);
        for (const auto& Read : Edits)
            Check(Index.ReadString(Read.Ident, Absent) == Expected.ReadString(Written.Section, Read.Ident, Absent));
    }
    Index.WriteBack(Edited);
    Check(Edited.Text() == Expected.Text());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const TInput Input = Split({reinterpret_cast<const char*>(Data), Size});
    const TEntry Written{Input.Section, Input.Ident};
    const TEntry Probes[] = {{Written.Section, "Probe"}, {"Probe", Written.Ident}, {"Form\\Form1", "Top"}};

    const TDecodedText Decoded = DecodeText(std::string(Input.File));
    const TDecodedText Plain = PlainDecode(Input.File);
    Check(Decoded.Text == Plain.Text && Decoded.Encoding == Plain.Encoding && Decoded.Exact == Plain.Exact);
    std::string Buffer = "left over";
    Check(DecodeTextInto(Input.File, Buffer) == Decoded.Text);
    TIniDocument Document{std::string(Input.File)};
    Check(Document.Text() == Decoded.Text);
    Check(!Decoded.Exact || Document.Bytes() == Input.File);
    std::string Before[std::size(Probes)];
    for (size_t I = 0; I < std::size(Probes); ++I) {
        Before[I] = Document.ReadString(Probes[I].Section, Probes[I].Ident, Absent);
        Check(Before[I] == TIniDocument::ReadStringIn(Decoded.Text, Probes[I].Section, Probes[I].Ident, Absent));
        Check(Before[I] == PlainReadAsValue(Document.Text(), Probes[I]));
        Check(Before[I] == TIniSectionIndex(Document, Probes[I].Section).ReadString(Probes[I].Ident, Absent));
    }
    Check(Document.ReadString(Written.Section, Written.Ident, Absent) == PlainReadAsValue(Document.Text(), Written));
    Check(TIniSectionIndex(Document, Written.Section).ReadString(Written.Ident, Absent)
        == PlainReadAsValue(Document.Text(), Written));
    Check(Document.ReadString(Written.Section, Written.Ident, "").size() <= 4 * TIniDocument::MaxValueLength);

    CheckIndexEdits(Input.File, Written, Input.Value);

    if (!TIniDocument::WriteProblem(Written.Section, Written.Ident, Input.Value).empty())
        return 0;
    try {
        Document.WriteString(Written.Section, Written.Ident, Input.Value);
    } catch (const EIniFileException&) {
        // Only a file whose encoding cannot take the edit refuses it, unchanged.
        Check(Decoded.Encoding != TTextEncoding::teUtf8);
        Check(Document.Text() == Decoded.Text);
        return 0;
    }
    const std::string Bytes = Document.Bytes();
    Check(DecodeText(Bytes).Encoding == Decoded.Encoding);
    TIniDocument Reread(Bytes);
    Check(Reread.ReadString(Written.Section, Written.Ident, Absent) == TIniDocument::ValueAsRead(Input.Value));
    for (size_t I = 0; I < std::size(Probes); ++I)
        Check(Probes[I].Is(Written) || Reread.ReadString(Probes[I].Section, Probes[I].Ident, Absent) == Before[I]);

    Check(Reread.DeleteKey(Written.Section, Written.Ident));
    Check(TIniDocument(Reread.Bytes()).ReadString(Written.Section, Written.Ident, Absent) == Absent);
    return 0;
}
