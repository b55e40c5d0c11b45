/*
 * Checks how a manager finds an item by name and binds its filer to it, and what becomes of that
 * filer afterwards. GetFiler hands out the same filer object at each lookup, so a pointer kept by
 * a test changes its meaning with the next lookup, with a change of store, or when the bound item
 * goes. Further tests cover copying and ownership of items, a descendant manager with its own
 * filer, and writes grouped by InOneBatch. Many tests use items with an empty section, whose reads
 * give the default and so reveal which item was bound.
 */
#include "settings/SettingsFixture.h"
#include "classlib/core/CaselessPairs.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/Strings.h"
#include "classlib/core/TextUtils.h"
#include "classlib/system/IniFile.h"
#include "classlib/system/LockedFile.h"
#include "classlib/system/RegIniFile.h"

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace {

using RegManager = SettingsFixture;

// Reads upper-cased text and keeps what it would write, to show that a
// descendant manager's filer takes over every value operation.
class TRecordingFiler : public TRegFiler {
public:
    using TRegFiler::TRegFiler;
    // The writes in call order, each as Section/Ident=Value.
    std::vector<std::string> Written;

    // The base class finds the value first, so a default is upper-cased just like a stored text.
    std::string ReadEntry(const std::string& Section, const std::string& Ident, const std::string& Default) override
    {
        return UpperCase(TRegFiler::ReadEntry(Section, Ident, Default));
    }
    // The base method is not called, so nothing written through this filer reaches a store.
    void WriteEntry(const std::string& Section, const std::string& Ident, const std::string& Value) override
    {
        Written.push_back(Section + "/" + Ident + "=" + Value);
    }
};

// Replacing CreateFiler is all a descendant needs to do. The override is reached only by calls
// made after the base constructor has finished, since a virtual call inside that constructor would
// still run the base version.
class TRecordingManager : public TRegManager {
public:
    using TRegManager::TRegManager;

protected:
    std::unique_ptr<TRegFiler> CreateFiler() override { return std::make_unique<TRecordingFiler>(this); }
};

}

// Items with an empty section read their default without touching the store,
// which shows here which item a lookup bound.
TEST_F(RegManager, LookupIgnoresCaseAndFindsTheFirstMatch)
{
    AddItem("Form1Left", "", "Left", "first");
    AddItem("FORM1LEFT", "", "Left", "second");
    // An empty name is a name like any other: it matches this item and shows no box.
    AddItem("", "", "Left", "unnamed");
    EXPECT_EQ(Manager.GetFiler("form1left")->ReadString(), "first");
    EXPECT_EQ(Manager.GetFiler("FORM1LEFT")->ReadString(), "first");
    EXPECT_EQ(Manager.GetFiler("")->ReadString(), "unnamed");
    EXPECT_TRUE(Boxes.empty());

    // Blanks count as part of the name, so this matches nothing. The message adds a blank on
    // either side of the name, which is why two stand before Form1Left in the expected text.
    EXPECT_EQ(Manager.GetFiler(" Form1Left")->ReadString(), "");
    EXPECT_EQ(Boxes, std::vector<std::string>{"['  Form1Left '] is invalid."});
}

TEST_F(RegManager, LookupIgnoresCaseForEveryLetter)
{
    for (const TCaselessPair& Pair : CaselessPairs) {
        SCOPED_TRACE(std::string(Pair.A) + " / " + Pair.B);
        // Items and boxes are emptied for each pair, or an item left from an earlier pair could
        // answer the lookup and an old box would spoil the count.
        Manager.RegItems()->Clear();
        Boxes.clear();
        AddItem(Pair.A, "", "Ident", "found");
        EXPECT_EQ(Manager.GetFiler(Pair.B)->ReadString(), Pair.Same ? "found" : "");
        EXPECT_EQ(Boxes.size(), Pair.Same ? 0U : 1U);
    }
}

TEST_F(RegManager, UnknownNameShowsTheBoxOnceAndLeavesTheFilerUnbound)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    // A failed lookup still returns a filer, so callers can chain a read without testing for null.
    // Unbound, it reads 0, an empty text or false, not the default 335, and it drops writes
    // without another box.
    TRegFiler* Filer = Manager.GetFiler("Foo");
    EXPECT_EQ(Boxes, std::vector<std::string>{"[' Foo '] is invalid."});
    EXPECT_EQ(Filer->ReadInteger(), 0);
    EXPECT_EQ(Filer->ReadString(), "");
    EXPECT_FALSE(Filer->ReadBool());
    Filer->WriteInteger(5);
    Filer->WriteString("x");
    Filer->WriteBool(true);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Folder.Names().empty());
}

