/*
 * Checks which settings file is chosen for a given executable path. The answers about the
 * configuration folder, write access, install folders and ownership come from functions the tests
 * supply, while the files, folders and links are real ones in a temporary folder. A copy outside
 * the install folders uses the file beside it if that exists or its folder is writable, and
 * otherwise the configuration folder. An installed program uses the configuration folder unless
 * both its folder and the file beside it are the user's own.
 */
#include "app/ExecutablePath.h"
#include "app/IniLocation.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(IniLocation, OnlyTheLastExtensionIsReplaced)
{
    // Only a dot in the file name counts. In "/opt/my.tools/trayvo" the dot belongs to a folder,
    // so ".ini" is appended and nothing is replaced.
    const std::pair<std::string, std::string> Cases[] = {
        {"/usr/local/bin/trayvo", "/usr/local/bin/trayvo.ini"},
        {"/opt/tools/trayvo.bin", "/opt/tools/trayvo.ini"},
        {"/opt/tools/trayvo.tar.gz", "/opt/tools/trayvo.tar.ini"},
        {"/opt/my.tools/trayvo", "/opt/my.tools/trayvo.ini"},
    };
    for (const auto& [Exe, Ini] : Cases)
        EXPECT_EQ(IniFileBeside(Exe), Ini) << Exe;
}

class TIniLocationFolders : public ::testing::Test {
protected:
    // The configuration folder is deliberately not made here, so a test can tell whether choosing
    // a file created it.
    void SetUp() override { fs::create_directories(Root / "bin"); }

    // Only a path: the tests put no program there. It has no extension, so the file beside it is
    // this path with ".ini" added.
    std::string Exe() const { return (Root / "bin" / "trayvo").string(); }
    std::string Config() const { return (Root / "config").string(); }
    // Config, counting the askings: a start that keeps its file beside the
    // executable has no need of it.
    TConfigFolder AskedConfig()
    {
        return [this] {
            ++ConfigAskings;
            return Config();
        };
    }
    // The seams of a copy of the program outside any install folder.
    TIniPlaceSeams Copy(bool Writable)
    {
        return {.ConfigFolder = AskedConfig(),
            .Writable = [Writable](const std::string&) { return Writable; },
            .InstallFolders = {},
            .OwnedByUser = [](const std::string&) { return true; }};
    }

    int ConfigAskings = 0;

    TTempFolder Temp;
    // Refers to the path obtained from Temp, so it must stay declared after it.
    const fs::path& Root = Temp.Path();
};

TEST_F(TIniLocationFolders, BesideTheExecutableWhenItsFolderIsWritable)
{
    EXPECT_EQ(ChooseIniFile(Exe(), Copy(true)), Exe() + ".ini");
    EXPECT_FALSE(fs::exists(Config()));
    EXPECT_EQ(ConfigAskings, 0);
}

TEST_F(TIniLocationFolders, AnExistingFileBesideTheExecutableIsKeptEvenInAReadOnlyFolder)
{
    WriteBytes(Exe() + ".ini", "[Form\\Form1]\nLeft=1\n");
    EXPECT_EQ(ChooseIniFile(Exe(), Copy(false)), Exe() + ".ini");
    EXPECT_EQ(ConfigAskings, 0);
}

TEST_F(TIniLocationFolders, WithoutAConfigurationFolderTheFileStaysBesideTheExecutable)
{
    TIniPlaceSeams Seams = Copy(false);
    // An empty path stands for having no configuration folder. The file then stays beside the
    // executable although that folder is reported as read-only.
    Seams.ConfigFolder = [] { return std::string(); };
    EXPECT_EQ(ChooseIniFile(Exe(), Seams), Exe() + ".ini");
}

TEST_F(TIniLocationFolders, ACopyInAReadOnlyFolderKeepsItsSettingsInTheConfigurationFolder)
{
    std::string Asked;
    TIniPlaceSeams Seams = Copy(false);
    Seams.Writable = [&](const std::string& Folder) {
        Asked = Folder;
        return false;
    };
    const std::string Chosen = ChooseIniFile(Exe(), Seams);
    // The question about write access is put for the folder, not for the settings file.
    EXPECT_EQ(Asked, (Root / "bin").string());
    EXPECT_EQ(Chosen, Config() + "/trayvo/trayvo.ini");
    EXPECT_TRUE(fs::is_directory(Config() + "/trayvo"));
    // The new folder is for its owner alone. The comparison is exact, so any right for the group
    // or others fails it.
    EXPECT_EQ(fs::status(Config() + "/trayvo").permissions(), fs::perms::owner_all);
}

