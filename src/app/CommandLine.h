#pragma once

#include "app/TrayCommand.h"

#include <cstdio>
#include <optional>
#include <string>

// What the command line asks of this run.
struct TCommandLine {
    // Set when the run ends here: 0 after the help or the version, 2 after
    // an option or argument that is not understood.
    std::optional<int> ExitCode;
    // The drive chosen with --device (Linux); empty for the default drive rule.
    std::string DevicePath;
    // A tray command to run instead of the window.
    TTrayCommand Command = TTrayCommand::None;
};

// Reads the command line (QtCommandLine.cpp on Linux, Win32CommandLine.cpp
// on Windows). The help and the version go to Out, an error goes to Err as
// one line. Needs no display.
TCommandLine ParseCommandLine(int Argc, char** Argv, std::FILE* Out = stdout, std::FILE* Err = stderr);
