#include "app/CommandLine.h"

#include <string_view>

namespace {

constexpr const char* Description = "Opens and closes the tray of the CD drive.";

void WriteHelp(std::FILE* Out, const char* Program)
{
    std::fprintf(Out,
                 "Usage: %s [options]\n%s\n\nOptions:\n"
                 "  -h, --help     Displays help on commandline options.\n"
                 "  -v, --version  Displays version information.\n",
                 Program, Description);
}

}

// Windows has one tray command, to the default drive, so the drive cannot be
// chosen; "/?" asks for the help as it does for the system's own programs.
TCommandLine ParseCommandLine(int Argc, char** Argv, std::FILE* Out, std::FILE* Err)
{
    const char* Program = Argc > 0 ? Argv[0] : "trayvo";
    TCommandLine Line;
    for (int I = 1; I < Argc; ++I) {
        const std::string_view Argument = Argv[I];
        if (Argument == "-h" || Argument == "--help" || Argument == "/?") {
            WriteHelp(Out, Program);
            Line.ExitCode = 0;
            return Line;
        }
        if (Argument == "-v" || Argument == "--version") {
            std::fprintf(Out, "trayvo %s\n", TRAYVO_VERSION);
            Line.ExitCode = 0;
            return Line;
        }
        // A word of dashes alone ("-", "--") names no option.
        const size_t Name = Argument.find_first_not_of('-');
        if (Name > 0 && Name != std::string_view::npos)
            std::fprintf(Err, "%s: Unknown option '%s'.\n", Program, Argv[I] + Name);
        else
            std::fprintf(Err, "%s: unexpected argument '%s'.\n", Program, Argv[I]);
        Line.ExitCode = 2;
        return Line;
    }
    return Line;
}
