#include "app/CdDrive.h"
#include "app/LinuxCdDrive.h"
#include "app/Udisks.h"

TCdDrive& MachineCdDrive()
{
    static TLinuxCdDrive Drive(UnmountWithUdisks);
    return Drive;
}
