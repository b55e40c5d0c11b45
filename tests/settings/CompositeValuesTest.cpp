/*
 * Checks how TRegFiler stores string lists, streams and fonts as groups of entries under one
 * ident, in an INI file or in the registry. Most tests plant raw file text, run a composite read
 * or write, and compare the result, the file afterwards and Boxes, where the error boxes' texts
 * gather. Filers that override ReadEntry and WriteEntry stand in for the plain one to log calls,
 * limit reads, keep entries in memory or change the file midway; a manager hands them out through
 * CreateFiler. Boxes keeps growing within a test, so it is cleared before a new count of boxes
 * begins.
 */
#include "settings/SettingsFixture.h"

#include "classlib/core/Exceptions.h"
#include "classlib/core/Stream.h"
#include "classlib/core/Strings.h"
#include "classlib/graphics/Font.h"
#include "classlib/system/IniFile.h"
#include "classlib/system/Registry.h"
#include "classlib/system/TextEncoding.h"

#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace {

// Adds to the settings fixture a way to look at single entries, filers made on demand and streams
// with known bytes.
class CompositeValues : public SettingsFixture {
protected:
    // Registry tests need a base key: with this one, section S lies at \Software\Example\S, which
    // is where the binary value test opens it.
    CompositeValues() { Manager.SetRegDir("Software\\Example"); }

    // The entry as the file holds it now, or "-" when it is absent.
    std::string Entry(const std::string& Ident, const std::string& Section = "S") const
    {
        // A new TIniFile is opened for each look, so the answer comes from the file and not from
        // anything the manager holds. The default "-" keeps a missing entry apart from one stored
        // empty.
        return TIniFile(IniPath).ReadString(Section, Ident, "-");
    }

    // Returns the filer of the item Ident, which is created at the first request with the same
    // text as name and ident, in section S. Later calls find the item and add no second one, so
    // tests may call this as often as they like, also after switching the store.
    TRegFiler* Filer(const std::string& Ident = "L")
    {
        if (!Manager.RegItems()->FindItem(Ident))
            AddItem(Ident, "S", Ident);
        return Manager.GetFiler(Ident);
    }

    // The position is left behind the last byte, so a test that needs another start sets it
    // itself, and a write of the whole stream has to go back to the beginning first.
    static std::unique_ptr<TMemoryStream> StreamOf(const std::vector<uint8_t>& Bytes)
    {
        auto Stream = std::make_unique<TMemoryStream>();
        Stream->WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        return Stream;
    }

    // The bytes 0, 1, 2 and so on, starting again at 0 after 255. Up to 256 of them are distinct,
    // so a lost or swapped byte shows in a comparison.
    static std::vector<uint8_t> Counting(size_t Count)
    {
        std::vector<uint8_t> Bytes(Count);
        std::iota(Bytes.begin(), Bytes.end(), uint8_t{0});
        return Bytes;
    }
};

// Replaces the list's contents. The clearing and adding count as changes too, so a test that
// counts changes calls this before it sets OnChange.
void Fill(TStrings& List, std::initializer_list<const char*> Strings)
{
    List.Clear();
    for (const char* S : Strings)
        List.Add(S);
}

std::vector<std::string> StringsOf(const TStrings& List)
{
    std::vector<std::string> Strings;
    for (int I = 0; I < List.Count(); ++I)
        Strings.push_back(List.Strings(I));
    return Strings;
}

// Every attribute of a font, for comparing two fonts whole.
std::string FontState(const TFont& Font)
{
    std::ostringstream State;
    // Height and size both go in because several pixel heights can round to one size in points;
    // size alone would hide a changed height. Charset and pitch are cast so that they print as
    // numbers.
    State << Font.Name() << " height " << Font.Height() << " size " << Font.Size() << " at " << Font.PixelsPerInch()
          << " colour " << Font.Color() << " style " << Font.Style().Bits() << " weight " << Font.Weight() << " charset "
          << static_cast<int>(Font.Charset()) << " pitch " << static_cast<int>(Font.Pitch());
    return State.str();
}

// Records the primitive calls of a filer, in order.
class TRecordingFiler : public TRegFiler {
public:
    TRecordingFiler(TRegManager* Manager, std::vector<std::string>& Calls) : TRegFiler(Manager), FCalls(Calls) {}
    std::string ReadEntry(const std::string& Section, const std::string& Ident, const std::string& Default) override
    {
        // The call is logged before it is passed on, so it stays in the log even when the base
        // class raises.
        FCalls.push_back("read " + Ident);
        return TRegFiler::ReadEntry(Section, Ident, Default);
    }
    void WriteEntry(const std::string& Section, const std::string& Ident, const std::string& Value) override
    {
        FCalls.push_back("write " + Ident + "=" + Value);
        TRegFiler::WriteEntry(Section, Ident, Value);
    }

private:
    // Refers to the list in the manager that created this filer, so calls made through the filer
    // appear there directly.
    std::vector<std::string>& FCalls;
};

// Hands out recording filers and holds their common log. TManagerOf cannot serve here, since it
// builds its filers from the manager alone and a recording filer also needs the log.
class TRecordingManager : public TRegManager {
public:
    // Keeps its settings in IniFileName, with one item T: entry T in section S.
    explicit TRecordingManager(const std::string& IniFileName) : TRegManager(nullptr)
    {
        SetRegType(TRegType::rtIni);
        SetIniFileName(IniFileName);
        auto* Item = new TRegItem(RegItems());
        Item->SetName("T");
        Item->SetSection("S");
        Item->SetIdent("T");
    }
    std::vector<std::string> Calls;

protected:
    // A virtual call from the base class constructor would not reach this override, so the filer
    // has to be made after construction, when Calls exists as well.
    std::unique_ptr<TRegFiler> CreateFiler() override { return std::make_unique<TRecordingFiler>(this, Calls); }
};

