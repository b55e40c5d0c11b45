// The INI file's atomic replace and lock on Windows, with the paths and the
// handles of the platform's own calls.
#include "classlib/system/IniFile.h"
#include "classlib/system/TempFolder.h"
#include "classlib/system/windows/WindowsText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Another program's handle on the file that locks all of it, as programs
// that lock a file for their own edits do.
class TOtherProgramsLock {
public:
    explicit TOtherProgramsLock(const std::string& FileName)
        : FHandle(::CreateFileW(WideFromUtf8(FileName).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr))
    {
        OVERLAPPED At{};
        FLocked = ::LockFileEx(FHandle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &At);
    }
    ~TOtherProgramsLock() { ::CloseHandle(FHandle); }
    TOtherProgramsLock(const TOtherProgramsLock&) = delete;
    TOtherProgramsLock& operator=(const TOtherProgramsLock&) = delete;

    bool Locked() const { return FLocked; }

private:
    HANDLE FHandle;
    bool FLocked = false;
};

// Version N of a file of many lines that all name it, so that a mix of two
// versions shows.
std::string Version(int N)
{
    std::string Text;
    for (int Line = 0; Line < 200; ++Line)
        Text += "Key" + std::to_string(Line) + "=" + std::to_string(N) + "\r\n";
    return Text;
}

// The version that Text names first.
int VersionOf(const std::string& Text)
{
    const size_t Equals = Text.find('=');
    return Equals == std::string::npos ? -1 : std::atoi(Text.c_str() + Equals + 1);
}

// True when Text is one version whole.
bool IsWholeVersion(const std::string& Text)
{
    return Text == Version(VersionOf(Text));
}

// Set in the environment of a copy of the test program that writes versions
// of this file until it is killed.
constexpr wchar_t WriterVariable[] = L"TRAYVO_TEST_WRITE_FOREVER";

std::string ErrorOf(TIniFile& Ini)
{
    try {
        Ini.WriteString("Form", "Left", "1");
    } catch (const EIniFileException& Error) {
        return Error.Message();
    }
    return "no error";
}

}

TEST(WinIniFile, WritesReplaceTheFileWholeUnderAUnicodePath)
{
    TTempFolder Folder;
    // Built as UTF-8 text: a path object would read it in the ANSI code page.
    const std::string Sub = Folder.Path().string() + "\\Grüße 日本";
    ASSERT_TRUE(::CreateDirectoryW(WideFromUtf8(Sub).c_str(), nullptr));
    const std::string Path = Sub + "\\trayvo.ini";
    TIniFile Ini(Path);
    Ini.WriteString("Form\\Form1", "Left", "10");
    Ini.WriteString("Form\\Form1", "Top", "20");
    Ini.WriteString("Form\\Form1", "Left", "11");

    EXPECT_EQ(ReadFileBytes(Path).value_or("missing"), "[Form\\Form1]\r\nLeft=11\r\nTop=20\r\n");
    EXPECT_EQ(TIniFile(Path).ReadString("Form\\Form1", "Top", ""), "20");
    std::vector<std::wstring> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(WideFromUtf8(Sub))))
        Names.push_back(Entry.path().filename().wstring());
    EXPECT_EQ(Names, std::vector<std::wstring>{L"trayvo.ini"}) << "no temporary or old file stays behind";
}

