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
        const std::string Message = Name > 0 && Name != std::string_view::npos
            ? "Unknown option '" + std::string(Argument.substr(Name)) + "'."
            : "unexpected argument '" + std::string(Argument) + "'.";
        // The words are in the ANSI code page, as the console shows them.
        std::fprintf(Err, "%s\n", EscapeControls(std::string(Program) + ": " + Message, false).c_str());
        Line.ExitCode = 2;
        return Line;
    }
    return Line;
}