TEST_F(RegManager, EmptyCollectionFindsNothing)
{
    EXPECT_EQ(Manager.GetFiler("Form1Left")->ReadInteger(), 0);
    EXPECT_EQ(Boxes, std::vector<std::string>{"[' Form1Left '] is invalid."});
}

TEST_F(RegManager, EveryLookupRebindsTheOneFiler)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    AddItem("Form1Top", "Form\\Form1", "Top", "320");
    TRegFiler* Kept = Manager.GetFiler("Form1Left");
    // The second lookup moves the shared filer, so Kept now reads Form1Top with its default 320.
    // Two settings cannot be held side by side through two pointers; each needs its own lookup
    // just before use.
    EXPECT_EQ(Manager.GetFiler("Form1Top"), Kept);
    EXPECT_EQ(Kept->ReadInteger(), 320);

    // After a failed lookup the kept filer is unbound: no default of any item.
    Manager.GetFiler("Nothing");
    EXPECT_EQ(Kept->ReadInteger(), 0);
}

TEST_F(RegManager, DescendantManagerSuppliesItsOwnFiler)
{
    TRecordingManager Custom(nullptr);
    // The item enters the collection through its constructor, and the collection owns it from then
    // on, so it is not deleted here.
    auto* Item = new TRegItem(Custom.RegItems());
    Item->SetName("Caption");
    Item->SetSection("Main");
    Item->SetIdent("Caption");
    Item->SetDefaultValue("yes");
    Custom.SetRegType(TRegType::rtIni);
    Custom.SetIniFileName(IniPath);

    auto* Filer = dynamic_cast<TRecordingFiler*>(Custom.GetFiler("caption"));
    ASSERT_NE(Filer, nullptr);
    // Nothing is stored for Caption, so this is the default yes after passing through the
    // overridden ReadEntry.
    EXPECT_EQ(Filer->ReadString(), "YES");
    Filer->WriteInteger(-12);
    Filer->WriteBool(true);
    Filer->WriteString("text");
    // Numbers and flags arrive as text, -12 and 1, because the typed writes all end in WriteEntry.
    // Overriding that one method is therefore enough to catch them.
    EXPECT_EQ(Filer->Written, (std::vector<std::string>{"Main/Caption=-12", "Main/Caption=1", "Main/Caption=text"}));
    EXPECT_TRUE(Folder.Names().empty());
}

// However the bound item goes, the filer is left unbound, never holding on to
// freed memory.
TEST_F(RegManager, FilerComesUnboundWhenItsItemGoes)
{
    const std::pair<const char*, std::function<void(TRegItems&, TRegItem*)>> Ways[] = {
        {"deleted by position", [](TRegItems& Items, TRegItem* Item) { Items.Delete(Item->Index()); }},
        {"deleted on its own", [](TRegItems&, TRegItem* Item) { delete Item; }},
        {"cleared with the others", [](TRegItems& Items, TRegItem*) { Items.Clear(); }},
    };
    for (const auto& [Way, Remove] : Ways) {
        // A second item stands before the bound one, so the bound item is at index 1 and the first
        // two ways leave a neighbour in the collection.
        AddItem("Other", "S", "Other", "other");
        TRegItem* Item = AddItem("Form1Left", "Form\\Form1", "Left", "335");
        TRegFiler* Filer = Manager.GetFiler("Form1Left");
        // Item points to freed memory from here on; only the filer may still be used.
        Remove(*Manager.RegItems(), Item);
        EXPECT_EQ(Filer->ReadString(), "") << Way;
        EXPECT_EQ(Filer->ReadInteger(), 0) << Way;
        Filer->WriteInteger(10);
        EXPECT_TRUE(Folder.Names().empty()) << Way;
        // Removes what is left of this round, so the next one starts with an empty collection.
        Manager.RegItems()->Clear();
    }
    EXPECT_TRUE(Boxes.empty());

    // An item moved out of the collection outlives the manager and its filer.
    TRegItems Elsewhere;
    {
        TRegManager Owner(nullptr);
        auto* Moved = new TRegItem(Owner.RegItems());
        Moved->SetName("Moved");
        Owner.GetFiler("Moved");
        // The item changes hands while the filer is bound to it. Owner's destruction must neither
        // free it nor leave it tied to the dead filer; the count of 1 below shows it is still in
        // its new collection.
        Moved->SetCollection(&Elsewhere);
    }
    EXPECT_EQ(Elsewhere.Count(), 1);
}