// A new file ends its lines as the system's profile calls do; a file that has
// line ends keeps them, through a single write and through a batch alike.
TEST(WinIniFile, NewFilesEndTheirLinesInCrLfAndOthersKeepTheirs)
{
    const std::pair<std::string, std::string> Cases[] = {
        {"", "[Form\\Form1]\r\nLeft=1\r\nTop=2\r\n"},
        {"[Form\\Form1]", "[Form\\Form1]\r\nLeft=1\r\nTop=2\r\n"},
        {"[Form\\Form1]\nLeft=0\n", "[Form\\Form1]\nLeft=1\nTop=2\n"},
        {"[Other]\nA=0", "[Other]\nA=0\n[Form\\Form1]\nLeft=1\nTop=2\n"},
        {"[Other]\r\nA=0\r\n", "[Other]\r\nA=0\r\n[Form\\Form1]\r\nLeft=1\r\nTop=2\r\n"},
    };
    for (const auto& [Before, After] : Cases) {
        TTempFolder Folder;
        const std::string Single = (Folder.Path() / "single.ini").string();
        const std::string Batched = (Folder.Path() / "batched.ini").string();
        if (!Before.empty()) {
            WriteBytes(Single, Before);
            WriteBytes(Batched, Before);
        }
        TIniFile Ini(Single);
        Ini.WriteString("Form\\Form1", "Left", "1");
        Ini.WriteString("Form\\Form1", "Top", "2");
        EXPECT_EQ(ReadFileBytes(Single).value_or("missing"), After) << Before;
        TIniBatch Batch(Batched);
        TIniFile(Batch).WriteString("Form\\Form1", "Left", "1");
        TIniFile(Batch).WriteString("Form\\Form1", "Top", "2");
        Batch.Commit();
        EXPECT_EQ(ReadFileBytes(Batched).value_or("missing"), After) << Before;
    }
}

TEST(WinIniFile, AnotherProgramsLockRefusesTheWriteAfterTheWaitAndChangesNothing)
{
    TTempFolder Folder;
    const std::string Path = Folder.File("trayvo.ini");
    WriteBytes(Path, "[Form]\r\nLeft=5\r\n");
    {
        const TOtherProgramsLock Lock(Path);
        ASSERT_TRUE(Lock.Locked());
        TIniFile Ini(Path, 100ms);
        EXPECT_EQ(ErrorOf(Ini), "Cannot write the file \"" + Path + "\": another program holds its lock.");
    }
    EXPECT_EQ(ReadFileBytes(Path).value_or("missing"), "[Form]\r\nLeft=5\r\n");
    TIniFile Ini(Path, 100ms);
    EXPECT_EQ(ErrorOf(Ini), "no error") << "the lock is free again once its holder lets go";
}

TEST(WinIniFile, AWritersLockLeavesTheFileReadable)
{
    TTempFolder Folder;
    const std::string Path = Folder.File("trayvo.ini");
    WriteBytes(Path, "[Form]\r\nLeft=5\r\n");
    const TLockedFile Held(Path);
    EXPECT_EQ(TIniFile(Path).ReadString("Form", "Left", "none"), "5");
    TIniFile Ini(Path, 50ms);
    EXPECT_EQ(ErrorOf(Ini), "Cannot write the file \"" + Path + "\": another program holds its lock.");
}

TEST(WinIniFile, ConcurrentWritersLoseNothing)
{
    TTempFolder Folder;
    const std::string Path = Folder.File("trayvo.ini");
    constexpr int Writes = 25;
    std::vector<std::thread> Writers;
    for (const char* Section : {"A", "B", "C"})
        Writers.emplace_back([&Path, Section] {
            TIniFile Ini(Path);
            for (int I = 0; I < Writes; ++I)
                Ini.WriteString(Section, "Key" + std::to_string(I), std::to_string(I));
        });
    for (std::thread& Writer : Writers)
        Writer.join();
    const TIniFile Ini(Path);
    for (const char* Section : {"A", "B", "C"})
        for (int I = 0; I < Writes; ++I)
            EXPECT_EQ(Ini.ReadString(Section, "Key" + std::to_string(I), "lost"), std::to_string(I)) << Section << I;
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"trayvo.ini"}) << "no old file stays aside";
}

TEST(WinIniFile, WhatIsNoRegularFileIsNeitherReadNorWritten)
{
    TTempFolder Folder;
    for (const std::string& Path : {Folder.Path().string(), std::string("NUL"), Folder.File("missing\\trayvo.ini")}) {
        SCOPED_TRACE(Path);
        TIniFile Ini(Path, 50ms);
        EXPECT_EQ(Ini.ReadString("Form", "Left", "default"), "default");
        EXPECT_EQ(ErrorOf(Ini).rfind("Cannot write the file \"" + Path + "\": ", 0), 0u) << ErrorOf(Ini);
    }
    EXPECT_TRUE(Folder.Names().empty());
}

