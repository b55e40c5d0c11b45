/*
 * Exercises the registry classes against an SQLite store in a temporary folder. The Registry
 * fixture overrides the store's path for the length of a test, so each TRegistry or TRegIniFile a
 * test makes reaches the same file, and what one object writes another reads back through it. Some
 * tests open that file with sqlite3 directly, to count rows, plant rows the classes would not
 * write, or raise the version; they close their connection before the classes use the store again.
 * The ConfigFolder and RegistryLocation tests stand outside the fixture and check folder modes and
 * the choice of the path.
 */
#include "classlib/core/CaselessPairs.h"
#include "classlib/system/ChildProcess.h"
#include "classlib/system/ConfigFolder.h"
#include "classlib/system/RegIniFile.h"
#include "classlib/system/linux/RegistryLocation.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

class Registry : public ::testing::Test {
protected:
    // Looks from the root through an object of its own, so a test's current key does not move, and
    // passes false so that the check cannot create the key it asks about.
    bool KeyExists(const std::string& Path)
    {
        TRegistry Registry;
        return Registry.OpenKey("\\" + Path, false);
    }

    // The values the store holds in the key Name below a key Parent, both
    // spelt as stored: read past the store's own name matching.
    size_t StoredValues(const std::string& Parent, const std::string& Name) const
    {
        sqlite3* Database = nullptr;
        EXPECT_EQ(sqlite3_open(Store.c_str(), &Database), SQLITE_OK);
        sqlite3_stmt* Count = nullptr;
        // The inner query takes the lowest Id among keys spelt exactly so. COUNT(*) gives one row
        // even when no key matches: the inner query is then NULL, no KeyId equals it, and the
        // result is 0. The parent is found by its name alone, at whatever depth, so a test needs a
        // parent name that is not repeated elsewhere.
        EXPECT_EQ(sqlite3_prepare_v2(Database,
                      "SELECT COUNT(*) FROM RegValues WHERE KeyId = (SELECT Key.Id FROM RegKeys Key"
                      " JOIN RegKeys Up ON Key.Parent = Up.Id WHERE Up.Name = ?1 AND Key.Name = ?2"
                      " ORDER BY Key.Id LIMIT 1)",
                      -1, &Count, nullptr),
            SQLITE_OK);
        sqlite3_bind_text(Count, 1, Parent.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(Count, 2, Name.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(Count), SQLITE_ROW);
        const auto Values = static_cast<size_t>(sqlite3_column_int64(Count, 0));
        sqlite3_finalize(Count);
        sqlite3_close(Database);
        return Values;
    }

    // The order of these three members matters: Store is built from Folder and StoreInstalled from
    // Store. Destruction runs backwards, so the override is lifted before the folder is removed.
    TTempFolder Folder;
    std::string Store = Folder.File("config/trayvo/registry.sqlite3");
    const TRegistryFileOverride StoreInstalled{Store};
};

// Sets an environment variable for one scope.
class TEnvironment {
public:
    // A null Value unsets the variable. FName keeps only the pointer, so Name must outlive the
    // object; the tests pass literals.
    TEnvironment(const char* Name, const char* Value) : FName(Name)
    {
        // The old value is copied, because the pointer from getenv may not survive the setenv
        // below. FOld stays empty for a variable that was not set, which tells the destructor to
        // unset it rather than set it to an empty text.
        if (const char* Old = std::getenv(Name))
            FOld = Old;
        Value ? ::setenv(Name, Value, 1) : ::unsetenv(Name);
    }
    ~TEnvironment() { FOld ? ::setenv(FName, FOld->c_str(), 1) : ::unsetenv(FName); }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

}

TEST_F(Registry, OpeningTheDirectoryCreatesItButAReadCreatesNoSubkey)
{
    TRegIniFile Ini("Software\\Example");
    // The default comes back because neither the section nor the value exists; the last check
    // shows that looking for them left no key behind.
    EXPECT_EQ(Ini.ReadString("Form\\Form1", "Left", "335"), "335");
    EXPECT_TRUE(KeyExists("Software\\Example"));
    EXPECT_FALSE(KeyExists("Software\\Example\\Form"));
}

TEST_F(Registry, WriteCreatesTheNestedSubkeysAndAStringValue)
{
    TRegIniFile("Software\\Example").WriteString("Form\\Form1", "Left", "10");
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey("Software\\Example\\Form\\Form1", false));
    EXPECT_EQ(Registry.ReadString("Left"), "10");
    // The size counts the two characters of "10" and no terminating null.
    EXPECT_EQ(Registry.GetDataSize("Left"), 2);
}

