#include "app/CommandLine.h"

#include "app/ControlEscapes.h"

#include <string>
#include <string_view>

namespace {

constexpr const char* Description = "Opens and closes the tray of the CD drive.";

void WriteHelp(std::FILE* Out, const char* Program)
{
    std::fprintf(Out,
                 "Usage: %s [options]\n%s\n\nOptions:\n"
                 "  -h, --help     Displays help on commandline options.\n"
                 "  -v, --version  Displays version information.\n"
                 "  --eject        Opens the tray and exits.\n"
                 "  --close        Closes the tray and exits.\n"
                 "  --toggle       Opens a closed tray or closes an open one, and exits.\n"
                 "  --status       Prints open, closed, disc or no-drive, and exits.\n",
                 Program, Description);
}

struct TNamedCommand {
    std::string_view Option;
    TTrayCommand Command;
};

constexpr TNamedCommand Commands[] = {
    {"--eject", TTrayCommand::Eject},
    {"--close", TTrayCommand::Close},
    {"--toggle", TTrayCommand::Toggle},
    {"--status", TTrayCommand::Status},
};

TTrayCommand CommandNamed(std::string_view Argument)
{
    for (const TNamedCommand& Named : Commands)
        if (Argument == Named.Option)
            return Named.Command;
    return TTrayCommand::None;
}

}

// The tray commands go to the default drive, so the drive cannot be chosen; "/?" asks for the help as it does for the system's own programs.
TCommandLine ParseCommandLine(int Argc, char** Argv, std::FILE* Out, std::FILE* Err)
{
    const char* Program = Argc > 0 ? Argv[0] : "trayvo";
    // Help, version and mistakes end the run with nothing else to do.
    const auto End = [](int ExitCode) {
        TCommandLine Ended;
        Ended.ExitCode = ExitCode;
        return Ended;
    };
    const auto Fail = [&](const std::string& Message) {
        // The words are in the ANSI code page, as the console shows them.
        std::fprintf(Err, "%s\n", EscapeControls(std::string(Program) + ": " + Message + " Try --help.", false).c_str());
        return End(2);
    };
    TCommandLine Line;
    for (int I = 1; I < Argc; ++I) {
        const std::string_view Argument = Argv[I];
        if (Argument == "-h" || Argument == "--help" || Argument == "/?") {
            WriteHelp(Out, Program);
            return End(0);
        }
        if (Argument == "-v" || Argument == "--version") {
            std::fprintf(Out, "trayvo %s\n", TRAYVO_VERSION);
            return End(0);
        }
        if (const TTrayCommand Command = CommandNamed(Argument); Command != TTrayCommand::None) {
            if (Line.Command != TTrayCommand::None && Line.Command != Command)
                return Fail("give one of --eject, --close, --toggle and --status.");
            Line.Command = Command;
            continue;
        }
        // A word of dashes alone ("-", "--") names no option.
        const size_t Name = Argument.find_first_not_of('-');
        return Fail(Name > 0 && Name != std::string_view::npos ? "Unknown option '" + std::string(Argument) + "'."
                                                              : "unexpected argument '" + std::string(Argument) + "'.");
    }
    return Line;
}
