// The INI file's atomic replace and lock on Windows, with the paths and the
// handles of the platform's own calls.
#include "classlib/system/IniFile.h"
#include "classlib/system/TempFolder.h"
#include "classlib/system/windows/WinText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Another program's handle on the file that locks all of it, as programs
// that lock a file for their own edits do.
class TOtherProgramsLock {
public:
    // Shares reading, writing and deleting, so that what stops the INI file's writer is the lock
    // below and not a refused open.
    explicit TOtherProgramsLock(const std::string& FileName)
        : FHandle(::CreateFileW(WideFromUtf8(FileName).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr))
    {
        OVERLAPPED At{};
        // The range starts at offset 0, from the zeroed OVERLAPPED, and has the largest length, so
        // it covers the file at whatever size. The call fails at once instead of waiting, and
        // Locked() reports the result.
        FLocked = ::LockFileEx(FHandle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &At);
    }
    // Closing the handle gives up the lock with it.
    ~TOtherProgramsLock() { ::CloseHandle(FHandle); }
    TOtherProgramsLock(const TOtherProgramsLock&) = delete;
    TOtherProgramsLock& operator=(const TOtherProgramsLock&) = delete;

    bool Locked() const { return FLocked; }

private:
    HANDLE FHandle;
    bool FLocked = false;
};

// Makes a real write and returns its error message. When the write succeeds, the file has changed:
// Left is 1 in the section Form.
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

    // The third write changed Left where it stood, above Top, instead of adding a second line.
    EXPECT_EQ(ReadFileBytes(Path).value_or("missing"), "[Form\\Form1]\nLeft=11\nTop=20\n");
    EXPECT_EQ(TIniFile(Path).ReadString("Form\\Form1", "Top", ""), "20");
    // Folder.Names() would list the folder above, and as narrow text; Sub is listed here with wide
    // names.
    std::vector<std::wstring> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(WideFromUtf8(Sub))))
        Names.push_back(Entry.path().filename().wstring());
    EXPECT_EQ(Names, std::vector<std::wstring>{L"trayvo.ini"}) << "no temporary or old file stays behind";
}

TEST(WinIniFile, AnotherProgramsLockRefusesTheWriteAfterTheWaitAndChangesNothing)
{
    TTempFolder Folder;
    const std::string Path = Folder.File("trayvo.ini");
    WriteBytes(Path, "[Form]\r\nLeft=5\r\n");
    {
        const TOtherProgramsLock Lock(Path);
        ASSERT_TRUE(Lock.Locked());
        // The short limit on waiting for the lock keeps the test quick, as the lock is not
        // released while this object tries.
        TIniFile Ini(Path, 100ms);
        EXPECT_EQ(ErrorOf(Ini), "Cannot write the file \"" + Path + "\": another program holds its lock.");
    }
    // Read only after the block has ended, because an exclusive LockFileEx lock also keeps other
    // handles from reading the range.
    EXPECT_EQ(ReadFileBytes(Path).value_or("missing"), "[Form]\r\nLeft=5\r\n");
    TIniFile Ini(Path, 100ms);
    EXPECT_EQ(ErrorOf(Ini), "no error") << "the lock is free again once its holder lets go";
}

TEST(WinIniFile, AWritersLockLeavesTheFileReadable)
{
    TTempFolder Folder;
    const std::string Path = Folder.File("trayvo.ini");
    WriteBytes(Path, "[Form]\r\nLeft=5\r\n");
    // This is the INI code's own lock, not another program's lock on all the bytes: a read goes
    // through while a second writer waits its 50 ms and gives up.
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
            // Each thread has its own object, so the threads meet only in the file. A writer that
            // replaced it from a copy read before it held the lock would drop keys the others had
            // added; all 75 must be there at the end.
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
    // A folder, a device and a file whose folder is missing: reads fall back to the default and
    // writes raise an error.
    for (const std::string& Path : {Folder.Path().string(), std::string("NUL"), Folder.File("missing\\trayvo.ini")}) {
        SCOPED_TRACE(Path);
        TIniFile Ini(Path, 50ms);
        EXPECT_EQ(Ini.ReadString("Form", "Left", "default"), "default");
        // rfind from position 0 tests for a prefix, because the reason after the colon differs
        // from case to case.
        EXPECT_EQ(ErrorOf(Ini).rfind("Cannot write the file \"" + Path + "\": ", 0), 0u) << ErrorOf(Ini);
    }
    // The failed writes must not have created the missing folder or left a temporary file.
    EXPECT_TRUE(Folder.Names().empty());
}