TEST_F(Registry, PathRules)
{
    // A leading backslash of the directory is ignored.
    TRegIniFile("\\Software\\Example").WriteString("S", "A", "1");
    EXPECT_EQ(TRegIniFile("Software\\Example").ReadString("S", "A", ""), "1");

    // A section that begins with a backslash is a path from the root.
    TRegIniFile("Software\\Example").WriteString("\\Other\\Place", "B", "2");
    EXPECT_TRUE(KeyExists("Other\\Place"));
    // The section must not have been joined to the directory, which would have given
    // Software\Example\Other\Place.
    EXPECT_FALSE(KeyExists("Software\\Example\\Other"));
    EXPECT_EQ(TRegIniFile("Elsewhere").ReadString("\\Other\\Place", "B", ""), "2");

    // Doubled and trailing backslashes name no empty keys.
    EXPECT_EQ(TRegIniFile("Software\\\\Example\\").ReadString("S\\", "A", ""), "1");
}

TEST_F(Registry, KeyAndValueNamesIgnoreCase)
{
    TRegIniFile Ini("Software\\Example");
    Ini.WriteString("Form\\Form1", "Left", "10");
    Ini.WriteString("FORM\\form1", "LEFT", "11");
    // "11" shows that the second write replaced the first value rather than adding one under the
    // other spelling.
    EXPECT_EQ(TRegIniFile("software\\EXAMPLE").ReadString("form\\FORM1", "left", ""), "11");
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey("Software\\Example\\Form\\Form1", false));
    EXPECT_TRUE(Registry.DeleteValue("lEfT"));
    EXPECT_FALSE(Registry.ValueExists("Left"));
}

TEST_F(Registry, KeyAndValueNamesIgnoreCaseForEveryLetter)
{
    int Index = 0;
    // Where Same is true, A and B name one key and value: B reads "1", the write through B turns
    // A's value into "2", and one row remains. Where it is false, B reads as missing, its write
    // makes a separate key, and A keeps "1". The key spelt A holds one value in both cases.
    for (const TCaselessPair& Pair : CaselessPairs) {
        SCOPED_TRACE(std::string(Pair.A) + " / " + Pair.B);
        // Each pair gets a parent key of its own, so names of one pair cannot match those of
        // another and StoredValues finds a single parent.
        const std::string Pairs = "Pair" + std::to_string(Index++);
        TRegIniFile Ini("Software\\" + Pairs);
        Ini.WriteString(Pair.A, Pair.A, "1");
        EXPECT_EQ(Ini.ReadString(Pair.B, Pair.A, ""), Pair.Same ? "1" : "");
        EXPECT_EQ(Ini.ReadString(Pair.A, Pair.B, ""), Pair.Same ? "1" : "");
        // A write by the other spelling reaches the same key and value.
        Ini.WriteString(Pair.B, Pair.B, "2");
        EXPECT_EQ(Ini.ReadString(Pair.A, Pair.A, ""), Pair.Same ? "2" : "1");
        EXPECT_EQ(StoredValues(Pairs, Pair.A), 1U);
    }
}

