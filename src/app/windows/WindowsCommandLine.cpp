#include "app/CommandLine.h"

// The tray commands go to the default drive, so the drive cannot be chosen;
// "/?" asks for the help. The words come in the ANSI code page, as the
// console shows them.
const TCommandLineRules PlatformCommandLineRules = {
    nullptr,
    "Opens the tray and exits.",
    true,
    false,
};
