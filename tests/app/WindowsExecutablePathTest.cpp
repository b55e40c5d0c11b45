/*
 * Checks on the real file system where the program finds itself and its settings file, and how it
 * judges folders. The folder tests make their own folder under the temporary folder and remove it
 * at the end.
 */
#include "app/ExecutablePath.h"
#include "app/IniLocation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Win32ExecutablePath, TheSettingsFileIsNamedAfterTheRunningExecutable)
{
    const fs::path Exe = ExecutablePath();
    ASSERT_TRUE(Exe.is_absolute()) << Exe;
    EXPECT_TRUE(fs::exists(Exe)) << Exe;
    EXPECT_EQ(Exe.extension(), ".exe");
    // For a program trayvo.exe this expects trayvo.ini in the same folder. Both sides are compared
    // as paths, not as strings.
    EXPECT_EQ(fs::path(IniFileBeside(Exe.string())), fs::path(Exe).replace_extension(".ini"));
}

TEST(Win32ExecutablePath, AFolderIsWritableWhenAFileCanBeMadeThereAndNoTraceIsLeft)
{
    const fs::path Folder = fs::temp_directory_path() / "trayvo-writable-test";
    // Clears what an interrupted earlier run may have left, since the next check needs the folder
    // to be absent.
    fs::remove_all(Folder);
    EXPECT_FALSE(FolderWritable(Folder.string())) << "a folder that does not exist";
    fs::create_directories(Folder);
    EXPECT_TRUE(FolderWritable(Folder.string()));
    // Testing for writability must not leave its trial file behind.
    EXPECT_TRUE(fs::is_empty(Folder));
    fs::remove_all(Folder);
}

// The archive is copied anywhere, so its settings stay beside it wherever it is.
TEST(Win32ExecutablePath, NoFolderIsAnInstallFolderAndWhatTheUserMadeIsTheUsersOwn)
{
    EXPECT_TRUE(InstallFolders().empty());
    const fs::path Folder = fs::temp_directory_path() / "trayvo-owned-test";
    fs::remove_all(Folder);
    EXPECT_FALSE(OwnedByUser(Folder.string())) << "a folder that does not exist";
    fs::create_directories(Folder);
    EXPECT_TRUE(OwnedByUser(Folder.string()));
    fs::remove_all(Folder);
}
