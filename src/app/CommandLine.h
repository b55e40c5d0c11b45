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

// What a platform's command line offers beyond the options every platform
// shares, and how it reads its words. Each platform folder gives its own as
// PlatformCommandLineRules.
struct TCommandLineRules {
    // The help of --device <path>, which chooses the drive; none where the
    // tray commands go to the default drive alone.
    const char* DeviceHelp;
    // The help of --eject, which says what it does besides opening the tray.
    const char* EjectHelp;
    // "/?" asks for the help, as it does for the system's own programs.
    bool SlashQuestionHelp;
    // The words are UTF-8 rather than text in the ANSI code page, which
    // decides how a mistake escapes what it quotes.
    bool Utf8Words;
};

extern const TCommandLineRules PlatformCommandLineRules;

// Reads the command line word by word: the first word that ends the run
// (the help, the version or a mistake) decides its exit status. An option
// is written with one dash or two, a value after "=" or, for --device, as
// the next word; "--" ends the options. The help and the version go to Out,
// an error goes to Err as one line. Needs no display.
TCommandLine ParseCommandLine(int Argc, char** Argv, std::FILE* Out = stdout, std::FILE* Err = stderr,
                              const TCommandLineRules& Rules = PlatformCommandLineRules);
