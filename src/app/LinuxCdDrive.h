#pragma once

#include "app/CdDrive.h"

#include <functional>
#include <istream>
#include <string>
#include <sys/types.h>
#include <vector>

// The default drive through the kernel's CD-ROM interface: /dev/cdrom, else
// the first /dev/sr*. Before an eject, a disc the desktop has mounted is
// handed to Unmount (the kernel keeps the door locked while it is mounted).
class TLinuxCdDrive : public TCdDrive {
public:
    using TUnmount = std::function<void(const std::string& DevicePath)>;

    explicit TLinuxCdDrive(TUnmount Unmount, std::string DeviceFolder = "/dev");

    void OpenTray() override;
    void CloseTray() override;

    // The paths tried for the default drive, in order: cdrom, then sr0, sr1, ...
    std::vector<std::string> CandidatePaths() const;

private:
    TUnmount FUnmount;
    std::string FDeviceFolder;
};

// True when a line of Mountinfo (the format of /proc/self/mountinfo) mounts
// the device with this device number.
bool IsDeviceMounted(dev_t Device, std::istream& Mountinfo);
