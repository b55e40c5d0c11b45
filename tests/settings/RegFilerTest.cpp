/*
 * Checks what a single setting reads and writes as text, number and flag, both in an INI file and
 * in a registry-style store. A test registers items with AddItem, fetches the filer by item name
 * through Manager.GetFiler, and then compares the values, the file content and the recorded error
 * boxes. The fixture starts on the INI file; a test that wants the registry has to call
 * SetRegType, and SetRegDir too if the store is to open. GoogleTest builds a new fixture for every
 * test, so nothing stored in one is seen by the next.
 */
#include "settings/SettingsFixture.h"
#include "classlib/system/RegIniFile.h"

#include <climits>
#include <filesystem>

namespace {

using RegFiler = SettingsFixture;

// An Expected of 0 marks text the rule refuses, since no row stores a valid zero. Hexadecimal may
// fill all 32 bits and is taken as a bit pattern, so $FFFFFFFF gives -1, while decimal must fit
// the signed range, so 2147483648 gives 0.
struct TIntegerCase {
    const char* Stored;
    int32_t Expected;
};

// The integer rule as ReadInteger applies it to stored text.
const TIntegerCase IntegerCases[] = {
    {"42", 42}, {"  42", 42}, {"-7", -7}, {"+5", 5}, {"$2A", 42}, {"0x2a", 42}, {"0X2A", 42}, {"x2A", 42},
    {"X2a", 42}, {"42abc", 0}, {"4294967296", 0}, {"2147483647", INT_MAX}, {"2147483648", 0},
    {"-2147483648", INT_MIN}, {"-2147483649", 0}, {"$FFFFFFFF", -1}, {"$123456789", 0}, {"", 0}, {"$", 0},
    {"0x", 0}, {"-", 0}, {"4 2", 0}, {"- 1", 0}, {"abc", 0}, {"0042", 42},
};

// Name is a bare file name, as the folder and the slash are put in front here.
std::string GoldenFile(const std::string& Name)
{
    return ReadBytes(std::string(TRAYVO_SETTINGS_GOLDEN) + "/" + Name);
}

}

