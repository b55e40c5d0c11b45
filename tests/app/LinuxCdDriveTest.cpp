/*
 * Checks how the Linux CD drive picks its device, words its failures and looks up mounts, without
 * needing real hardware. The tray tests build a drive over a temporary folder of plain files, with
 * a callback that collects each reported line, then send commands and compare the lines with exact
 * texts. Since no file there is a device, these commands end in a failure. The mount lookup is
 * tested apart, on mountinfo text held in a string stream.
 */
#include "app/linux/LinuxCdDrive.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/sysmacros.h>

namespace {

class TDeviceFolder : public ::testing::Test {
protected:
    // A regular file of one byte can be listed and opened like a device node, but tray ioctls on
    // it fail with ENOTTY.
    void Touch(const std::string& Name) { WriteBytes(Temp.File(Name), std::string(1, '\0')); }

    TTempFolder Temp;
    // Must stay declared after Temp: members are initialised in declaration order, and this one is
    // bound by calling Temp.
    const std::filesystem::path& Folder = Temp.Path();
};

}

TEST_F(TDeviceFolder, CdromComesFirstThenDrivesInKernelOrder)
{
    // Of these only sr followed by digits counts as a drive, so sda, srx and the bare sr must be
    // left out.
    for (const char* Name : {"sr10", "sr1", "sr0", "sda", "srx", "sr"})
        Touch(Name);
    TLinuxCdDrive Drive(nullptr, Folder.string());
    // No cdrom file was created, yet it is expected first: that entry does not depend on the file
    // existing.
    const std::vector<std::string> Expected{
        (Folder / "cdrom").string(), (Folder / "sr0").string(), (Folder / "sr1").string(), (Folder / "sr10").string()};
    EXPECT_EQ(Drive.CandidatePaths(), Expected);
}

TEST_F(TDeviceFolder, NoDriveMeansNothingHappensAndNothingIsUnmounted)
{
    bool Unmounted = false;
    std::vector<std::string> Lines;
    TLinuxCdDrive Drive([&](const std::string&, dev_t, const TLinuxCdDrive::TReport&) { return Unmounted = true; }, Folder.string(),
                        [&](const std::string& Line) { Lines.push_back(Line); });
    Drive.OpenTray();
    Drive.CloseTray();
    EXPECT_FALSE(Unmounted);
    const std::string Line = "trayvo: no CD drive found (looked for " + (Folder / "cdrom").string() + " and the sr drives beside it)";
    // The same line is expected twice because each command searches and reports anew.
    EXPECT_EQ(Lines, (std::vector<std::string>{Line, Line}));
}

TEST_F(TDeviceFolder, AChosenDeviceIsTheOnlyOneTriedAndItsFaultsAreReportedOnce)
{
    Touch("sr0");
    Touch("not-a-drive");
    std::vector<std::string> Lines;
    TLinuxCdDrive Drive(nullptr, Folder.string(), [&](const std::string& Line) { Lines.push_back(Line); });
    const std::string Missing = (Folder / "sr9").string();
    Drive.ChooseDevice(Missing);
    // sr0 exists in the folder but must not appear once a device is chosen.
    EXPECT_EQ(Drive.CandidatePaths(), std::vector<std::string>{Missing});
    Drive.OpenTray();
    // A file that opens but is no drive refuses both tray commands.
    const std::string File = (Folder / "not-a-drive").string();
    Drive.ChooseDevice(File);
    Drive.OpenTray();
    Drive.CloseTray();
    // One line per command, in call order; the endings are the C library's texts for ENOENT and
    // ENOTTY.
    EXPECT_EQ(Lines, (std::vector<std::string>{
        "trayvo: cannot open the CD drive " + Missing + ": No such file or directory",
        "trayvo: the CD drive " + File + " refused to open its tray: Inappropriate ioctl for device",
        "trayvo: the CD drive " + File + " refused to close its tray: Inappropriate ioctl for device"}));
}

// The path is used as the bytes it is, and told in one line.
TEST_F(TDeviceFolder, AChosenPathIsBytesAndItsReportStaysOneLine)
{
    // A lone 0xE9 byte is not valid UTF-8, so any conversion of the path would miss this file.
    Touch("caf\xE9");
    std::vector<std::string> Lines;
    TLinuxCdDrive Drive(nullptr, Folder.string(), [&](const std::string& Line) { Lines.push_back(Line); });
    Drive.ChooseDevice((Folder / "caf\xE9").string());
    Drive.CloseTray();
    Drive.ChooseDevice((Folder / "two\nlines\x1b").string());
    Drive.OpenTray();
    // The doubled backslashes expect visible escapes: the newline byte becomes the two characters
    // \n, and 0xE9 becomes the four characters \xe9.
    EXPECT_EQ(Lines, (std::vector<std::string>{
        "trayvo: the CD drive " + Folder.string() + "/caf\\xe9 refused to close its tray: Inappropriate ioctl for device",
        "trayvo: cannot open the CD drive " + Folder.string() + "/two\\nlines\\x1b: No such file or directory"}));
}

TEST(LinuxCdDrive, MountinfoIsMatchedByDeviceNumber)
{
    std::istringstream Mountinfo(
        "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
        "95 22 11:0 / /media/user/DISC ro,nosuid - iso9660 /dev/sr0 ro\n");
    EXPECT_TRUE(IsDeviceMounted(makedev(11, 0), Mountinfo));
    // Reading may have left the stream failed, and seekg does nothing on a failed stream, so clear
    // comes first.
    Mountinfo.clear();
    Mountinfo.seekg(0);
    EXPECT_FALSE(IsDeviceMounted(makedev(11, 1), Mountinfo));
    // These lines are too short to hold the third field, major:minor, and must count as no match.
    std::istringstream Garbage("x\n\n1 2\n");
    EXPECT_FALSE(IsDeviceMounted(makedev(11, 0), Garbage));
}

// Every way a drive can fail to answer: each is reported once, naming the
// device, and none moves a tray or claims to have moved one.
TEST_F(TDeviceFolder, ADriveThatIsMissingOrCannotTellSaysSoAndDoesNothing)
{
    Touch("not-a-drive");
    const std::string File = (Folder / "not-a-drive").string();
    const std::string Missing = (Folder / "sr9").string();
    const std::string NoneFound = "trayvo: no CD drive found (looked for " + (Folder / "cdrom").string() + " and the sr drives beside it)";
    // A path that cannot be opened gives NoDrive, while one that opens but rejects the status
    // query gives Unknown.
    const struct {
        std::string Chosen;
        TTrayState State;
        std::string Line;
    } Cases[] = {
        {"", TTrayState::NoDrive, NoneFound},
        {Missing, TTrayState::NoDrive, "trayvo: cannot open the CD drive " + Missing + ": No such file or directory"},
        {File, TTrayState::Unknown, "trayvo: the CD drive " + File + " cannot tell whether its tray is open: Inappropriate ioctl for device"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Chosen);
        std::vector<std::string> Lines;
        TLinuxCdDrive Drive(nullptr, Folder.string(), [&](const std::string& Line) { Lines.push_back(Line); });
        Drive.ChooseDevice(Case.Chosen);
        EXPECT_EQ(Drive.TrayState(), Case.State);
        EXPECT_EQ(Lines, std::vector<std::string>{Case.Line});
        EXPECT_FALSE(Drive.OpenTray());
        EXPECT_FALSE(Drive.CloseTray());
        // One line from TrayState plus one from each refused command makes three.
        EXPECT_EQ(Lines.size(), 3u);
    }
}