// Raises at the read past its budget, so that a list whose reads outrun the
// entries stored fails at once instead of running on for hours.
class TBudgetFiler : public TRegFiler {
public:
    static constexpr int Budget = 20;
    using TRegFiler::TRegFiler;
    std::string ReadEntry(const std::string& Section, const std::string& Ident, const std::string& Default) override
    {
        // The count goes up before the test, so reads 1 to 20 pass and read 21 raises.
        if (++FReads > Budget)
            throw std::runtime_error("more reads than the stored entries can take");
        return TRegFiler::ReadEntry(Section, Ident, Default);
    }

private:
    // Counts over the filer's whole life and is not reset; a test that wants the full budget again
    // makes a new manager.
    int FReads = 0;
};

// Keeps its entries in memory and leaves the store alone.
class TMemoryFiler : public TRegFiler {
public:
    using TRegFiler::TRegFiler;
    std::string ReadEntry(const std::string& Section, const std::string& Ident, const std::string& Default) override
    {
        // An entry stored as empty text returns that empty text; the default is for entries that
        // were not written. Section and ident form one key, such as "S/L_Item0".
        const auto Found = FEntries.find(Section + "/" + Ident);
        return Found == FEntries.end() ? Default : Found->second;
    }
    void WriteEntry(const std::string& Section, const std::string& Ident, const std::string& Value) override
    {
        FEntries[Section + "/" + Ident] = Value;
    }

private:
    std::map<std::string, std::string> FEntries;
};

// Another program rewrites the file as soon as a count has been read.
class TRewrittenFiler : public TRegFiler {
public:
    using TRegFiler::TRegFiler;
    // Differs from the old text of the tests in each value they read, so a mixture of old and new
    // would show: two items "new", a stream whose one byte 6E is 'n', and another font name and
    // size.
    static constexpr const char* Rewritten = "[S]\nL_ItemCount=2\nL_Item0=new\nL_Item1=new\nL_c=1\nL_d0=6E\n"
                                             "L_FontName=New\nL_FontSize=30\n";
    std::string ReadEntry(const std::string& Section, const std::string& Ident, const std::string& Default) override
    {
        // The value is fetched first and the file replaced afterwards. The other way round, the
        // first entry would already come from the new text.
        std::string Value = TRegFiler::ReadEntry(Section, Ident, Default);
        // These endings match the first entry read for a list (L_ItemCount), a stream (L_c) and a
        // font (L_FontName), so the change falls between the first entry and the rest.
        if (Ident.ends_with("Count") || Ident.ends_with("_c") || Ident.ends_with("_FontName"))
            WriteBytes(FLocation->IniFileName(), Rewritten);
        return Value;
    }
};

// A manager whose filers are of the given class. TFiler must be constructible from a TRegManager
// pointer, which the filers here get by inheriting the base constructors.
template <typename TFiler>
class TManagerOf : public TRegManager {
public:
    explicit TManagerOf(const std::string& IniPath) : TRegManager(nullptr)
    {
        SetRegType(TRegType::rtIni);
        SetIniFileName(IniPath);
        SetRegDir("Software\\Example");
        // The same name, section and ident as the fixture's Filer() uses by default, so both
        // address the same entries when they share a file.
        auto* Item = new TRegItem(RegItems());
        Item->SetName("L");
        Item->SetSection("S");
        Item->SetIdent("L");
    }
    TRegFiler* Filer() { return GetFiler("L"); }

protected:
    std::unique_ptr<TRegFiler> CreateFiler() override { return std::make_unique<TFiler>(this); }
};

}