TEST_F(RegFiler, MissingFileReadsTheDefaultAndIsNotCreated)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    // The default is held as text, so ReadInteger converts it just as it would a stored value,
    // while ReadString hands it back as it stands.
    EXPECT_EQ(Manager.GetFiler("Form1Left")->ReadInteger(), 335);
    EXPECT_EQ(Manager.GetFiler("Form1Left")->ReadString(), "335");
    EXPECT_TRUE(Folder.Names().empty());
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(RegFiler, ReadIntegerFollowsTheIntegerRuleInBothBackEnds)
{
    // No case expects 99, so a read that wrongly fell back to the default would stand out from a
    // refused text, which gives 0.
    AddItem("Number", "Form\\Form1", "Number", "99");
    // Without a directory the registry round would show an error box at each access and store
    // nothing.
    Manager.SetRegDir("Software\\Example");
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        for (const TIntegerCase& Case : IntegerCases) {
            TRegFiler* Filer = Manager.GetFiler("Number");
            // Each case overwrites the one before under the same key. Writing an empty text stores
            // an empty value and does not remove the entry, which is why that case reads 0 and not
            // 99.
            Filer->WriteString(Case.Stored);
            EXPECT_EQ(Filer->ReadInteger(), Case.Expected) << "'" << Case.Stored << "' " << static_cast<int>(Type);
        }
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(RegFiler, ReadIntegerFallsBackToZeroNotToTheDefault)
{
    // Word has no entry in the file below, so its default abc goes through the integer rule and
    // ends as 0. Stored does have one: the quotes keep the leading blanks, and the rule then skips
    // them to reach 42.
    AddItem("Word", "S", "Word", "abc");
    AddItem("Stored", "S", "Stored", "335");
    WriteBytes(IniPath, "[S]\nStored=\"  42\"\nBad=x\n");
    EXPECT_EQ(Manager.GetFiler("Word")->ReadInteger(), 0);
    EXPECT_EQ(Manager.GetFiler("Stored")->ReadInteger(), 42);
}

TEST_F(RegFiler, ReadBoolDefaultsAcceptOnlyOneTrueAndYes)
{
    // Defaults are matched as whole words and not as numbers: 2 is false here although a stored 2
    // reads as true, and a blank before or after the word is enough to refuse it.
    const std::pair<const char*, bool> Defaults[] = {
        {"yes", true}, {"Yes", true}, {"YES", true}, {"true", true}, {"True", true}, {"1", true},
        {"on", false}, {"true ", false}, {" 1", false}, {"", false}, {"0", false}, {"no", false}, {"2", false},
    };
    for (const auto& [Default, Expected] : Defaults) {
        AddItem(Default, "S", "Missing", Default);
        EXPECT_EQ(Manager.GetFiler(Default)->ReadBool(), Expected) << "'" << Default << "'";
    }
}

TEST_F(RegFiler, ReadBoolOfStoredTextNeedsANumberWithLowBitsSet)
{
    // Stored text is turned into a number first, and only its lowest eight bits decide. 256 and
    // $100 have those bits clear and read as false, while $FF has them all set. TRUE is no number,
    // becomes 0 and so reads as false.
    const std::pair<const char*, bool> Stored[] = {
        {"1", true}, {"2", true}, {"-1", true}, {"$FF", true}, {"0", false}, {"256", false}, {"$100", false},
        {"TRUE", false}, {"yes", false}, {"", false},
    };
    // This default alone would read as true, so false for the stored empty text shows that the
    // stored value was used.
    AddItem("Flag", "S", "Flag", "1");
    for (const auto& [Text, Expected] : Stored) {
        Manager.GetFiler("Flag")->WriteString(Text);
        EXPECT_EQ(Manager.GetFiler("Flag")->ReadBool(), Expected) << "'" << Text << "'";
    }
}

TEST_F(RegFiler, WritesStoreDecimalAndOneOrZero)
{
    AddItem("Left", "Form\\Form1", "Left");
    AddItem("Sound", "Options", "Sound");
    AddItem("Quiet", "Options", "Quiet");
    Manager.GetFiler("Left")->WriteInteger(-12);
    Manager.GetFiler("Sound")->WriteBool(true);
    Manager.GetFiler("Quiet")->WriteBool(false);
    // The second write to Options joins the section already there and adds no second header.
    EXPECT_EQ(ReadLines(IniPath), "[Form\\Form1]\nLeft=-12\n[Options]\nSound=1\nQuiet=0\n");
}

TEST_F(RegFiler, EmptySectionOrIdentReadsTheDefaultWithoutAnyStore)
{
    AddItem("NoSection", "", "Left", "335");
    AddItem("NoIdent", "Form\\Form1", "", "yes");
    // With no file name and no registry directory neither back end can be opened, so an access
    // that tried one would leave a box behind. The empty Boxes at the end shows that none did.
    Manager.SetIniFileName("");
    for (const TRegType Type : {TRegType::rtIni, TRegType::rtReg}) {
        Manager.SetRegType(Type);
        EXPECT_EQ(Manager.GetFiler("NoSection")->ReadString(), "335");
        EXPECT_EQ(Manager.GetFiler("NoSection")->ReadInteger(), 335);
        EXPECT_TRUE(Manager.GetFiler("NoIdent")->ReadBool());
        Manager.GetFiler("NoSection")->WriteInteger(1);
        Manager.GetFiler("NoIdent")->DeleteEntry("", "Left");
    }
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(Folder.Names().empty());
}

TEST_F(RegFiler, MissingBackEndShowsItsBoxOncePerPrimitive)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    Manager.SetIniFileName("");
    TRegFiler* Filer = Manager.GetFiler("Form1Left");
    EXPECT_EQ(Filer->ReadInteger(), 335);
    EXPECT_EQ(Boxes, std::vector<std::string>{"can not create Inifile object."});
    Filer->WriteInteger(1);
    Filer->DeleteEntry("Form\\Form1", "Left");
    // One box each for the read, the write and the delete. The read still returned its default
    // after showing its box.
    EXPECT_EQ(Boxes.size(), 3u);

    Boxes.clear();
    Manager.SetIniFileName(IniPath);
    Manager.SetRegType(TRegType::rtReg);
    // The default 335 is not one of the words ReadBool accepts in a default, so the fallback is
    // false here and not true.
    EXPECT_FALSE(Filer->ReadBool());
    EXPECT_EQ(Filer->ReadString(), "335");
    Filer->WriteString("x");
    EXPECT_EQ(Boxes, std::vector<std::string>(3, "can not create Registry object."));
    EXPECT_TRUE(Folder.Names().empty());
}

