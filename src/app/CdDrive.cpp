#include "app/CdDrive.h"

#include "app/LinuxCdDrive.h"
#include "app/Udisks.h"

namespace {

TCdDrive& MachineDrive()
{
    static TLinuxCdDrive Drive(UnmountWithUdisks);
    return Drive;
}

TCdDrive* Installed = nullptr;

}

TCdDrive& CdDrive()
{
    return Installed ? *Installed : MachineDrive();
}

TCdDrive* InstallCdDrive(TCdDrive* Drive)
{
    TCdDrive* Previous = Installed ? Installed : &MachineDrive();
    Installed = Drive;
    return Previous;
}