TEST_F(CompositeValues, StringListsShrinkWithoutStaleEntriesAndAnEmptyListRemovesTheValue)
{
    TStringList List;
    Fill(List, {"a", "b", "c"});
    Filer()->WriteStrings(&List);
    EXPECT_EQ(ReadLines(IniPath), "[S]\nL_ItemCount=3\nL_Item0=a\nL_Item1=b\nL_Item2=c\n");

    // Going from three items to one has to remove L_Item1 and L_Item2, not just lower the count.
    Fill(List, {"x"});
    Filer()->WriteStrings(&List);
    EXPECT_EQ(ReadLines(IniPath), "[S]\nL_ItemCount=1\nL_Item0=x\n");

    List.Clear();
    Filer()->WriteStrings(&List);
    // The count goes along with the items, but the section's header line stays.
    EXPECT_EQ(ReadLines(IniPath), "[S]\n");
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(CompositeValues, ReadStringsTakesTheCountAndDefaultsMissingItemsToEmpty)
{
    TStringList List;
    Fill(List, {"old"});
    int Changes = 0;
    // Set after Fill, so that the filling is not counted. Reading then clears the list and adds
    // three items, yet reports a single change.
    List.OnChange = [&](TObject*) { ++Changes; };
    WriteBytes(IniPath, "[S]\nL_ItemCount=3\nL_Item0=a\nN_ItemCount=x\nN_Item0=a\nM_ItemCount=-2\n");
    Filer()->ReadStrings(&List);
    EXPECT_EQ(StringsOf(List), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(Changes, 1);
    // N has a count that is no number and M a negative one. Both read as an empty list, and N also
    // shows that the earlier contents are dropped and its stored item is ignored.
    for (const char* Ident : {"N", "M"}) {
        Filer(Ident)->ReadStrings(&List);
        EXPECT_EQ(List.Count(), 0) << Ident;
    }
}

// The worked cases of missing items, each file holding nothing beside the
// list: a missing item or stream line reads as empty text, wherever it is.
TEST_F(CompositeValues, MissingItemsAndLinesReadAsEmptyText)
{
    const struct {
        const char* File;
        std::vector<std::string> Strings;
        std::vector<uint8_t> Bytes;
    } Cases[] = {
        {"[S]\nL_ItemCount=3\nL_Item0=a\n", {"a", "", ""}, {}},
        {"[S]\nL_ItemCount=5\nL_Item0=a\nL_Item3=d\n", {"a", "", "", "d", ""}, {}},
        {"[S]\nL_ItemCount=2\nL_Item1=b\n", {"", "b"}, {}},
        {"[S]\nL_ItemCount=2\nL_Item0=\nL_Item1=\"\"\n", {"", ""}, {}},
        {"[S]\nL_c=3\nL_d0=61\nL_d2=63\n", {}, {'a', 'c'}},
        {"[S]\nL_c=4\nL_d3=6162\n", {}, {'a', 'b'}},
        {"[S]\nL_c=2\nL_d0=6162\nL_d1=6\n", {}, {0x61, 0x62, 0x06}},
    };
    for (const auto& Case : Cases) {
        WriteBytes(IniPath, Case.File);
        TStringList List;
        Filer()->ReadStrings(&List);
        EXPECT_EQ(StringsOf(List), Case.Strings) << Case.File;
        TMemoryStream Stream;
        Filer()->ReadStream(&Stream);
        EXPECT_EQ(Stream.Bytes(), Case.Bytes) << Case.File;
    }
    EXPECT_TRUE(Boxes.empty());
}

// A count edited by hand past the limit would take hours to read or to clear
// item by item: it counts as none, after one error box that names the entry.
// The budget filer shows that no item is read.
TEST_F(CompositeValues, CountsBeyondTheLimitShowTheirEntryAndCountAsNone)
{
    // The smallest count that is refused, to pin the limit exactly; the other cases lie far beyond
    // it.
    const std::string Over = std::to_string(TRegFiler::MaxListCount + 1);
    // The last field is the file expected after the read, equal to the planted one: a refused
    // count is reported but not corrected. The stream's count $7FFFFFFF is hexadecimal for
    // 2147483647, the largest signed 32-bit number, so a count written in that notation is checked
    // too.
    const struct {
        const char* Name;
        std::string File;
        std::function<void(TRegFiler&)> Operation;
        std::string CountIdent;
        std::string After;
    } Cases[] = {
        {"ReadStrings", "[S]\nL_ItemCount=2000000000\nL_Item0=a\n",
            [](TRegFiler& F) {
                // The list starts filled to show that a refused count still empties it, just as a
                // count of 0 would.
                TStringList List;
                Fill(List, {"old"});
                F.ReadStrings(&List);
                EXPECT_EQ(List.Count(), 0);
            },
            "L_ItemCount", "[S]\nL_ItemCount=2000000000\nL_Item0=a\n"},
        {"ReadStrings past the limit by one", "[S]\nL_ItemCount=" + Over + "\nL_Item0=a\n",
            [](TRegFiler& F) {
                TStringList List;
                F.ReadStrings(&List);
                EXPECT_EQ(List.Count(), 0);
            },
            "L_ItemCount", "[S]\nL_ItemCount=" + Over + "\nL_Item0=a\n"},
        {"ReadStream", "[S]\nL_c=$7FFFFFFF\nL_d0=61\n",
            [](TRegFiler& F) {
                TMemoryStream Stream;
                F.ReadStream(&Stream);
                EXPECT_EQ(Stream.Size(), 0);
            },
            "L_c", "[S]\nL_c=$7FFFFFFF\nL_d0=61\n"},
    };
    for (const auto& Case : Cases) {
        WriteBytes(IniPath, Case.File);
        Boxes.clear();
        // Made anew for each case, so its filer starts with the full read budget. The single count
        // read fits easily; a loop over the items would raise at read 21 and fail the check for no
        // exception.
        TManagerOf<TBudgetFiler> Budgeted(IniPath);
        EXPECT_NO_THROW(Case.Operation(*Budgeted.Filer())) << Case.Name;
        ASSERT_EQ(Boxes.size(), 1u) << Case.Name;
        EXPECT_NE(Boxes[0].find("[S] " + Case.CountIdent), std::string::npos) << Boxes[0];
        EXPECT_EQ(ReadLines(IniPath), Case.After) << Case.Name;
    }
}

// A write replaces the value whatever its old count says, past the bound,
// no number or negative: the new count goes in, every old item or line up
// to the bound goes from an INI file, and the count too for an empty list.
// The value then reads without a box.
TEST_F(CompositeValues, AWriteReplacesAListWhateverItsOldCountSays)
{
    // Items are numbered from 0, so this is the highest index that a list within the bound can
    // have.
    const std::string Last = std::to_string(TRegFiler::MaxListCount - 1);
    for (const std::string Count : {"70000", "x", "-3"}) {
        WriteBytes(IniPath, "[S]\nK=1\nL_ItemCount=" + Count + "\nL_Item0=a\nL_Item1=b\nL_Item7=h\nL_Item" + Last
                                + "=z\nL_c=" + Count + "\nL_d0=61\nL_d3=62\nL_d" + Last + "=63\n");
        Boxes.clear();
        TStringList List;
        Fill(List, {"x"});
        Filer()->WriteStrings(&List);
        const auto Empty = StreamOf({});
        Filer()->WriteStream(Empty.get());
        EXPECT_EQ(ReadLines(IniPath), "[S]\nK=1\nL_ItemCount=1\nL_Item0=x\n") << Count;
        TStringList Back;
        Filer()->ReadStrings(&Back);
        EXPECT_EQ(StringsOf(Back), std::vector<std::string>{"x"}) << Count;
        EXPECT_TRUE(Boxes.empty()) << Count;
    }

    // Here the new list is empty, so the count has to go as well as items 3 and the last one,
    // leaving K alone.
    WriteBytes(IniPath, "[S]\nL_ItemCount=70000\nL_Item3=d\nL_Item" + Last + "=z\nK=1\n");
    TStringList List;
    Filer()->WriteStrings(&List);
    EXPECT_EQ(ReadLines(IniPath), "[S]\nK=1\n");

    Manager.SetRegType(TRegType::rtReg);
    for (const std::string Count : {"70000", "x", "-3"}) {
        // Plants the unusable count straight into the registry, past the list logic that would
        // write a proper one.
        Filer()->WriteEntry("S", "L_ItemCount", Count);
        // The list is empty at this point in each pass: it is not filled before the first one, and
        // the Clear at the end of the loop prepares the next.
        Filer()->WriteStrings(&List);
        EXPECT_EQ(Filer()->ReadEntry("S", "L_ItemCount", "-"), "-") << Count;
        // The count was just deleted, so it is planted again to try a list with an item against
        // the same old value.
        Filer()->WriteEntry("S", "L_ItemCount", Count);
        Fill(List, {"x"});
        Filer()->WriteStrings(&List);
        TStringList Back;
        Filer()->ReadStrings(&Back);
        EXPECT_EQ(StringsOf(Back), std::vector<std::string>{"x"}) << Count;
        List.Clear();
    }
    EXPECT_TRUE(Boxes.empty());
}

// The bound on counts holds for writing as for reading: a list or stream
// just at it is written and reads back whole; one item or line more shows
// the box naming the count's entry and writes nothing, so the old value
// stays.
TEST_F(CompositeValues, ABoundHoldsForWritingAsForReading)
{
    const int32_t Max = TRegFiler::MaxListCount;
    const std::string Over = std::to_string(Max + 1);
    const std::string Old = "[S]\nL_ItemCount=1\nL_Item0=old\nL_c=1\nL_d0=6F\n";
    // Reads through the fixture's filer, so it checks whichever store the manager is set to at the
    // time of the call. 6F in the planted text is the byte 'o'.
    const auto ExpectOldValue = [&](const std::string& What) {
        TStringList Back;
        Filer()->ReadStrings(&Back);
        EXPECT_EQ(StringsOf(Back), std::vector<std::string>{"old"}) << What;
        TMemoryStream Stream;
        Filer()->ReadStream(&Stream);
        EXPECT_EQ(Stream.Bytes(), std::vector<uint8_t>{'o'}) << What;
    };

    // The list's own rules, on a filer whose entries cost next to nothing.
    TManagerOf<TMemoryFiler> Memory("");
    // Filled with exactly as many items as the bound allows, each its own index as text, so an
    // item out of place would show.
    TStringList List;
    for (int32_t I = 0; I < Max; ++I)
        List.Add(std::to_string(I));
    Memory.Filer()->WriteStrings(&List);
    TStringList Back;
    Memory.Filer()->ReadStrings(&Back);
    EXPECT_EQ(StringsOf(Back), StringsOf(List));
    EXPECT_TRUE(Boxes.empty());
    // The list now has one item too many and stays that way for both stores in the loop below.
    List.Add("one more");
    Memory.Filer()->WriteStrings(&List);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("[S] L_ItemCount=" + Over), std::string::npos) << Boxes[0];
    Memory.Filer()->ReadStrings(&Back);
    // The refused write left the entries of the full list in place, so the earlier count still
    // reads back.
    EXPECT_EQ(Back.Count(), Max);

    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        WriteBytes(IniPath, Old);
        // The old value is also written through the filer, because the planted file text does not
        // reach the registry. With the INI store this repeats what the file already holds.
        TStringList Stored;
        Fill(Stored, {"old"});
        Filer()->WriteStrings(&Stored);
        const auto OldStream = StreamOf({'o'});
        Filer()->WriteStream(OldStream.get());
        // Drops the box left by the refused write before this one, so that the next check counts a
        // single write.
        Boxes.clear();
        Filer()->WriteStrings(&List);
        ASSERT_EQ(Boxes.size(), 1u) << static_cast<int>(Type);
        EXPECT_NE(Boxes[0].find("[S] L_ItemCount=" + Over), std::string::npos) << Boxes[0];
        // With the INI store this shows that nothing was written; with the registry, that the file
        // was not touched at all.
        EXPECT_EQ(ReadLines(IniPath), Old);
        ExpectOldValue("a list past the bound in store " + std::to_string(static_cast<int>(Type)));
    }
    // The last part checks the file again, so the fixture goes back from the registry to the INI
    // store.
    Manager.SetRegType(TRegType::rtIni);
    Boxes.clear();

    // A stream of 2 MB, in lines kept by the filer, though the file is named.
    TManagerOf<TMemoryFiler> Lines(IniPath);
    // A line holds 32 bytes, so this fills exactly the greatest number of lines.
    std::vector<uint8_t> Bytes(static_cast<size_t>(Max) * 32);
    // The term I * 7 alone would repeat after 256 bytes, which is 8 lines. Adding I / 256 shifts
    // each following block, so byte 0 is 0 and byte 256 is 1, and exchanged neighbouring blocks
    // are noticed.
    for (size_t I = 0; I < Bytes.size(); ++I)
        Bytes[I] = static_cast<uint8_t>(I * 7 + I / 256);
    const auto Full = StreamOf(Bytes);
    Lines.Filer()->WriteStream(Full.get());
    EXPECT_EQ(Lines.Filer()->ReadEntry("S", "L_c", "-"), std::to_string(Max));
    TMemoryStream FullBack;
    Lines.Filer()->ReadStream(&FullBack);
    EXPECT_TRUE(FullBack.Bytes() == Bytes);
    EXPECT_TRUE(Boxes.empty());

    // One byte past the full lines needs a line of its own, which makes the count one more than
    // the bound.
    Bytes.push_back(0x01);
    const auto OneMore = StreamOf(Bytes);
    WriteBytes(IniPath, Old);
    Filer()->WriteStream(OneMore.get());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("[S] L_c=" + Over), std::string::npos) << Boxes[0];
    EXPECT_EQ(ReadLines(IniPath), Old);
    ExpectOldValue("a stream past the bound");
}