// Before names matched by every letter, a store could take "Ärger" and
// "ärger" as two values, or two keys; such a store reads on, by one of them.
TEST_F(Registry, AStoreHoldingTwoSpellingsOfANameStaysReadable)
{
    TRegIniFile("Software").WriteString("\xC3\x84rger", "\xC3\x84rger", "first");
    {
        sqlite3* Database = nullptr;
        ASSERT_EQ(sqlite3_open(Store.c_str(), &Database), SQLITE_OK);
        // Starting from the one value "first", the statements add "other" under a second name and
        // "second" under the lower-case spelling of the first, so the key holds three values. The
        // WHERE keeps the second statement from copying the row the first has just added. The last
        // statement adds a key row with the lower-case name and no values.
        EXPECT_EQ(sqlite3_exec(Database,
                      "INSERT INTO RegValues SELECT KeyId, 'b\xC3\xA4r', Type, CAST('other' AS BLOB) FROM RegValues;"
                      "INSERT INTO RegValues SELECT KeyId, '\xC3\xA4rger', Type, CAST('second' AS BLOB) FROM RegValues"
                      " WHERE Name = '\xC3\x84rger';"
                      "INSERT INTO RegKeys (Parent, Name) SELECT Parent, '\xC3\xA4rger' FROM RegKeys WHERE Id = 2;",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(Database);
    }
    TRegIniFile Ini("Software");
    // This spelling equals neither stored one exactly, so only matching without case can find the
    // key and the value.
    EXPECT_EQ(Ini.ReadString("\xC3\xA4RGER", "\xC3\xA4RGER", ""), "first");
    // The name written equals the later row exactly, yet a read by the other spelling must see
    // "third". Reads and writes therefore have to settle on the same key and value, and the count
    // of 3 shows that no fourth row was added.
    Ini.WriteString("\xC3\xA4rger", "\xC3\xA4rger", "third");
    EXPECT_EQ(Ini.ReadString("\xC3\x84rger", "\xC3\x84rger", ""), "third");
    EXPECT_EQ(StoredValues("Software", "\xC3\x84rger"), 3U);
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey("\\Software\\\xC3\x84RGER", false));
    // One call has to remove both spellings: the count falls from 3 to 1. If a single row went,
    // the other would show up again under the same name.
    EXPECT_TRUE(Registry.DeleteValue("\xC3\x84RGER"));
    EXPECT_FALSE(Registry.ValueExists("\xC3\xA4rger"));
    EXPECT_EQ(StoredValues("Software", "\xC3\x84rger"), 1U);
    EXPECT_EQ(Registry.ReadString("B\xC3\x84R"), "other");
}

TEST_F(Registry, RelativePathsStartAtTheCurrentKey)
{
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey("A", true));
    ASSERT_TRUE(Registry.OpenKey("B", true));
    EXPECT_TRUE(KeyExists("A\\B"));
    // The current key is A\B by now, so this looks for A\B\A. The leading backslash in the next
    // call starts from the root instead.
    EXPECT_FALSE(Registry.OpenKey("A", false));
    EXPECT_TRUE(Registry.OpenKey("\\A", false));
    // With the key closed, a relative path starts at the root again.
    Registry.CloseKey();
    EXPECT_TRUE(Registry.OpenKey("A\\B", false));
}

TEST_F(Registry, CurrentKeyStaysOnTheDirectoryAcrossSectionCalls)
{
    TRegIniFile Ini("Software\\Example");
    Ini.WriteString("A\\B", "V", "1");
    // Had the first write left the current key on its section, this one would land in
    // Software\Example\A\B\C.
    Ini.WriteString("C", "V", "2");
    EXPECT_TRUE(KeyExists("Software\\Example\\C"));
    EXPECT_FALSE(KeyExists("Software\\Example\\A\\B\\C"));
}

TEST_F(Registry, ValuesKeepTheirType)
{
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey("Data", true));
    // The null bytes at both ends would cut the data short if it were handled as C text anywhere
    // on the way.
    const unsigned char Bytes[] = {0x00, 0x61, 0xFF, 0x00};
    Registry.WriteBinaryData("Blob", Bytes, sizeof Bytes);
    // An empty value exists and has size 0, while a missing one has size -1; the checks below keep
    // the two apart.
    Registry.WriteBinaryData("Empty", nullptr, 0);
    Registry.WriteString("Text", "abc");

    const std::vector<std::byte> Read = Registry.ReadBinaryData("Blob");
    ASSERT_EQ(Read.size(), sizeof Bytes);
    EXPECT_EQ(std::memcmp(Read.data(), Bytes, sizeof Bytes), 0);
    EXPECT_EQ(Registry.GetDataSize("Empty"), 0);
    EXPECT_TRUE(Registry.ValueExists("Empty"));
    EXPECT_FALSE(Registry.ValueExists("None"));
    EXPECT_EQ(Registry.GetDataSize("None"), -1);
    EXPECT_TRUE(Registry.ReadBinaryData("None").empty());

    // Text read from binary data, or binary data from text, is refused; an
    // empty value reads as empty text whatever its type.
    try {
        Registry.ReadString("Blob");
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& Error) {
        // The message has to name the store's file, so that a user can tell which one is meant.
        EXPECT_NE(Error.Message().find(Store), std::string::npos) << Error.Message();
    }
    EXPECT_THROW(Registry.ReadBinaryData("Text"), ERegistryException);
    EXPECT_EQ(Registry.ReadString("Empty"), "");
    // An empty directory opens the root, so the section is the key Data itself. The default "d"
    // stands in only for a missing value: it neither hides a wrong type nor replaces an empty
    // value.
    EXPECT_THROW(TRegIniFile("").ReadString("Data", "Blob", "d"), ERegistryException);
    EXPECT_EQ(TRegIniFile("").ReadString("Data", "Empty", "d"), "");
}

