// The tray commands inside a bare guest system: "tray open|close|toggle|status
// FOLDER" run the program's own command on the default drive of the device
// folder FOLDER, and end with its exit status. The guest has no desktop and no disk service,
// so a mounted disc is unmounted here directly.
//
// On a desktop the program runs as a user and the disk service unmounts for
// it. Here everything runs as root, whom the kernel lets unlock and eject a
// drive in use, so the drive code runs with no effective capability and only
// the unmount takes the one it needs.
#include "app/linux/LinuxCdDrive.h"
#include "app/TrayCommand.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <linux/capability.h>
#include <memory>
#include <mntent.h>
#include <string>
#include <string_view>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

using TMountTable = std::unique_ptr<FILE, decltype(&::endmntent)>;

// The mount points of every file system mounted from the block device that
// DevicePath names (a link such as cdrom included).
std::vector<std::string> MountPointsOf(const std::string& DevicePath)
{
    struct stat Device {};
    TMountTable Mounts(::setmntent("/proc/self/mounts", "r"), &::endmntent);
    if (::stat(DevicePath.c_str(), &Device) != 0 || !Mounts)
        return {};
    std::vector<std::string> Points;
    while (const mntent* Entry = ::getmntent(Mounts.get())) {
        struct stat Source {};
        if (::stat(Entry->mnt_fsname, &Source) == 0 && S_ISBLK(Source.st_mode) && Source.st_rdev == Device.st_rdev)
            Points.emplace_back(Entry->mnt_dir);
    }
    return Points;
}

// Makes Capabilities (a mask of the first 32) the effective ones, out of the
// permitted ones, which stay.
void SetEffectiveCapabilities(uint32_t Capabilities)
{
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &Header, Data) != 0)
        return;
    Data[0].effective = Capabilities & Data[0].permitted;
    Data[1].effective = 0;
    ::syscall(SYS_capset, &Header, Data);
}

// Said on the console, so that the host's log shows that the unmount came
// first. True when every mount is gone.
bool UnmountDirectly(const std::string& DevicePath, dev_t, const TLinuxCdDrive::TReport&)
{
    bool Unmounted = true;
    for (const std::string& Point : MountPointsOf(DevicePath)) {
        SetEffectiveCapabilities(1u << CAP_SYS_ADMIN);
        const int Error = ::umount(Point.c_str()) == 0 ? 0 : errno;
        SetEffectiveCapabilities(0);
        std::printf("tray: unmounted %s: %s\n", Point.c_str(), Error == 0 ? "done" : std::strerror(Error));
        Unmounted = Unmounted && Error == 0;
    }
    std::fflush(stdout);
    return Unmounted;
}

}

int main(int ArgCount, char** Args)
{
    const std::string_view Word = ArgCount == 3 ? Args[1] : "";
    const TTrayCommand Command = Word == "open" ? TTrayCommand::Eject
        : Word == "close"                       ? TTrayCommand::Close
        : Word == "toggle"                      ? TTrayCommand::Toggle
        : Word == "status"                      ? TTrayCommand::Status
                                                : TTrayCommand::None;
    if (Command == TTrayCommand::None) {
        std::fprintf(stderr, "usage: tray open|close|toggle|status DEVICE-FOLDER\n");
        return 2;
    }
    SetEffectiveCapabilities(0);
    TLinuxCdDrive Drive(UnmountDirectly, Args[2]);
    return RunTrayCommand(Command, Drive);
}
