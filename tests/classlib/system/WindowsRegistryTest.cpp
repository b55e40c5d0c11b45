// The registry-style store on Windows is the registry itself: what it
// writes, other programs see there, and what they write, it reads.
#include "classlib/system/RegIniFile.h"
#include "classlib/system/ScratchRegistry.h"
#include "classlib/system/windows/WindowsText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

// Whether Path exists below HKEY_CURRENT_USER, asked of the registry directly.
bool KeyExists(const std::wstring& Path)
{
    // Opening with KEY_READ alone creates nothing, so asking here cannot disturb a check that a
    // read or a failed open left no key. A key that cannot be opened for whatever reason counts as
    // absent.
    HKEY Key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, Path.c_str(), 0, KEY_READ, &Key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(Key);
    return true;
}

// A value as the registry holds it: its type and raw bytes.
std::pair<DWORD, std::string> RawValue(const std::wstring& Path, const std::wstring& Name)
{
    DWORD Type = 0;
    DWORD Size = 0;
    // With no buffer the call gives only the type and a size to allocate. RRF_RT_ANY accepts
    // whatever type is stored, and RRF_NOEXPAND keeps environment variables in a text as they were
    // written.
    if (::RegGetValueW(HKEY_CURRENT_USER, Path.c_str(), Name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &Type, nullptr, &Size)
        != ERROR_SUCCESS)
        return {REG_NONE, "missing"};
    std::string Data(Size, '\0');
    ::RegGetValueW(HKEY_CURRENT_USER, Path.c_str(), Name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &Type, Data.data(), &Size);
    // The size asked for in advance can exceed what is then copied. The second call sets Size to
    // the bytes it delivered, the terminating null of a text among them, and the surplus is cut so
    // that comparisons are exact.
    Data.resize(Size);
    return {Type, Data};
}

// The UTF-16 bytes of Text with its terminating null, the form in which RawValue returns a REG_SZ
// value: L"10" gives (2 + 1) * 2 = 6 bytes.
std::string WideBytes(const std::wstring& Text)
{
    return std::string(reinterpret_cast<const char*>(Text.c_str()), (Text.size() + 1) * sizeof(wchar_t));
}

// Runs a command line through the system's command interpreter and returns
// what it printed.
std::string OutputOf(const std::string& Command)
{
    std::string Output;
    FILE* Pipe = ::_popen(Command.c_str(), "r");
    if (!Pipe)
        return Output;
    char Buffer[512];
    // Appending by count keeps the end of a short last block exact; a count of zero ends the loop.
    for (size_t Count; (Count = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0;)
        Output.append(Buffer, Count);
    ::_pclose(Pipe);
    return Output;
}

class WinRegistry : public ::testing::Test {
protected:
    TTempFolder Folder;
    // Built from Folder, so it has to be declared after it: members are built in this order and
    // destroyed in reverse.
    TScratchRegistry Scratch{Folder};
};

}

TEST_F(WinRegistry, KeysFollowThePathRulesAndReadsCreateNoSubkey)
{
    TRegIniFile Ini("\\Software\\Example");
    EXPECT_TRUE(KeyExists(L"Software\\Example")) << "opening the directory creates it";
    EXPECT_EQ(Ini.ReadString("Form\\Form1", "Left", "335"), "335");
    // Has to be asked before the first write below, which creates Form on the way to Form1.
    EXPECT_FALSE(KeyExists(L"Software\\Example\\Form")) << "a read creates no subkey";

    Ini.WriteString("Form\\Form1", "Left", "10");
    EXPECT_EQ(RawValue(L"Software\\Example\\Form\\Form1", L"Left"), std::make_pair(DWORD{REG_SZ}, WideBytes(L"10")));
    Ini.WriteString("\\Elsewhere\\Deep", "Top", "7");
    EXPECT_EQ(RawValue(L"Elsewhere\\Deep", L"Top").first, DWORD{REG_SZ}) << "a leading backslash starts at the root";

    struct TCase {
        const char* Key;
        bool Found;
    };
    // The first two paths differ from the written one in case, or by a doubled and a trailing
    // backslash, and still lead to the same key. The third is relative, and a new TRegistry starts
    // at the root, not in Ini's directory, so it finds nothing. The fourth was never written.
    for (const TCase& Case : {TCase{"\\SOFTWARE\\example\\FORM\\form1", true}, TCase{"\\Software\\\\Example\\Form\\Form1\\", true},
                              TCase{"Form\\Form1", false}, TCase{"\\Software\\Example\\Form\\Form2", false}}) {
        SCOPED_TRACE(Case.Key);
        TRegistry Registry;
        EXPECT_EQ(Registry.OpenKey(Case.Key, false), Case.Found);
        if (Case.Found) {
            EXPECT_EQ(Registry.ReadString("LEFT"), "10") << "value names ignore case";
        }
    }
    EXPECT_FALSE(KeyExists(L"Software\\Example\\Form\\Form2")) << "a failed open creates nothing";
}