TEST_F(Registry, DeletingNeverCreatesKeys)
{
    TRegIniFile Ini("Software\\Example");
    // The first call meets a section that does not exist and must leave it so; the second has a
    // real value to remove.
    Ini.DeleteKey("Form", "Left");
    EXPECT_FALSE(KeyExists("Software\\Example\\Form"));
    Ini.WriteString("Form", "Left", "1");
    Ini.DeleteKey("Form", "Left");
    EXPECT_EQ(Ini.ReadString("Form", "Left", "gone"), "gone");
}

TEST_F(Registry, TheStoreFolderAndFileAreCreatedPrivate)
{
    // Under a mask of 022 a plain create would give 0755 and 0644, so the modes below can only
    // come from the store's own code. The mask belongs to the whole process and is put back at
    // once.
    const mode_t Mask = ::umask(022);
    TRegIniFile("Software\\Example").WriteString("S", "K", "v");
    ::umask(Mask);
    for (const auto& [Name, Mode] : {std::pair{"config", 0700u}, {"config/trayvo", 0700u}, {"config/trayvo/registry.sqlite3", 0600u}}) {
        struct stat Info {};
        ASSERT_EQ(::stat(Folder.File(Name).c_str(), &Info), 0) << Name;
        EXPECT_EQ(Info.st_mode & 0777, Mode) << Name;
    }
}

TEST(ConfigFolder, FoldersMadeThereArePrivateAndExistingOnesKeepTheirs)
{
    // A fresh temporary folder is already 0700 on Linux. Setting 0755 makes it visible if
    // MakePrivateFolders changes a folder that was there before.
    const TTempFolder Folder;
    ::chmod(Folder.Path().c_str(), 0755);
    // With no mask at all, 0700 has to come from MakePrivateFolders itself. The empty name in the
    // list below stands for Folder.
    const mode_t Mask = ::umask(0);
    MakePrivateFolders(Folder.File("trayvo/deeper"));
    ::umask(Mask);
    for (const auto& [Name, Mode] : {std::pair{"", 0755u}, {"trayvo", 0700u}, {"trayvo/deeper", 0700u}}) {
        struct stat Info {};
        ASSERT_EQ(::stat(Folder.File(Name).c_str(), &Info), 0) << Name;
        EXPECT_EQ(Info.st_mode & 0777, Mode) << Name;
    }
}