// A count at the limit is a list like any other, read item by item.
TEST_F(CompositeValues, ACountAtTheLimitReadsWhole)
{
    TManagerOf<TMemoryFiler> Memory("");
    Memory.Filer()->WriteEntry("S", "L_ItemCount", std::to_string(TRegFiler::MaxListCount));
    // Just the last item is stored. Reading one item too few would lose it, and the items before
    // it come back as empty text.
    Memory.Filer()->WriteEntry("S", "L_Item" + std::to_string(TRegFiler::MaxListCount - 1), "last");
    TStringList List;
    Memory.Filer()->ReadStrings(&List);
    ASSERT_EQ(List.Count(), TRegFiler::MaxListCount);
    EXPECT_EQ(List.Strings(TRegFiler::MaxListCount - 1), "last");
    EXPECT_TRUE(Boxes.empty());
}

// Items that the file lacks, among them the ones at the end, are deleted too.
TEST_F(CompositeValues, AShorterListDeletesEveryItemPastItsEnd)
{
    // Pairs of the file before and after writing the one item x. In the first, items 0 and 1 are
    // missing, so deleting must go on past the gap to reach item 2. In the second, the items stand
    // out of order. The third shows that entries kept are changed in place, with K still after
    // them.
    const std::pair<const char*, const char*> Cases[] = {
        {"[S]\nL_ItemCount=3\nL_Item2=c\n", "[S]\nL_ItemCount=1\nL_Item0=x\n"},
        {"[S]\nL_ItemCount=4\nL_Item3=d\nL_Item1=b\n", "[S]\nL_ItemCount=1\nL_Item0=x\n"},
        {"[S]\nL_ItemCount=3\nL_Item0=a\nL_Item1=b\nL_Item2=c\nK=1\n", "[S]\nL_ItemCount=1\nL_Item0=x\nK=1\n"},
    };
    for (const auto& [File, After] : Cases) {
        WriteBytes(IniPath, File);
        TStringList List;
        Fill(List, {"x"});
        Filer()->WriteStrings(&List);
        EXPECT_EQ(ReadLines(IniPath), After) << File;
    }
}

