#include "app/LinuxCdDrive.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/sysmacros.h>

namespace {

class TDeviceFolder : public ::testing::Test {
protected:
    void Touch(const std::string& Name) { WriteBytes(Temp.File(Name), std::string(1, '\0')); }

    TTempFolder Temp;
    const std::filesystem::path& Folder = Temp.Path();
};

}

TEST_F(TDeviceFolder, CdromComesFirstThenDrivesInKernelOrder)
{
    for (const char* Name : {"sr10", "sr1", "sr0", "sda", "srx", "sr"})
        Touch(Name);
    TLinuxCdDrive Drive(nullptr, Folder.string());
    const std::vector<std::string> Expected{
        (Folder / "cdrom").string(), (Folder / "sr0").string(), (Folder / "sr1").string(), (Folder / "sr10").string()};
    EXPECT_EQ(Drive.CandidatePaths(), Expected);
}

TEST_F(TDeviceFolder, NoDriveMeansNothingHappensAndNothingIsUnmounted)
{
    bool Unmounted = false;
    TLinuxCdDrive Drive([&](const std::string&) { Unmounted = true; }, Folder.string());
    Drive.OpenTray();
    Drive.CloseTray();
    EXPECT_FALSE(Unmounted);
}

TEST(LinuxCdDrive, MountinfoIsMatchedByDeviceNumber)
{
    std::istringstream Mountinfo(
        "22 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
        "95 22 11:0 / /media/user/DISC ro,nosuid - iso9660 /dev/sr0 ro\n");
    EXPECT_TRUE(IsDeviceMounted(makedev(11, 0), Mountinfo));
    Mountinfo.clear();
    Mountinfo.seekg(0);
    EXPECT_FALSE(IsDeviceMounted(makedev(11, 1), Mountinfo));
    std::istringstream Garbage("x\n\n1 2\n");
    EXPECT_FALSE(IsDeviceMounted(makedev(11, 0), Garbage));
}