// The filer asks where the store is at every access, so a filer kept from a
// lookup follows what the manager names now, without another lookup.
TEST_F(RegManager, KeptFilerFollowsTheStoreTheManagerNamesNow)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    const std::string OtherIni = Folder.File("Other.ini");
    WriteBytes(IniPath, "[Form\\Form1]\nLeft=1\n");
    WriteBytes(OtherIni, "[Form\\Form1]\nLeft=2\n");
    TRegFiler* Kept = Manager.GetFiler("Form1Left");
    EXPECT_EQ(Kept->ReadInteger(), 1);

    Manager.SetIniFileName(OtherIni);
    EXPECT_EQ(Kept->ReadInteger(), 2);
    // Only the file named at this moment changes; the first one keeps its Left=1.
    Kept->WriteInteger(20);
    EXPECT_EQ(ReadLines(OtherIni), "[Form\\Form1]\nLeft=20\n");
    EXPECT_EQ(ReadLines(IniPath), "[Form\\Form1]\nLeft=1\n");

    Manager.SetRegType(TRegType::rtReg);
    Manager.SetRegDir("Software\\First");
    Kept->WriteInteger(3);
    Manager.SetRegDir("Software\\Second");
    // Nothing is stored under Second yet, so the default comes back and not the 3 written under
    // First.
    EXPECT_EQ(Kept->ReadInteger(), 335);
    Kept->WriteInteger(4);
    // The dash is returned only if the entry is missing, so it cannot be mistaken for a stored
    // number.
    EXPECT_EQ(TRegIniFile("Software\\First").ReadString("Form\\Form1", "Left", "-"), "3");
    EXPECT_EQ(TRegIniFile("Software\\Second").ReadString("Form\\Form1", "Left", "-"), "4");
    EXPECT_TRUE(Boxes.empty());

    // An empty directory leaves no registry store to open: the read falls back to the default and
    // shows a box.
    Manager.SetRegDir("");
    EXPECT_EQ(Kept->ReadInteger(), 335);
    EXPECT_EQ(Boxes, std::vector<std::string>{"can not create Registry object."});
    Manager.SetRegType(TRegType::rtIni);
    // The INI file name was kept while the registry was in use, so switching back finds the 20
    // written earlier.
    EXPECT_EQ(Kept->ReadInteger(), 20);
    EXPECT_EQ(Boxes.size(), 1U);
}

TEST_F(RegManager, AssigningItemsCopiesThemAndUnbindsTheFiler)
{
    AddItem("Old", "S", "K", "old");
    TRegFiler* Filer = Manager.GetFiler("Old");
    TRegItems* Own = Manager.RegItems();

    TRegItems Other;
    auto* Source = new TRegItem(&Other);
    Source->SetName("New");
    Source->SetDefaultValue("new");
    // The manager copies the content into its own collection and does not adopt the one passed in.
    // Other keeps Source and may be destroyed on its own, while pointers to the manager's former
    // items are no longer valid.
    Manager.SetRegItems(&Other);

    EXPECT_EQ(Manager.RegItems(), Own);
    ASSERT_EQ(Own->Count(), 1);
    EXPECT_NE(Own->GetItem(0), Source);
    EXPECT_EQ(Own->GetItem(0)->Name(), "New");
    EXPECT_EQ(Other.GetItem(0), Source);
    // The item the filer was bound to went with the old content, so the filer reads as unbound
    // until the next lookup.
    EXPECT_EQ(Filer->ReadString(), "");
    EXPECT_EQ(Manager.GetFiler("new")->ReadString(), "new");
}