// Nothing in the store bounds a list kept elsewhere: its items, empty and
// missing ones too, read back as they were written, with no file named and
// no error box.
TEST_F(CompositeValues, ListsOfAFilerThatKeepsEntriesElsewhereReadBackWhole)
{
    TManagerOf<TMemoryFiler> Memory("");
    TStringList List;
    Fill(List, {"a", "", "c", ""});
    Memory.Filer()->WriteStrings(&List);
    TStringList Back;
    Memory.Filer()->ReadStrings(&Back);
    EXPECT_EQ(StringsOf(Back), StringsOf(List));

    // Raises the stored count by hand from 4 to 5 and adds the fifth item, so the reader must
    // follow the count entry and not the length of the list written before.
    Memory.Filer()->WriteEntry("S", "L_ItemCount", "5");
    Memory.Filer()->WriteEntry("S", "L_Item4", "e");
    Memory.Filer()->ReadStrings(&Back);
    EXPECT_EQ(StringsOf(Back), (std::vector<std::string>{"a", "", "c", "", "e"}));

    EXPECT_TRUE(Boxes.empty());

    // A stream checks that the file is known, and then reads the filer's entries.
    TManagerOf<TMemoryFiler> Named(IniPath);
    Named.Filer()->WriteEntry("S", "L_c", "3");
    Named.Filer()->WriteEntry("S", "L_d0", "61");
    Named.Filer()->WriteEntry("S", "L_d2", "63");
    TMemoryStream Stream;
    Named.Filer()->ReadStream(&Stream);
    EXPECT_EQ(Stream.Bytes(), (std::vector<uint8_t>{'a', 'c'}));
    EXPECT_TRUE(Boxes.empty());
    // Although a file name was set, the work went through the filer's own entries and no file was
    // created.
    EXPECT_TRUE(Folder.Names().empty());
}

// Every entry of a list or stream is read once, in order, empty or missing.
TEST_F(CompositeValues, CompositeReadsReadEachEntryOnceInOrder)
{
    TRecordingManager Recording(IniPath);
    WriteBytes(IniPath, "[S]\nT_ItemCount=3\nT_Item0=a\nT_Item1=\nT_c=3\nT_d1=61\n");
    TStringList List;
    Recording.GetFiler("T")->ReadStrings(&List);
    TMemoryStream Stream;
    Recording.GetFiler("T")->ReadStream(&Stream);
    EXPECT_EQ(Recording.Calls, (std::vector<std::string>{
        "read T_ItemCount", "read T_Item0", "read T_Item1", "read T_Item2",
        "read T_c", "read T_d0", "read T_d1", "read T_d2",
    }));
    EXPECT_EQ(StringsOf(List), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(Stream.Bytes(), std::vector<uint8_t>{'a'});
}

TEST_F(CompositeValues, StringListsRoundTripInTheRegistryToo)
{
    Manager.SetRegType(TRegType::rtReg);
    TStringList List;
    // The empty item in the middle must survive as an item and not be taken for a missing value
    // that ends the list.
    Fill(List, {"one", "", "three"});
    Filer()->WriteStrings(&List);
    TStringList Back;
    Filer()->ReadStrings(&Back);
    EXPECT_EQ(StringsOf(Back), StringsOf(List));
}

TEST_F(CompositeValues, StreamLinesHold32BytesEach)
{
    // Pairs a number of bytes with the expected length of each line in hex digits, two to a byte:
    // 33 bytes make one full line of 64 digits and one of 2. The empty stream comes last and so
    // has to remove the two lines of the 64-byte case.
    const struct {
        size_t Bytes;
        std::vector<size_t> LineLengths;
    } Cases[] = {{3, {6}}, {32, {64}}, {33, {64, 2}}, {40, {64, 16}}, {64, {64, 64}}, {0, {}}};
    for (const auto& Case : Cases) {
        const auto Stream = StreamOf(Counting(Case.Bytes));
        Filer()->WriteStream(Stream.get());
        const std::string Count = Case.LineLengths.empty() ? "-" : std::to_string(Case.LineLengths.size());
        EXPECT_EQ(Entry("L_c"), Count) << Case.Bytes;
        for (size_t I = 0; I < Case.LineLengths.size(); ++I)
            EXPECT_EQ(Entry("L_d" + std::to_string(I)).size(), Case.LineLengths[I]) << Case.Bytes << " line " << I;
        // The entry after the last line must not exist, so no empty line follows a stream that
        // ends on a line boundary, as with 32 or 64 bytes.
        EXPECT_EQ(Entry("L_d" + std::to_string(Case.LineLengths.size())), "-") << Case.Bytes;
    }
    EXPECT_EQ(ReadLines(IniPath), "[S]\n");
}

TEST_F(CompositeValues, StreamBytesAreUppercaseHexMostSignificantDigitFirst)
{
    const auto Text = StreamOf({'a', 'b', 'c'});
    Filer()->WriteStream(Text.get());
    EXPECT_EQ(Entry("L_c"), "1");
    EXPECT_EQ(Entry("L_d0"), "616263");

    // Small values keep their leading zero: 0x0F is written as 0F. Without it the pairs after it
    // would shift.
    const auto High = StreamOf({0x00, 0x0F, 0xA6, 0xFF});
    Filer()->WriteStream(High.get());
    EXPECT_EQ(Entry("L_d0"), "000FA6FF");
}

TEST_F(CompositeValues, WriteStreamStoresTheWholeStreamAndLeavesItAtItsEnd)
{
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        const auto Stream = StreamOf(Counting(40));
        // A position in the middle must not matter: the 40 bytes are stored from the first one,
        // and the stream ends at 40, not back at 17.
        Stream->SetPosition(17);
        Filer()->WriteStream(Stream.get());
        EXPECT_EQ(Stream->Position(), 40);
        TMemoryStream Back;
        Filer()->ReadStream(&Back);
        EXPECT_EQ(Back.Bytes(), Counting(40)) << static_cast<int>(Type);
    }
}

