#include "app/linux/LinuxCdDrive.h"

#include "app/ControlEscapes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/cdrom.h>
#include <scsi/sg.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The open drive, closed on every path.
class TDriveHandle {
public:
    TDriveHandle() = default;
    explicit TDriveHandle(const std::string& Path) : FFd(::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~TDriveHandle()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDriveHandle(TDriveHandle&& Other) noexcept : FFd(std::exchange(Other.FFd, -1)) {}
    TDriveHandle& operator=(TDriveHandle&&) = delete;

    bool IsOpen() const { return FFd >= 0; }
    int Fd() const { return FFd; }

private:
    int FFd = -1;
};

// Many USB drives refuse the CD-ROM eject call but obey the SCSI commands:
// allow medium removal, then START STOP UNIT with the load/eject bit. True
// when the drive took the eject.
bool ScsiEject(int Fd)
{
    unsigned char Commands[][6] = {
        {0x1E, 0, 0, 0, 0, 0}, // ALLOW MEDIUM REMOVAL
        {0x1B, 0, 0, 0, 1, 0}, // START STOP UNIT: start
        {0x1B, 0, 0, 0, 2, 0}, // START STOP UNIT: eject
    };
    unsigned char Sense[32];
    bool Taken = false;
    for (auto& Command : Commands) {
        sg_io_hdr_t Header{};
        Header.interface_id = 'S';
        Header.cmd_len = sizeof Command;
        Header.cmdp = Command;
        Header.mx_sb_len = sizeof Sense;
        Header.sbp = Sense;
        Header.dxfer_direction = SG_DXFER_NONE;
        Header.timeout = 10000;
        if (::ioctl(Fd, SG_IO, &Header) != 0)
            return false;
        Taken = (Header.info & SG_INFO_OK_MASK) == SG_INFO_OK;
    }
    return Taken;
}

// sr0 < sr1 < sr10: the numeric order of the kernel's names.
bool ByDriveNumber(const std::string& A, const std::string& B)
{
    return A.size() != B.size() ? A.size() < B.size() : A < B;
}

}

TLinuxCdDrive::TLinuxCdDrive(TUnmount Unmount, std::string DeviceFolder, TReport Report)
    : FUnmount(std::move(Unmount)), FDeviceFolder(std::move(DeviceFolder)), FReport(std::move(Report))
{
}

void TLinuxCdDrive::ReportToStandardError(const std::string& Line)
{
    std::fprintf(stderr, "%s\n", Line.c_str());
}

std::vector<std::string> TLinuxCdDrive::CandidatePaths() const
{
    if (!FChosenPath.empty())
        return {FChosenPath};
    const std::filesystem::path Folder(FDeviceFolder);
    std::vector<std::string> Drives;
    std::error_code Error;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error)) {
        const std::string Name = Entry.path().filename().string();
        if (Name.size() > 2 && Name.starts_with("sr")
            && std::all_of(Name.begin() + 2, Name.end(), [](char C) { return C >= '0' && C <= '9'; }))
            Drives.push_back(Name);
    }
    std::sort(Drives.begin(), Drives.end(), ByDriveNumber);
    std::vector<std::string> Paths{(Folder / "cdrom").string()};
    for (const std::string& Name : Drives)
        Paths.push_back((Folder / Name).string());
    return Paths;
}

namespace {

std::string Reason(int Error)
{
    std::string Text = std::strerror(Error);
    if (Error == EACCES || Error == EPERM)
        Text += " (is the user in the cdrom group, or in a local session?)";
    return Text;
}

// The first candidate that exists; one that exists but cannot be opened (a
// busy or forbidden drive) ends the search, since it is the drive meant.
// When none opens, the reason goes to Report and Error holds it (ENOENT when
// there was none to open).
TDriveHandle OpenFirstDrive(const std::vector<std::string>& Paths, std::string& OpenedPath,
                            const TLinuxCdDrive::TReport& Report, bool Chosen, int& Error)
{
    for (const std::string& Path : Paths) {
        TDriveHandle Drive(Path);
        if (Drive.IsOpen()) {
            OpenedPath = Path;
            return Drive;
        }
        Error = errno;
        if (Error != ENOENT || Chosen) {
            Report("trayvo: cannot open the CD drive " + EscapeControls(Path) + ": " + Reason(Error));
            return TDriveHandle();
        }
    }
    Error = ENOENT;
    Report("trayvo: no CD drive found (looked for " + EscapeControls(Paths.front()) + " and the sr drives beside it)");
    return TDriveHandle();
}

// A device node with nothing behind it is as absent as a missing one.
bool MeansNoDrive(int Error)
{
    return Error == ENOENT || Error == ENXIO || Error == ENODEV;
}

}

