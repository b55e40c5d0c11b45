#include "app/CommandLine.h"

// The drive can be chosen; --eject unmounts the disc first, as the kernel
// keeps a mounted disc's tray shut. Arguments are bytes, shown as UTF-8.
const TCommandLineRules PlatformCommandLineRules = {
    "Moves the tray of the drive at <path> instead of /dev/cdrom or the first /dev/sr*.",
    "Opens the tray (unmounting its disc first) and exits.",
    false,
    true,
};