TEST_F(CompositeValues, ReadStreamDecodesPairsLeniently)
{
    // L ends in a lone digit, which gives 0x06. G has a pair with a bad digit, 6G, which gives
    // 0x00 and does not stop the pair 61 after it. W mixes upper and lower case digits. X has a
    // count that is no number, so its line is ignored.
    WriteBytes(IniPath, "[S]\nL_c=2\nL_d0=6162\nL_d1=6\nG_c=1\nG_d0=6G61\nW_c=1\nW_d0=a6fF\nX_c=x\nX_d0=61\n");
    const std::pair<const char*, std::vector<uint8_t>> Cases[] = {
        {"L", {0x61, 0x62, 0x06}}, {"G", {0x00, 0x61}}, {"W", {0xA6, 0xFF}}, {"X", {}},
    };
    for (const auto& [Ident, Expected] : Cases) {
        TMemoryStream Stream;
        Filer(Ident)->ReadStream(&Stream);
        EXPECT_EQ(Stream.Bytes(), Expected) << Ident;
    }
}

TEST_F(CompositeValues, ReadStreamAppendsAtThePosition)
{
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        const auto Stored = StreamOf({'x', 'y'});
        Filer()->WriteStream(Stored.get());
        const auto Stream = StreamOf({1, 2, 3});
        // Reading starts at the stream's position and writes over what follows: the bytes 2 and 3
        // become 'x' and 'y', the first byte stays, and the position ends behind the last byte
        // read.
        Stream->SetPosition(1);
        Filer()->ReadStream(Stream.get());
        EXPECT_EQ(Stream->Bytes(), (std::vector<uint8_t>{1, 'x', 'y'})) << static_cast<int>(Type);
        EXPECT_EQ(Stream->Position(), 3);
    }
}

TEST_F(CompositeValues, RegistryStreamsAreOneBinaryValue)
{
    Manager.SetRegType(TRegType::rtReg);
    const auto Stream = StreamOf({'a', 'b', 'c'});
    Filer()->WriteStream(Stream.get());
    // A registry object of its own looks at the stored value directly, without the filer's reading
    // code. The false asks that the key not be created, so opening it proves that the write made
    // it.
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey("\\Software\\Example\\S", false));
    const std::vector<std::byte> Data = Registry.ReadBinaryData("L");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Data.data()), Data.size()), "abc");

    // Unlike in the INI file, where the entries disappear, an empty stream stays in the registry
    // as a value with no data.
    const auto Empty = StreamOf({});
    Filer()->WriteStream(Empty.get());
    EXPECT_TRUE(Registry.ValueExists("L"));
    EXPECT_TRUE(Registry.ReadBinaryData("L").empty());

    // A missing value appends nothing; a text value is the wrong type.
    TMemoryStream Back;
    Filer("Missing")->ReadStream(&Back);
    EXPECT_EQ(Back.Size(), 0);
    // The text is stored under the very name the stream is read from. The wrong type raises an
    // exception to the caller instead of showing a box.
    Filer("Text")->WriteString("abc");
    EXPECT_THROW(Filer("Text")->ReadStream(&Back), ERegistryException);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(CompositeValues, FontsAreFourEntriesWithColourTexts)
{
    TFont Font;
    Font.SetName("Arial");
    Font.SetSize(12);
    Font.SetColor(0x00A6DBFB);
    // Style is stored as a sum of bits: bold is bit 0 and strikeout bit 3, so 1 + 8 gives the 9 in
    // the file. The colour is written with eight hex digits, but a system colour such as
    // clWindowText by its name.
    Font.SetStyle({fsBold, fsStrikeOut});
    Filer("Title")->WriteFont(&Font);
    EXPECT_EQ(ReadLines(IniPath),
        "[S]\nTitle_FontName=Arial\nTitle_FontSize=12\nTitle_FontColor=$00A6DBFB\nTitle_FontStyle=9\n");
    Font.SetColor(clWindowText);
    Filer("Title")->WriteFont(&Font);
    EXPECT_EQ(Entry("Title_FontColor"), "clWindowText");

    TFont Back;
    Filer("Title")->ReadFont(&Back);
    EXPECT_EQ(Back.Name(), "Arial");
    EXPECT_EQ(Back.Size(), 12);
    EXPECT_EQ(Back.Color(), clWindowText);
    EXPECT_EQ(Back.Style(), (TFontStyles{fsBold, fsStrikeOut}));
}