bool TLinuxCdDrive::OpenTray()
{
    std::string Path;
    int Error = 0;
    TDriveHandle Drive = OpenFirstDrive(CandidatePaths(), Path, FReport, !FChosenPath.empty(), Error);
    if (!Drive.IsOpen())
        return false;
    // Only a block device is mounted: a character device may bear the same
    // numbers.
    struct stat Info {};
    std::ifstream Mountinfo("/proc/self/mountinfo");
    if (FUnmount && ::fstat(Drive.Fd(), &Info) == 0 && S_ISBLK(Info.st_mode) && IsDeviceMounted(Info.st_rdev, Mountinfo)
        && !FUnmount(Path, Info.st_rdev, FReport))
        return false;
    ::ioctl(Drive.Fd(), CDROM_LOCKDOOR, 0);
    if (::ioctl(Drive.Fd(), CDROMEJECT) == 0)
        return true;
    Error = errno;
    // A busy drive (a disc still mounted) is left alone rather than forced.
    if (Error != EBUSY && ScsiEject(Drive.Fd()))
        return true;
    FReport("trayvo: the CD drive " + EscapeControls(Path) + " refused to open its tray: " + Reason(Error));
    return false;
}

bool TLinuxCdDrive::CloseTray()
{
    std::string Path;
    int Error = 0;
    TDriveHandle Drive = OpenFirstDrive(CandidatePaths(), Path, FReport, !FChosenPath.empty(), Error);
    if (!Drive.IsOpen())
        return false;
    if (::ioctl(Drive.Fd(), CDROMCLOSETRAY) == 0)
        return true;
    Error = errno;
    FReport("trayvo: the CD drive " + EscapeControls(Path) + " refused to close its tray: " + Reason(Error));
    return false;
}

TTrayState TLinuxCdDrive::TrayState()
{
    std::string Path;
    int Error = 0;
    TDriveHandle Drive = OpenFirstDrive(CandidatePaths(), Path, FReport, !FChosenPath.empty(), Error);
    if (!Drive.IsOpen())
        return MeansNoDrive(Error) ? TTrayState::NoDrive : TTrayState::Unknown;
    const int Status = ::ioctl(Drive.Fd(), CDROM_DRIVE_STATUS, CDSL_CURRENT);
    switch (Status) {
    case CDS_TRAY_OPEN:
        return TTrayState::Open;
    case CDS_NO_DISC:
        return TTrayState::Closed;
    case CDS_DISC_OK:
        return TTrayState::Disc;
    }
    const std::string Why = Status < 0 ? Reason(errno)
        : Status == CDS_DRIVE_NOT_READY ? std::string("the drive is not ready")
                                        : std::string("the drive gives no answer");
    FReport("trayvo: the CD drive " + EscapeControls(Path) + " cannot tell whether its tray is open: " + Why);
    return TTrayState::Unknown;
}

bool IsDeviceMounted(dev_t Device, std::istream& Mountinfo)
{
    // Each line: mount id, parent id, major:minor, root, mount point, ...
    const std::string Wanted = std::to_string(major(Device)) + ":" + std::to_string(minor(Device));
    std::string Line;
    while (std::getline(Mountinfo, Line)) {
        std::istringstream Fields(Line);
        std::string MountId, ParentId, Numbers;
        if (Fields >> MountId >> ParentId >> Numbers && Numbers == Wanted)
            return true;
    }
    return false;
}