// A database that is not a store of this program is refused before anything
// in it changes; an empty one becomes a store.
TEST_F(Registry, ForeignDatabaseIsRefusedUnchanged)
{
    // SQLite creates a missing database file but not the folders above it.
    std::filesystem::create_directories(Folder.File("config/trayvo"));
    // Lists the names in the schema, each followed by a space, so a table or index added by the
    // refused open would show beside "Photos ".
    const auto Tables = [&] {
        sqlite3* Database = nullptr;
        EXPECT_EQ(sqlite3_open(Store.c_str(), &Database), SQLITE_OK);
        std::string Names;
        sqlite3_exec(Database, "SELECT name FROM sqlite_schema ORDER BY name",
            [](void* Into, int, char** Values, char**) {
                *static_cast<std::string*>(Into) += std::string(Values[0]) + " ";
                return 0;
            },
            &Names, nullptr);
        sqlite3_close(Database);
        return Names;
    };
    {
        sqlite3* Database = nullptr;
        ASSERT_EQ(sqlite3_open(Store.c_str(), &Database), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(Database, "CREATE TABLE Photos (Id INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(Database);
    }
    try {
        TRegIniFile("Software");
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& Error) {
        EXPECT_NE(Error.Message().find(Store), std::string::npos) << Error.Message();
    }
    EXPECT_EQ(Tables(), "Photos ");

    std::filesystem::remove(Store);
    // SQLite takes a file of zero bytes for a valid database with no tables.
    WriteBytes(Store, "");
    TRegIniFile("Software").WriteString("S", "K", "v");
    EXPECT_EQ(TRegIniFile("Software").ReadString("S", "K", ""), "v");
}

TEST_F(Registry, DamagedOrUnusableStoresRaiseAClearError)
{
    // The first has no SQLite header, so it fails as no database at all. The second has the right
    // 16 bytes, 15 characters and a null, and then garbage, so it gets past a look at the header
    // text. The null is added apart because the literal's own ends the string.
    const std::vector<std::string> Damaged = {
        std::string(4096, '\x5A'),
        std::string("SQLite format 3") + std::string(1, '\0') + std::string(8000, '\x7F'),
    };
    for (const std::string& Bytes : Damaged) {
        std::filesystem::create_directories(Folder.File("config/trayvo"));
        WriteBytes(Store, Bytes);
        // Either the constructor or the write may be the one that throws, so both stand in the
        // block.
        try {
            TRegIniFile Ini("Software\\Example");
            Ini.WriteString("S", "K", "v");
            FAIL() << "no error";
        } catch (const ERegistryException& Error) {
            EXPECT_NE(Error.Message().find(Store), std::string::npos) << Error.Message();
        }
        // The refused file must stay byte for byte as it was, neither repaired nor replaced.
        EXPECT_EQ(ReadBytes(Store), Bytes);
    }

    // A regular file sits where the store's folder would have to be, so the folder cannot be made.
    WriteBytes(Folder.File("plain"), "x");
    const TRegistryFileOverride Plain(Folder.File("plain/registry.sqlite3"));
    EXPECT_THROW(TRegIniFile("Software"), ERegistryException);
}

TEST_F(Registry, StoreOfANewerVersionIsRefused)
{
    // This temporary creates the store, so that the version is raised in a real one and not in an
    // empty database.
    TRegIniFile("Software");
    sqlite3* Database = nullptr;
    ASSERT_EQ(sqlite3_open(Store.c_str(), &Database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(Database, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(Database);
    EXPECT_THROW(TRegIniFile("Software"), ERegistryException);
}

TEST_F(Registry, TwoProcessesWritingAtOnceBothSucceed)
{
    constexpr int PerWriter = 100;
    std::vector<int> Writers;
    for (const char* Prefix : {"a", "b"}) {
        // Prefix is captured by value because the loop variable changes before the child is waited
        // for. The parent opens no key first, so the children also compete to create the one they
        // share.
        Writers.push_back(StartChild([&, Prefix] {
            for (int I = 0; I < PerWriter; ++I)
                TRegIniFile("Software\\Example").WriteString("Form", Prefix + std::to_string(I), std::to_string(I));
            return 0;
        }));
    }
    for (const int Pid : Writers) {
        // A child ended by a signal has no exit code, so WIFEXITED is asked first.
        const int Status = WaitForChild(Pid);
        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
    }
    TRegIniFile Ini("Software\\Example");
    // Counts the missing or wrong values among a0 to a99 and b0 to b99, so a failure gives one
    // number instead of up to 200 messages.
    int Lost = 0;
    for (const char* Prefix : {"a", "b"})
        for (int I = 0; I < PerWriter; ++I)
            Lost += Ini.ReadString("Form", Prefix + std::to_string(I), "") != std::to_string(I);
    EXPECT_EQ(Lost, 0);
}

TEST(RegistryLocation, FollowsTheXdgConfigFolder)
{
    // Fixes the home folder, so the fallback path is the same whoever runs the test.
    const TEnvironment Home("HOME", "/home/someone");
    {
        const TEnvironment Config("XDG_CONFIG_HOME", "/elsewhere/config");
        EXPECT_EQ(RegistryFileName(), "/elsewhere/config/trayvo/registry.sqlite3");
    }
    {
        // A relative folder counts as if the variable were not set.
        const TEnvironment Relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(RegistryFileName(), "/home/someone/.config/trayvo/registry.sqlite3");
    }
    {
        const TEnvironment Unset("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(RegistryFileName(), "/home/someone/.config/trayvo/registry.sqlite3");
        {
            // The override wins over the environment, and the last check shows that its end brings
            // the usual path back.
            const TRegistryFileOverride Elsewhere("/tmp/store.sqlite3");
            EXPECT_EQ(RegistryFileName(), "/tmp/store.sqlite3");
        }
        EXPECT_EQ(RegistryFileName(), "/home/someone/.config/trayvo/registry.sqlite3");
    }
}
