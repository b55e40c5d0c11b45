// Arbitrary bytes as an INI file: reads, a write and a deletion must neither
// crash nor disturb anything but their own entry, and what was written must
// read back from the rewritten text.
//
// Input: the file text, optionally followed by "\0" section "\0" ident "\0"
// value for the entry to write.
#include "classlib/core/TextUtils.h"
#include "classlib/system/IniDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Absent = "\x01<absent>";

std::vector<std::string_view> Split(std::string_view Input)
{
    std::vector<std::string_view> Parts;
    for (size_t Nul; (Nul = Input.find('\0')) != std::string_view::npos; Input.remove_prefix(Nul + 1))
        Parts.push_back(Input.substr(0, Nul));
    Parts.push_back(Input);
    return Parts;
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

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::vector<std::string_view> Parts = Split({reinterpret_cast<const char*>(Data), Size});
    const TEntry Written{Parts.size() > 1 ? Parts[1] : "Form\\Form1", Parts.size() > 2 ? Parts[2] : "Left"};
    const std::string_view Value = Parts.size() > 3 ? Parts[3] : "10";
    const TEntry Probes[] = {{Written.Section, "Probe"}, {"Probe", Written.Ident}, {"Form\\Form1", "Top"}};

    TIniDocument Document{std::string(Parts[0])};
    Check(Document.Text() == Parts[0]);
    std::vector<std::string> Before;
    for (const TEntry& Probe : Probes)
        Before.push_back(Document.ReadString(Probe.Section, Probe.Ident, Absent));
    Check(Document.ReadString(Written.Section, Written.Ident, "").size() <= 4 * TIniDocument::MaxValueLength);

    if (!TIniDocument::WriteProblem(Written.Section, Written.Ident, Value).empty())
        return 0;
    Document.WriteString(Written.Section, Written.Ident, Value);
    TIniDocument Reread(Document.Text());
    Check(Reread.ReadString(Written.Section, Written.Ident, Absent) == TIniDocument::ValueAsRead(Value));
    for (size_t I = 0; I < std::size(Probes); ++I)
        Check(Probes[I].Is(Written) || Reread.ReadString(Probes[I].Section, Probes[I].Ident, Absent) == Before[I]);

    Check(Reread.DeleteKey(Written.Section, Written.Ident));
    Check(TIniDocument(Reread.Text()).ReadString(Written.Section, Written.Ident, Absent) == Absent);
    return 0;
}