// A program in an install folder is shared by every user of the machine: the
// superuser, who may write there, and every other user, who may not, each keep
// settings of their own. Only a file that a user has beside a program
// installed in a folder of that user's own stays in use.
TEST_F(TIniLocationFolders, AnInstalledProgramKeepsEachUsersSettingsInTheConfigurationFolder)
{
    // The install folder as configured, reached through a link, as /bin is /usr/bin.
    fs::create_directory_symlink(Root / "bin", Root / "linked-bin");
    // FileBeside, Writable and Owned set up the case; Beside is the expected outcome.
    struct TCase {
        const char* Who;
        bool FileBeside;
        bool Writable;
        bool Owned;
        bool Beside;
    };
    const TCase Cases[] = {
        {"the superuser", false, true, false, false},
        {"the superuser, a file left beside", true, true, false, false},
        {"another user", false, false, false, false},
        {"another user, the superuser's file beside", true, false, false, false},
        {"the owner of the install folder", false, true, true, false},
        {"the owner of the install folder and its file", true, true, true, true},
    };
    for (const TCase& Case : Cases) {
        // Each case starts afresh, as a file left by the case before would count as one the user
        // has beside the program.
        fs::remove_all(Config());
        fs::remove(Exe() + ".ini");
        if (Case.FileBeside)
            WriteBytes(Exe() + ".ini", "[Form\\Form1]\nLeft=1\n");
        std::vector<std::string> OwnershipAsked;
        // The matching folder comes second, through a link and with a slash at its end, so
        // comparing the paths as plain text, or looking at the first entry only, would miss it.
        const TIniPlaceSeams Seams{.ConfigFolder = AskedConfig(),
            .Writable = [&](const std::string&) { return Case.Writable; },
            .InstallFolders = {(Root / "elsewhere").string(), (Root / "linked-bin" / "").string()},
            .OwnedByUser = [&](const std::string& Path) {
                OwnershipAsked.push_back(Path);
                return Case.Owned;
            }};
        const std::string Chosen = ChooseIniFile(Exe(), Seams);
        EXPECT_EQ(Chosen, Case.Beside ? Exe() + ".ini" : Config() + "/trayvo/trayvo.ini") << Case.Who;
        if (Case.Beside) {
            // Both the folder and the file have to be the user's own, and the folder is asked
            // about first.
            EXPECT_EQ(OwnershipAsked, (std::vector<std::string>{(Root / "bin").string(), Exe() + ".ini"})) << Case.Who;
        }
        // Choosing neither creates nor removes the file beside the program, even when it is passed
        // over.
        EXPECT_EQ(fs::exists(Exe() + ".ini"), Case.FileBeside) << Case.Who;
    }
}

TEST_F(TIniLocationFolders, OnlyTheInstallFolderItselfCountsAsInstalled)
{
    fs::create_directories(Root / "bin" / "sub");
    // A folder below the program's, one that does not exist and an empty entry must not match.
    // Ownership is denied, so a match would move the file to the configuration folder and show up
    // here.
    for (const std::string& Folder : {(Root / "bin" / "sub").string(), (Root / "missing").string(), std::string()}) {
        const TIniPlaceSeams Seams{.ConfigFolder = AskedConfig(),
            .Writable = [](const std::string&) { return true; },
            .InstallFolders = {Folder},
            .OwnedByUser = [](const std::string&) { return false; }};
        EXPECT_EQ(ChooseIniFile(Exe(), Seams), Exe() + ".ini") << Folder;
    }
}

TEST(IniLocation, OwnedByUserIsTheUsersOwnAndNeverTheSuperusersFolders)
{
    TTempFolder Temp;
    WriteBytes((Temp.Path() / "made.ini").string(), "");
    // The superuser owns the system's folders, which are no user's own.
    EXPECT_EQ(OwnedByUser(Temp.Path().string()), ::geteuid() != 0);
    // An effective user id of 0 is the superuser, for whom even a file just made does not count as
    // owned.
    EXPECT_EQ(OwnedByUser((Temp.Path() / "made.ini").string()), ::geteuid() != 0);
    // False for everyone: an ordinary user does not own the root folder, and the superuser's
    // ownership does not count.
    EXPECT_FALSE(OwnedByUser("/"));
    EXPECT_FALSE(OwnedByUser((Temp.Path() / "missing").string()));
}
