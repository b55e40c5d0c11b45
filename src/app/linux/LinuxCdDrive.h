#pragma once

#include "app/CdDrive.h"

#include <functional>
#include <istream>
#include <string>
#include <sys/types.h>
#include <vector>

// The default drive through the kernel's CD-ROM interface: /dev/cdrom, else
// the first /dev/sr*, unless a device has been chosen. Before an eject, a disc
// the desktop has mounted is handed to Unmount (the kernel keeps the door
// locked while it is mounted). The window shows nothing of the drive's
// answer, so a drive that is missing, cannot be opened or refuses is reported
// as one line naming the device and the reason, to Report.
class TLinuxCdDrive : public TCdDrive {
public:
    using TReport = std::function<void(const std::string& Line)>;
    // Unmounts the disc in the block device with this device number, opened
    // at DevicePath; false when it is still mounted, the reason told to
    // Report (the tray is then left closed).
    using TUnmount = std::function<bool(const std::string& DevicePath, dev_t Device, const TReport& Report)>;

    explicit TLinuxCdDrive(TUnmount Unmount, std::string DeviceFolder = "/dev", TReport Report = ReportToStandardError);

    bool OpenTray() override;
    bool CloseTray() override;
    // From the kernel's drive-status call; a drive that cannot tell, and one
    // that cannot be opened but is there, are reported as Unknown.
    TTrayState TrayState() override;

    // Uses the device at Path instead of the default drive rule.
    void ChooseDevice(std::string Path) { FChosenPath = std::move(Path); }

    // The paths tried, in order: the chosen device alone, or for the default
    // drive cdrom, then sr0, sr1, ...
    std::vector<std::string> CandidatePaths() const;

    // Writes Line and a line break to standard error.
    static void ReportToStandardError(const std::string& Line);

private:
    TUnmount FUnmount;
    std::string FDeviceFolder;
    TReport FReport;
    std::string FChosenPath;
};

// True when a line of Mountinfo (the format of /proc/self/mountinfo) mounts
// the device with this device number.
bool IsDeviceMounted(dev_t Device, std::istream& Mountinfo);