TEST_F(WinRegistry, TextIsUnicodeAndStreamsAreBinaryValues)
{
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey("\\Software\\Example", true));
    Registry.WriteString("Caption", "Grüße, 日本");
    // UTF-8 text goes in and UTF-16 is stored: nine characters and the null make 20 bytes.
    EXPECT_EQ(RawValue(L"Software\\Example", L"Caption"), std::make_pair(DWORD{REG_SZ}, WideBytes(L"Grüße, 日本")));
    EXPECT_EQ(Registry.ReadString("caption"), "Grüße, 日本");

    // The length is given because the first byte is zero; without it the string would end there
    // and be empty.
    const std::string Bytes("\x00\x01\xFF\x7F", 4);
    Registry.WriteBinaryData("Image", Bytes.data(), Bytes.size());
    EXPECT_EQ(RawValue(L"Software\\Example", L"Image"), std::make_pair(DWORD{REG_BINARY}, Bytes));
    EXPECT_EQ(Registry.GetDataSize("Image"), 4);
    const std::vector<std::byte> Back = Registry.ReadBinaryData("Image");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Back.data()), Back.size()), Bytes);

    // Reading a value as the wrong kind throws instead of converting its bytes, in both
    // directions.
    EXPECT_THROW(Registry.ReadBinaryData("Caption"), ERegistryException);
    EXPECT_THROW(Registry.ReadString("Image"), ERegistryException);
    // Deletion ignores case as well; the second attempt returns false because the value has
    // already gone.
    EXPECT_TRUE(Registry.DeleteValue("IMAGE"));
    EXPECT_FALSE(Registry.DeleteValue("Image"));
    EXPECT_EQ(RawValue(L"Software\\Example", L"Image").second, "missing");
}

TEST_F(WinRegistry, ValuesOtherProgramsWroteAreReadByTheirType)
{
    HKEY Key = nullptr;
    // The key and its values are made with the system's own calls, so that TRegistry meets data it
    // had no part in writing.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Example", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Key, nullptr),
              ERROR_SUCCESS);
    const DWORD Number = 42;
    ::RegSetValueExW(Key, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&Number), sizeof Number);
    // Written without its terminating null, as some programs do.
    const std::wstring Text = L"Left";
    ::RegSetValueExW(Key, L"Unterminated", 0, REG_SZ, reinterpret_cast<const BYTE*>(Text.data()),
                     static_cast<DWORD>(Text.size() * sizeof(wchar_t)));
    ::RegSetValueExW(Key, L"Empty", 0, REG_SZ, nullptr, 0);
    ::RegCloseKey(Key);

    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey("\\Software\\Example", false));
    // The value holds 8 bytes and no null, so the reader has to go by the stored size and not
    // search for an end.
    EXPECT_EQ(Registry.ReadString("Unterminated"), "Left");
    // A text of zero bytes and a value that does not exist both read as empty; only a value of
    // another type throws.
    EXPECT_EQ(Registry.ReadString("Empty"), "");
    EXPECT_EQ(Registry.ReadString("Missing"), "");
    EXPECT_THROW(Registry.ReadString("Number"), ERegistryException);
    EXPECT_THROW(Registry.ReadBinaryData("Number"), ERegistryException);
}

// Without the scratch key: the values land in the prefix's real
// HKEY_CURRENT_USER, where Windows' own registry tool finds them.
TEST(WinRegistryTool, ValuesWrittenShowInTheRegistryTool)
{
    // The random number keeps runs apart, since they share the user's real registry and the key is
    // deleted as a whole afterwards.
    const std::string Key = "Software\\TrayvoRegistryTest" + std::to_string(std::random_device()());
    {
        // The inner block ends both registry objects before the tool reads the key and the tree is
        // deleted.
        TRegIniFile Ini(Key);
        Ini.WriteString("Form\\Form1", "Left", "335");
        TRegistry Registry;
        ASSERT_TRUE(Registry.OpenKey("\\" + Key + "\\Form", false));
        Registry.WriteBinaryData("Image", "\x01\xAB", 2);
    }
    // The /s switch lists the subkeys too, and 2>&1 brings the tool's error text into Values,
    // where a failed expectation prints it.
    const std::string Values = OutputOf("reg query \"HKCU\\" + Key + "\" /s 2>&1");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, WideFromUtf8(Key).c_str());

    EXPECT_NE(Values.find("\\Form\\Form1"), std::string::npos) << Values;
    // The tool puts four spaces between name, type and data, and the search relies on exactly that
    // layout.
    EXPECT_NE(Values.find("Left    REG_SZ    335"), std::string::npos) << Values;
    EXPECT_NE(Values.find("Image    REG_BINARY    01AB"), std::string::npos) << Values;
}
