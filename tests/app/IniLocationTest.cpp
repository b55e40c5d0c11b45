#include "app/IniLocation.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(IniLocation, OnlyTheLastExtensionIsReplaced)
{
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
    void SetUp() override { fs::create_directories(Root / "bin"); }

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

    int ConfigAskings = 0;

    TTempFolder Temp;
    const fs::path& Root = Temp.Path();
};

TEST_F(TIniLocationFolders, BesideTheExecutableWhenItsFolderIsWritable)
{
    EXPECT_EQ(ChooseIniFile(Exe(), AskedConfig(), [](const std::string&) { return true; }), Exe() + ".ini");
    EXPECT_FALSE(fs::exists(Config()));
    EXPECT_EQ(ConfigAskings, 0);
}

TEST_F(TIniLocationFolders, AnExistingFileBesideTheExecutableIsKeptEvenInAReadOnlyFolder)
{
    WriteBytes(Exe() + ".ini", "[Form\\Form1]\nLeft=1\n");
    EXPECT_EQ(ChooseIniFile(Exe(), AskedConfig(), [](const std::string&) { return false; }), Exe() + ".ini");
    EXPECT_EQ(ConfigAskings, 0);
}

TEST_F(TIniLocationFolders, WithoutAConfigurationFolderTheFileStaysBesideTheExecutable)
{
    EXPECT_EQ(ChooseIniFile(Exe(), [] { return std::string(); }, [](const std::string&) { return false; }), Exe() + ".ini");
}

TEST_F(TIniLocationFolders, ASystemWideInstallKeepsItsSettingsInTheConfigurationFolder)
{
    std::string Asked;
    const std::string Chosen = ChooseIniFile(Exe(), AskedConfig(), [&](const std::string& Folder) {
        Asked = Folder;
        return false;
    });
    EXPECT_EQ(Asked, (Root / "bin").string());
    EXPECT_EQ(Chosen, Config() + "/trayvo/trayvo.ini");
    EXPECT_TRUE(fs::is_directory(Config() + "/trayvo"));
    EXPECT_EQ(fs::status(Config() + "/trayvo").permissions(), fs::perms::owner_all);
}
