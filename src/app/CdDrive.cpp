#include "app/CdDrive.h"

namespace {

TCdDrive* Installed = nullptr;

}

TCdDrive& CdDrive()
{
    return Installed ? *Installed : MachineCdDrive();
}

TCdDrive* InstallCdDrive(TCdDrive* Drive)
{
    TCdDrive* Previous = Installed ? Installed : &MachineCdDrive();
    Installed = Drive;
    return Previous;
}
