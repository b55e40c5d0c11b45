/*
 * Builds one drive on first use and hands the same one to later callers.
 */
#include "app/CdDrive.h"
#include "app/linux/LinuxCdDrive.h"
#include "app/linux/Udisks.h"

TCdDrive& MachineCdDrive()
{
    static TLinuxCdDrive Drive(UnmountWithUdisks);
    return Drive;
}