TEST_F(RegManager, ItemsCopyAndIndexLikeACollection)
{
    TRegItem* Target = AddItem("A", "S", "I", "D");
    TRegItems Other;
    auto* Source = new TRegItem(&Other);
    Source->SetName("Name");
    Source->SetSection("Section");
    Source->SetIdent("Ident");
    Source->SetDefaultValue("Default");

    // SetItem copies the four texts into the item already at that place and does not exchange the
    // objects, so Target remains a valid pointer.
    Manager.RegItems()->SetItem(0, Source);
    EXPECT_EQ(Manager.RegItems()->GetItem(0), Target);
    EXPECT_EQ(Target->Name(), "Name");
    EXPECT_EQ(Target->Section(), "Section");
    EXPECT_EQ(Target->Ident(), "Ident");
    EXPECT_EQ(Target->DefaultValue(), "Default");

    // With one item only index 0 is valid; both the count itself and a negative index raise an
    // error.
    EXPECT_THROW(Manager.RegItems()->GetItem(1), EListError);
    EXPECT_THROW(Manager.RegItems()->GetItem(-1), EListError);
    EXPECT_THROW(Manager.RegItems()->SetItem(1, Source), EListError);
    // An item can be assigned only from something it knows how to copy. A whole collection and a
    // null source raise the same conversion error.
    EXPECT_THROW(Target->Assign(&Other), EConvertError);
    EXPECT_THROW(Target->Assign(nullptr), EConvertError);
}

TEST_F(RegManager, OwnerFreesTheManagerWithItsItemsAndFiler)
{
    TComponent Owner(nullptr);
    // There is no delete for this object because Owner frees it when it goes out of scope, and the
    // manager takes its item and filer along.
    auto* Owned = new TRegManager(&Owner);
    new TRegItem(Owned->RegItems());
    Owned->GetFiler("x");
    EXPECT_EQ(Owner.ComponentCount(), 1);
    EXPECT_EQ(Owner.Components(0), Owned);
}

// Writes made in one batch reach an INI file in one replacement: between them
// the file is as it was and locked against other writers, while reads inside
// see the batch's own writes. A value of many entries joins the batch. When
// the batch raises, what it wrote so far is kept. The registry-style store
// takes each write on its own.
TEST_F(RegManager, OneBatchReplacesAnIniFileOnceForAllItsWrites)
{
    AddItem("Left", "Form\\Form1", "Left");
    AddItem("Top", "Form\\Form1", "Top");
    AddItem("List", "Form\\Form1", "List");
    const std::string Old = "[Form\\Form1]\nLeft=10\nTop=20\n";
    WriteBytes(IniPath, Old);
    std::string Between;
    bool Locked = false;
    int ReadInside = 0;
    Manager.InOneBatch([&] {
        Manager.GetFiler("Left")->WriteInteger(1);
        Between = ReadLines(IniPath);
        try {
            // With a wait of zero the probe gives up at once when the batch holds the lock, and
            // the exception is what sets Locked.
            const TLockedFile Probe(IniPath, std::chrono::milliseconds(0));
        } catch (const EFileRefused&) {
            Locked = true;
        }
        // Reads 1 although the file on disk still says 10, as Between shows.
        ReadInside = Manager.GetFiler("Left")->ReadInteger();
        Manager.GetFiler("Top")->WriteInteger(2);
        TStringList List;
        List.Add("a");
        // A list is spread over several entries: List_ItemCount holds the number and List_Item0
        // the first line.
        Manager.GetFiler("List")->WriteStrings(&List);
    });
    EXPECT_EQ(Between, Old);
    EXPECT_TRUE(Locked);
    EXPECT_EQ(ReadInside, 1);
    EXPECT_EQ(ReadLines(IniPath), "[Form\\Form1]\nLeft=1\nTop=2\nList_ItemCount=1\nList_Item0=a\n");

    EXPECT_THROW(Manager.InOneBatch([&] {
        Manager.GetFiler("Left")->WriteInteger(3);
        // The line break makes this write fail. The error leaves InOneBatch, the 3 written before
        // it is saved, and Top keeps its 2 from the first batch.
        Manager.GetFiler("Top")->WriteString("a\nb");
    }), EIniFileException);
    EXPECT_EQ(ReadLines(IniPath), "[Form\\Form1]\nLeft=3\nTop=2\nList_ItemCount=1\nList_Item0=a\n");

    Manager.SetRegType(TRegType::rtReg);
    Manager.SetRegDir("Software\\Example");
    std::string SeenInStore;
    Manager.InOneBatch([&] {
        Manager.GetFiler("Left")->WriteInteger(4);
        // A separate object reads the store while the batch is still running, and it already finds
        // the 4.
        SeenInStore = TRegIniFile("Software\\Example").ReadString("Form\\Form1", "Left", "-");
        Manager.GetFiler("Top")->WriteInteger(5);
    });
    EXPECT_EQ(SeenInStore, "4");
    EXPECT_EQ(Manager.GetFiler("Top")->ReadInteger(), 5);
    EXPECT_TRUE(Boxes.empty());
}
