// Loaded into the real program under test with LD_PRELOAD: it stands in for a
// CD drive at /dev/cdrom (or at TRAYVO_E2E_DRIVE_PATH) and appends every drive
// command the program sends to the file named by TRAYVO_E2E_DRIVE_LOG, one
// line each, so an end-to-end test can see what a click did without a drive
// in the machine. TRAYVO_E2E_DRIVE_OPEN_ERROR (an errno number) makes opening
// the drive fail so; TRAYVO_E2E_DRIVE_BUSY makes it refuse every tray command
// as busy; TRAYVO_E2E_DRIVE_STATUS is the drive-status call's answer (a CDS_
// number, else "no information"); TRAYVO_E2E_DRIVE_NUMBERS ("major:minor")
// makes the drive a block device with those numbers, as one whose disc is
// mounted when they are a mounted file system's.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

int DriveFd = -1;

const char* DrivePath()
{
    const char* Path = std::getenv("TRAYVO_E2E_DRIVE_PATH");
    return Path ? Path : "/dev/cdrom";
}

template <class TFunction>
TFunction Next(const char* Name)
{
    return reinterpret_cast<TFunction>(dlsym(RTLD_NEXT, Name));
}

void Record(const char* Line)
{
    const char* LogPath = std::getenv("TRAYVO_E2E_DRIVE_LOG");
    if (!LogPath)
        return;
    if (FILE* Log = std::fopen(LogPath, "a")) {
        std::fprintf(Log, "%s\n", Line);
        std::fclose(Log);
    }
}

int OpenDrive()
{
    if (const char* Error = std::getenv("TRAYVO_E2E_DRIVE_OPEN_ERROR")) {
        errno = std::atoi(Error);
        return -1;
    }
    using TOpen = int (*)(const char*, int, ...);
    DriveFd = Next<TOpen>("open")("/dev/null", O_RDONLY | O_CLOEXEC);
    return DriveFd;
}

// The drive's path opens the stand-in; every other path goes to the real call.
int OpenOrStandIn(const char* RealName, const char* Path, int Flags, va_list Args)
{
    if (std::strcmp(Path, DrivePath()) == 0)
        return OpenDrive();
    const mode_t Mode = static_cast<mode_t>(va_arg(Args, int));
    using TOpen = int (*)(const char*, int, ...);
    return Next<TOpen>(RealName)(Path, Flags, Mode);
}

const char* CommandName(unsigned long Request, long Argument)
{
    switch (Request) {
    case CDROMEJECT: return "eject";
    case CDROMCLOSETRAY: return "close-tray";
    case CDROM_LOCKDOOR: return Argument ? "lock-door" : "unlock-door";
    case SG_IO: return "scsi";
    case CDROM_DRIVE_STATUS: return "drive-status";
    default: return "other";
    }
}

}

extern "C" {

int open(const char* Path, int Flags, ...)
{
    va_list Args;
    va_start(Args, Flags);
    const int Fd = OpenOrStandIn("open", Path, Flags, Args);
    va_end(Args);
    return Fd;
}

int open64(const char* Path, int Flags, ...)
{
    va_list Args;
    va_start(Args, Flags);
    const int Fd = OpenOrStandIn("open64", Path, Flags, Args);
    va_end(Args);
    return Fd;
}

int ioctl(int Fd, unsigned long Request, ...)
{
    va_list Args;
    va_start(Args, Request);
    void* Argument = va_arg(Args, void*);
    va_end(Args);
    if (Fd >= 0 && Fd == DriveFd) {
        Record(CommandName(Request, reinterpret_cast<long>(Argument)));
        if (std::getenv("TRAYVO_E2E_DRIVE_BUSY") && Request != CDROM_LOCKDOOR) {
            errno = EBUSY;
            return -1;
        }
        const char* Status = std::getenv("TRAYVO_E2E_DRIVE_STATUS");
        return Request == CDROM_DRIVE_STATUS && Status ? std::atoi(Status) : 0;
    }
    using TIoctl = int (*)(int, unsigned long, ...);
    return Next<TIoctl>("ioctl")(Fd, Request, Argument);
}

int fstat(int Fd, struct stat* Info)
{
    using TFstat = int (*)(int, struct stat*);
    const int Result = Next<TFstat>("fstat")(Fd, Info);
    const char* Numbers = std::getenv("TRAYVO_E2E_DRIVE_NUMBERS");
    if (Result == 0 && Numbers && Fd >= 0 && Fd == DriveFd) {
        unsigned Major = 0;
        unsigned Minor = 0;
        if (std::sscanf(Numbers, "%u:%u", &Major, &Minor) == 2) {
            Info->st_mode = S_IFBLK | 0660;
            Info->st_rdev = makedev(Major, Minor);
        }
    }
    return Result;
}

int close(int Fd)
{
    if (Fd >= 0 && Fd == DriveFd)
        DriveFd = -1;
    using TClose = int (*)(int);
    return Next<TClose>("close")(Fd);
}

}