// A reader that reads the file over and over while writers replace it finds
// the old contents or the new, whole, every time: never no file, never a mix.
TEST(WinIniFile, AReaderAlwaysFindsTheOldFileOrTheNewOne)
{
    TTempFolder Folder;
    const std::string Path = Folder.File("trayvo.ini");
    WriteBytes(Path, Version(0));
    constexpr int Writers = 2, Replaces = 50;
    std::atomic<bool> Done{false};
    long Reads = 0, Missing = 0, Torn = 0;
    std::thread Reader([&] {
        while (!Done) {
            const std::optional<std::string> Text = ReadFileBytes(Path);
            ++Reads;
            Missing += Text ? 0 : 1;
            Torn += Text && !IsWholeVersion(*Text) ? 1 : 0;
        }
    });
    std::vector<std::thread> Threads;
    for (int Writer = 0; Writer < Writers; ++Writer)
        Threads.emplace_back([&Path, Writer] {
            for (int I = 1; I <= Replaces; ++I) {
                TLockedFile File(Path);
                File.Replace(Version(Writer * Replaces + I));
            }
        });
    for (std::thread& Thread : Threads)
        Thread.join();
    Done = true;
    Reader.join();
    std::printf("reads %ld, replaces %d, missing %ld, torn %ld\n", Reads, Writers * Replaces, Missing, Torn);
    EXPECT_EQ(Missing, 0);
    EXPECT_EQ(Torn, 0);
    EXPECT_GT(Reads, Writers * Replaces);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"trayvo.ini"});
}

// A writer killed at any moment leaves the file whole, old or new, and the
// next writer takes over the new contents' file it left.
TEST(WinIniFile, AWriterKilledAtAnyMomentLeavesTheFileWhole)
{
    if (const char* Forever = std::getenv("TRAYVO_TEST_WRITE_FOREVER")) {
        for (int I = 1;; ++I) {
            TLockedFile File(Forever);
            File.Replace(Version(I));
        }
    }
    TTempFolder Folder;
    const std::string Path = Folder.File("trayvo.ini");
    WriteBytes(Path, Version(0));
    wchar_t Program[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, Program, MAX_PATH), 0u);
    std::wstring Command = L"\"" + std::wstring(Program) + L"\" --gtest_filter=WinIniFile.AWriterKilledAtAnyMomentLeavesTheFileWhole";
    std::mt19937 Random(26);
    std::uniform_int_distribution<int> Moment(100, 1000);
    int Written = 0;
    for (int Kill = 0; Kill < 6; ++Kill) {
        ::SetEnvironmentVariableW(WriterVariable, WideFromUtf8(Path).c_str());
        STARTUPINFOW Startup{};
        Startup.cb = sizeof(Startup);
        PROCESS_INFORMATION Child{};
        const BOOL Started = ::CreateProcessW(nullptr, Command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup, &Child);
        ::SetEnvironmentVariableW(WriterVariable, nullptr);
        ASSERT_TRUE(Started);
        std::this_thread::sleep_for(std::chrono::milliseconds(Moment(Random)));
        ::TerminateProcess(Child.hProcess, 1);
        ::WaitForSingleObject(Child.hProcess, INFINITE);
        ::CloseHandle(Child.hThread);
        ::CloseHandle(Child.hProcess);
        const std::optional<std::string> Text = ReadFileBytes(Path);
        ASSERT_TRUE(Text) << "killed at round " << Kill;
        EXPECT_TRUE(IsWholeVersion(*Text)) << "killed at round " << Kill;
        Written += VersionOf(*Text) > 0 ? 1 : 0;
    }
    EXPECT_GT(Written, 0) << "the writers were killed while writing";
    TLockedFile File(Path);
    File.Replace(Version(1));
    EXPECT_EQ(ReadFileBytes(Path).value_or("missing"), Version(1));
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"trayvo.ini"});
}