TEST_F(CompositeValues, ReadFontChangesOnlyWhatIsStored)
{
    // A style of 5 is 1 + 4, bold and underline. The colour may be a name in any case or a decimal
    // number: 10935291 is 0x00A6DBFB. For E, a size that is no number leaves the size at 9.
    WriteBytes(IniPath, "[S]\nA_FontSize=14\nB_FontStyle=5\nC_FontColor=clred\nD_FontColor=10935291\n"
                        "E_FontSize=big\nE_FontStyle=$1F2\n");
    TFont Plain;
    Plain.SetName("Liberation Sans");
    Plain.SetSize(9);
    Plain.SetStyle({fsItalic});
    // Gives each case a fresh copy of Plain, so values read for one ident cannot carry over into
    // the next.
    const auto Read = [&](const char* Ident) {
        auto Font = std::make_unique<TFont>();
        Font->Assign(&Plain);
        Filer(Ident)->ReadFont(Font.get());
        return Font;
    };
    const auto A = Read("A");
    EXPECT_EQ(A->Size(), 14);
    EXPECT_EQ(A->Name(), Plain.Name());
    EXPECT_EQ(A->Color(), Plain.Color());
    EXPECT_EQ(A->Style(), Plain.Style());
    EXPECT_EQ(Read("B")->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(Read("C")->Color(), clRed);
    EXPECT_EQ(Read("D")->Color(), 0x00A6DBFBu);
    const auto E = Read("E");
    EXPECT_EQ(E->Size(), 9);
    EXPECT_EQ(E->Style(), (TFontStyles{fsItalic})); // 0x1F2: only bits 0 to 3 name styles
}

// Nothing stored leaves the whole font as it was: a height between two sizes
// in points keeps its pixels, whatever the resolution.
TEST_F(CompositeValues, ReadFontWithNothingStoredLeavesTheWholeFont)
{
    WriteBytes(IniPath, "[S]\nK=1\n");
    for (const int PixelsPerInch : {96, 120, 144}) {
        // Covers both signs and zero. At 96 pixels an inch a height of -14 is 10.5 points; going
        // through a whole size would turn it into -13 or -15, which the height in FontState would
        // show.
        for (int Height = -40; Height <= 40; ++Height) {
            TFont Font;
            Font.SetPixelsPerInch(PixelsPerInch);
            Font.SetName("Arial");
            Font.SetHeight(Height);
            Font.SetColor(0x00A6DBFB);
            Font.SetStyle({fsBold, fsUnderline});
            Font.SetCharset(SHIFTJIS_CHARSET);
            const std::string Before = FontState(Font);
            Filer()->ReadFont(&Font);
            EXPECT_EQ(FontState(Font), Before) << PixelsPerInch;
        }
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(CompositeValues, ABadColourTextRaisesAfterNameAndSize)
{
    WriteBytes(IniPath, "[S]\nF_FontName=Arial\nF_FontSize=20\nF_FontColor=reddish\nF_FontStyle=1\n");
    TFont Font;
    EXPECT_THROW(Filer("F")->ReadFont(&Font), EConvertError);
    // Entries are applied one by one in the order name, size, colour, style. The first two are
    // therefore already set when the colour raises, while colour and style keep their defaults
    // even though a style is stored.
    EXPECT_EQ(Font.Name(), "Arial");
    EXPECT_EQ(Font.Size(), 20);
    EXPECT_EQ(Font.Color(), clWindowText);
    EXPECT_TRUE(Font.Style().Empty());
}

TEST_F(CompositeValues, PrimitiveCallsComeInTheirOrder)
{
    TRecordingManager Recording(IniPath);
    TFont Font;
    Font.SetName("Arial");
    Font.SetSize(10);
    Recording.GetFiler("T")->WriteFont(&Font);
    Recording.GetFiler("T")->ReadFont(&Font);
    TStringList List;
    Fill(List, {"a", "b"});
    Recording.GetFiler("T")->WriteStrings(&List);
    // Writing a list starts by reading the old count, from which the surplus items are known, and
    // writes the new count before the items.
    EXPECT_EQ(Recording.Calls, (std::vector<std::string>{
        "write T_FontName=Arial", "write T_FontSize=10", "write T_FontColor=clWindowText", "write T_FontStyle=0",
        "read T_FontName", "read T_FontSize", "read T_FontColor", "read T_FontStyle",
        "read T_ItemCount", "write T_ItemCount=2", "write T_Item0=a", "write T_Item1=b",
    }));
}

TEST_F(CompositeValues, AMissingBackEndShowsItsBoxOncePerPrimitive)
{
    Manager.SetIniFileName("");
    TStringList List;
    Fill(List, {"a", "b", "c"});
    Filer()->WriteStrings(&List);
    // Five primitives each show a box: reading the old count, writing the new one and writing
    // three items.
    EXPECT_EQ(Boxes, std::vector<std::string>(5, "can not create Inifile object."));

    // At 96 pixels an inch these heights are 10.5 and 13.5 points, so a font that took its own
    // size back as the default would change height.
    for (const int Height : {-14, -18}) {
        Boxes.clear();
        TFont Font;
        Font.SetName("Arial");
        Font.SetHeight(Height);
        const std::string Before = FontState(Font);
        Filer()->ReadFont(&Font);
        EXPECT_EQ(Boxes.size(), 4u);
        EXPECT_EQ(FontState(Font), Before);
    }

    Boxes.clear();
    TMemoryStream Stream;
    Filer()->ReadStream(&Stream);
    // A stream finds out before its entries that there is no file and so shows one box, while a
    // font above showed one for each of its four entries.
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Stream.Size(), 0);

    Boxes.clear();
    Filer()->ReadStrings(&List);
    // Reading the count fails and yields no items, so no further entry is asked for and no second
    // box appears.
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(List.Count(), 0);

    Boxes.clear();
    Manager.SetRegType(TRegType::rtReg);
    Manager.SetRegDir("");
    Filer()->WriteStream(&Stream);
    EXPECT_EQ(Boxes, std::vector<std::string>(1, "can not create Registry object."));
}

TEST_F(CompositeValues, NilArgumentsAndAnUnboundFilerDoNothing)
{
    // An unknown name still gives a filer that can be called, but it is bound to no item and so
    // has nowhere to read or write.
    TRegFiler* Unbound = Manager.GetFiler("nothing");
    // Whatever asking for the unknown name may have shown is left out; the check at the end is
    // about the calls below.
    Boxes.clear();
    TFont Font;
    TStringList List;
    Fill(List, {"keep"});
    TMemoryStream Stream;
    Unbound->WriteFont(&Font);
    Unbound->ReadStrings(&List);
    Unbound->WriteStream(&Stream);
    Unbound->ReadStream(&Stream);
    Filer()->WriteFont(nullptr);
    Filer()->ReadStrings(nullptr);
    Filer()->ReadStream(nullptr);
    Filer()->WriteControl(nullptr);
    Filer()->ReadControl(nullptr);
    // The list still holds "keep": without an item the read returns before clearing, unlike a read
    // whose count is missing.
    EXPECT_EQ(List.Count(), 1);
    EXPECT_TRUE(Folder.Names().empty());
    EXPECT_TRUE(Boxes.empty());
}

// One list, stream or font reads the file once: what another program writes
// meanwhile is seen by the next value read, not halfway through this one.
TEST_F(CompositeValues, AValueIsReadFromTheFileAsItWasAtItsFirstEntry)
{
    const std::string Old = "[S]\nL_ItemCount=2\nL_Item0=a\nL_Item1=b\nL_c=1\nL_d0=61\nL_FontName=Old\nL_FontSize=12\n";
    TManagerOf<TRewrittenFiler> Rewritten(IniPath);

    // The old text has to be planted again before each kind of value, because the read before it
    // replaced the file.
    WriteBytes(IniPath, Old);
    TStringList List;
    Rewritten.Filer()->ReadStrings(&List);
    EXPECT_EQ(StringsOf(List), (std::vector<std::string>{"a", "b"}));

    WriteBytes(IniPath, Old);
    TMemoryStream Stream;
    Rewritten.Filer()->ReadStream(&Stream);
    EXPECT_EQ(Stream.Bytes(), std::vector<uint8_t>{'a'});

    WriteBytes(IniPath, Old);
    TFont Font;
    Rewritten.Filer()->ReadFont(&Font);
    EXPECT_EQ(Font.Name(), "Old");
    EXPECT_EQ(Font.Size(), 12);

    // This time the file is not planted again, so it still holds what the font read left there,
    // and the next value read sees the new text.
    Rewritten.Filer()->ReadStrings(&List);
    EXPECT_EQ(StringsOf(List), (std::vector<std::string>{"new", "new"}));
}

// Every item is checked before any entry is written: a list that the file
// refuses (a line break, text that a UTF-16 file cannot hold) raises the
// file's error and leaves the old list whole.
TEST_F(CompositeValues, AListTheFileRefusesLeavesTheOldListWhole)
{
    const std::string Old = "[S]\nK=1\nL_ItemCount=2\nL_Item0=p\nL_Item1=q\n";
    // The offending item stands behind acceptable ones in three of the cases, so checking each
    // item just before writing it would already have replaced "p" with "a". In the last case the
    // byte FF is not valid UTF-8 and has no UTF-16 form.
    const struct {
        const char* What;
        std::string File;
        std::vector<std::string> Items;
    } Cases[] = {
        {"a line break inside", Old, {"a", "b\nc", "d"}},
        {"a carriage return last", Old, {"a", "b", "c\r"}},
        {"a line break alone", Old, {"\n"}},
        {"no UTF-8 for a UTF-16 file", EncodeText("\xEF\xBB\xBF" + Old, TTextEncoding::teUtf16LE), {"a", "b\xFF"}},
    };
    for (const auto& Case : Cases) {
        WriteBytes(IniPath, Case.File);
        TStringList List;
        for (const std::string& Item : Case.Items)
            List.Add(Item);
        EXPECT_THROW(Filer()->WriteStrings(&List), EIniFileException) << Case.What;
        // Compares the whole file, in its own encoding, so even a rewrite with the same entries in
        // another form would be noticed.
        EXPECT_EQ(ReadLines(IniPath), Case.File) << Case.What;
        TStringList Back;
        Filer()->ReadStrings(&Back);
        EXPECT_EQ(StringsOf(Back), (std::vector<std::string>{"p", "q"})) << Case.What;
        // The refused write may leave no other file beside the INI file either.
        EXPECT_EQ(Folder.Names(), std::vector<std::string>{"Trayvo.ini"}) << Case.What;
    }
}

// A write keeps what another program wrote before it: the file is read
// again under its lock.
TEST_F(CompositeValues, AWriteKeepsWhatAnotherProgramWroteBeforeIt)
{
    WriteBytes(IniPath, "[S]\nL_ItemCount=1\nL_Item0=a\n");
    TManagerOf<TRewrittenFiler> Rewritten(IniPath);
    TStringList List;
    Fill(List, {"x"});
    // The write first reads the old count, 1, and at that moment the filer replaces the file. The
    // new count and item 0 then go into the replaced text, so the stream and font entries stay.
    // L_Item1 stays as well, because the count read before the change named just one item and left
    // none to delete.
    Rewritten.Filer()->WriteStrings(&List);
    EXPECT_EQ(ReadLines(IniPath), "[S]\nL_ItemCount=1\nL_Item0=x\nL_Item1=new\nL_c=1\nL_d0=6E\nL_FontName=New\n"
                                  "L_FontSize=30\n");
}