TEST_F(RegFiler, EveryReadSeesTheStoreAsItIsNow)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    TRegFiler* Filer = Manager.GetFiler("Form1Left");
    // The temporary TIniFile is gone at the end of this statement, so its change is in the file
    // before the filer reads. A filer that cached the value would miss the step from 10 to 11.
    TIniFile(IniPath).WriteString("Form\\Form1", "Left", "10");
    EXPECT_EQ(Filer->ReadInteger(), 10);
    TIniFile(IniPath).WriteString("Form\\Form1", "Left", "11");
    EXPECT_EQ(Filer->ReadInteger(), 11);
    Filer->DeleteEntry("Form\\Form1", "Left");
    EXPECT_EQ(Filer->ReadInteger(), 335);
}

TEST_F(RegFiler, RegistryKeysComeFromWritesButNotFromReads)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    Manager.SetRegType(TRegType::rtReg);
    Manager.SetRegDir("Software\\Example");
    TRegFiler* Filer = Manager.GetFiler("Form1Left");

    EXPECT_EQ(Filer->ReadInteger(), 335);
    TRegistry Registry;
    EXPECT_TRUE(Registry.OpenKey("Software\\Example", false));
    // The name is relative to the key opened just above, so this asks for Software\Example\Form,
    // which the read must not have made.
    EXPECT_FALSE(Registry.OpenKey("Form", false));

    Filer->WriteInteger(10);
    // The leading backslash starts from the root again, as Registry still stands on
    // Software\Example. The key then stays open, so the checks below see what the filer writes and
    // deletes.
    ASSERT_TRUE(Registry.OpenKey("\\Software\\Example\\Form\\Form1", false));
    EXPECT_EQ(Registry.ReadString("Left"), "10");
    EXPECT_EQ(Filer->ReadInteger(), 10);

    Filer->DeleteEntry("Form\\Form1", "Left");
    EXPECT_FALSE(Registry.ValueExists("Left"));
    EXPECT_EQ(Filer->ReadInteger(), 335);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(RegFiler, BackEndErrorsReachTheCallerWithoutABox)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    WriteBytes(IniPath, "[Form\\Form1]\nLeft=5\n");
    // Written as it is, this text would end the line and add a header and an entry of its own, so
    // the write is refused and the file keeps its old content.
    EXPECT_THROW(Manager.GetFiler("Form1Left")->WriteString("1\n[Form\\Form1]\nTop=0"), EIniFileException);
    EXPECT_EQ(ReadLines(IniPath), "[Form\\Form1]\nLeft=5\n");

    Manager.SetRegType(TRegType::rtReg);
    Manager.SetRegDir("Software\\Example");
    {
        // The block closes this registry object before the filer reads.
        TRegistry Registry;
        Registry.OpenKey("Software\\Example\\Form\\Form1", true);
        // A binary value where text is expected raises an error and is not treated as missing, so
        // the default 335 is not returned.
        Registry.WriteBinaryData("Left", "\x01\x02", 2);
    }
    EXPECT_THROW(Manager.GetFiler("Form1Left")->ReadInteger(), ERegistryException);
    EXPECT_TRUE(Boxes.empty());
}

// The window's position as other programs leave it: the integer rule on top
// of their encodings, line ends and quotes, and the number written back in
// the file's own form.
TEST_F(RegFiler, PositionInFilesOfOtherProgramsReadsAndWritesBack)
{
    struct TCase {
        std::string Before;
        int32_t Left;
        std::string After;
    };
    // The first case drops the quotes on writing back. The second has no Left, so it reads the
    // default, and its unfinished last line gets a line end before the new entry. In the third,
    // [Form1 has no closing bracket and does not start a section, so the Left after it still
    // belongs to Form\Form1, and $2A is 42.
    const TCase Cases[] = {
        {Utf16WithMark(u"[Form\\Form1]\r\nLeft=\" 42\"\r\nTop=7\r\n", false), 42,
            Utf16WithMark(u"[Form\\Form1]\r\nLeft=-12\r\nTop=7\r\n", false)},
        {Utf16WithMark(u"[Form\\Form1]\nTop=7", true), 335, Utf16WithMark(u"[Form\\Form1]\nTop=7\nLeft=-12\n", true)},
        {"[Form\\Form1]\r[Form1\rLeft = $2A\r", 42, "[Form\\Form1]\r[Form1\rLeft=-12\r"},
    };
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    for (const TCase& Case : Cases) {
        WriteBytes(IniPath, Case.Before);
        EXPECT_EQ(Manager.GetFiler("Form1Left")->ReadInteger(), Case.Left);
        Manager.GetFiler("Form1Left")->WriteInteger(-12);
        EXPECT_EQ(ReadLines(IniPath), Case.After);
        EXPECT_EQ(Manager.GetFiler("Form1Left")->ReadInteger(), -12);
    }
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(RegFiler, LayoutOfAFreshFile)
{
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    AddItem("Form1Top", "Form\\Form1", "Top", "320");
    AddItem("Caption", "Main", "Caption");
    AddItem("Sound", "Options", "Sound", "yes");
    Manager.GetFiler("Form1Left")->WriteInteger(100);
    Manager.GetFiler("Caption")->WriteString("CD tray");
    // This write returns to a section that is no longer the last one, so the layout shows where a
    // later key of an earlier section goes.
    Manager.GetFiler("Form1Top")->WriteInteger(-12);
    Manager.GetFiler("Sound")->WriteBool(false);
    EXPECT_EQ(ReadLines(IniPath), GoldenFile("FreshFile.ini"));
}

TEST_F(RegFiler, LayoutOfAnExistingFile)
{
    WriteBytes(IniPath, GoldenFile("ExistingFile.before.ini"));
    AddItem("Form1Left", "Form\\Form1", "Left", "335");
    AddItem("Form1Top", "Form\\Form1", "Top", "320");
    AddItem("Caption", "Main", "Caption");
    AddItem("Sound", "Options", "Sound", "yes");
    AddItem("Old", "Options", "Old");
    // 7 and 5 differ from the defaults 335 and 320, so both must come from the file.
    EXPECT_EQ(Manager.GetFiler("Form1Left")->ReadInteger(), 7);
    EXPECT_EQ(Manager.GetFiler("Form1Top")->ReadInteger(), 5);
    Manager.GetFiler("Form1Left")->WriteInteger(100);
    Manager.GetFiler("Form1Top")->WriteInteger(320);
    Manager.GetFiler("Sound")->WriteBool(false);
    Manager.GetFiler("Caption")->WriteString("CD tray");
    Manager.GetFiler("Old")->DeleteEntry("Options", "Old");
    EXPECT_EQ(ReadBytes(IniPath), GoldenFile("ExistingFile.after.ini"));
}
