/*
 * Turns the program's arguments into a tray command, a drive path or an exit code that ends the
 * run. ParseCommandLine goes through the words once, from left to right, and returns at the first
 * that ends the run, so later words are never looked at. Command names are matched against the
 * Commands table, while the help is built separately by OptionHelp and laid out by WriteHelp, so a
 * new command needs an entry in both. Mistakes found in the loop or after it leave through the
 * same lambda, which escapes the words it quotes.
 */
#include "app/CommandLine.h"

#include "app/ControlEscapes.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Description = "Opens and closes the tray of the CD drive.";
// The help fits a terminal of 80 columns.
constexpr size_t LineWidth = 79;

struct TOptionHelp {
    std::string_view Names;
    std::string_view Text;
};

// The views point into the strings of Rules, which must outlive the result. A null DeviceHelp
// drops the option from the list, but EjectHelp must not be null.
std::vector<TOptionHelp> OptionHelp(const TCommandLineRules& Rules)
{
    std::vector<TOptionHelp> Options{{"-h, --help", "Displays help on commandline options."},
                                     {"-v, --version", "Displays version information."}};
    if (Rules.DeviceHelp)
        Options.push_back({"--device <path>", Rules.DeviceHelp});
    Options.push_back({"--eject", Rules.EjectHelp});
    Options.push_back({"--close", "Closes the tray and exits."});
    Options.push_back({"--toggle", "Opens a closed tray or closes an open one, and exits."});
    Options.push_back({"--status", "Prints open, closed, disc or no-drive, and exits."});
    return Options;
}

// The option names in a column one wider than the longest, each text
// beside them wrapped at spaces.
void WriteHelp(std::FILE* Out, const TCommandLineRules& Rules)
{
    const std::vector<TOptionHelp> Options = OptionHelp(Rules);
    size_t NamesWidth = 0;
    for (const TOptionHelp& Option : Options)
        NamesWidth = std::max(NamesWidth, Option.Names.size());
    ++NamesWidth;
    // Two spaces stand before the names and one after them. With --device <path>, 15 characters,
    // the column is 16 wide and 79 - 19 = 60 remain for the text.
    const size_t TextWidth = LineWidth - (2 + NamesWidth + 1);
    std::fprintf(Out, "Usage: trayvo [options]\n%s\n\nOptions:\n", Description);
    for (const TOptionHelp& Option : Options) {
        std::string_view Names = Option.Names;
        std::string_view Text = Option.Text;
        // The body runs at least once, so an option with an empty text still shows its names.
        do {
            size_t Length = Text.size();
            size_t Next = Length;
            if (Length > TextWidth) {
                // The search starts at TextWidth itself, so a line may fill the width exactly with
                // its space just beyond. That space is skipped; a word with no space to break at
                // is cut at the width, so the loop still advances.
                const size_t Space = Text.rfind(' ', TextWidth);
                Length = Space == std::string_view::npos ? TextWidth : Space;
                Next = Space == std::string_view::npos ? Length : Length + 1;
            }
            std::fprintf(Out, "  %-*.*s %.*s\n", static_cast<int>(NamesWidth), static_cast<int>(Names.size()), Names.data(),
                         static_cast<int>(Length), Text.data());
            // Later lines of the same option print blanks in the names column, which keeps the
            // text aligned.
            Names = {};
            Text.remove_prefix(Next);
        } while (!Text.empty());
    }
}

struct TNamedCommand {
    std::string_view Name;
    TTrayCommand Command;
};

constexpr TNamedCommand Commands[] = {
    {"eject", TTrayCommand::Eject},
    {"close", TTrayCommand::Close},
    {"toggle", TTrayCommand::Toggle},
    {"status", TTrayCommand::Status},
};

const TNamedCommand* CommandNamed(std::string_view Name)
{
    for (const TNamedCommand& Named : Commands)
        if (Name == Named.Name)
            return &Named;
    return nullptr;
}

// "-" (standard input by custom) and words of dashes alone name no option.
bool IsOption(std::string_view Word)
{
    return Word.size() > 1 && Word[0] == '-' && Word.find_first_not_of('-') != std::string_view::npos;
}

}

TCommandLine ParseCommandLine(int Argc, char** Argv, std::FILE* Out, std::FILE* Err, const TCommandLineRules& Rules)
{
    const auto End = [](int ExitCode) {
        TCommandLine Ended;
        Ended.ExitCode = ExitCode;
        return Ended;
    };
    // Every mistake is told in one shape, naming what was typed, whatever the
    // program's file is called.
    const auto Fail = [&](std::string_view What, std::string_view Typed) {
        std::fprintf(Err, "%s\n",
            EscapeControls("trayvo: " + std::string(What) + " '" + std::string(Typed) + "'. Try --help.", Rules.Utf8Words).c_str());
        return End(2);
    };
    TCommandLine Line;
    std::optional<std::string> Device;
    bool OptionsEnded = false;
    for (int I = 1; I < Argc; ++I) {
        const std::string_view Word = Argv[I];
        // No plain arguments are taken, so any word after "--" is a mistake, even a second "--".
        if (OptionsEnded)
            return Fail("unexpected argument", Word);
        if (Word == "--") {
            OptionsEnded = true;
            continue;
        }
        if (Word == "/?" && Rules.SlashQuestionHelp) {
            WriteHelp(Out, Rules);
            return End(0);
        }
        if (!IsOption(Word))
            return Fail("unexpected argument", Word);
        // The option as written, without its value, and its name.
        const std::string_view Written = Word.substr(0, Word.find('='));
        // Both -eject and --eject give eject, while ---eject keeps a dash and is unknown. The size
        // test covers a word such as -=x, whose written part is a single dash.
        const std::string_view Name = Written.substr(Written.size() > 1 && Written[1] == '-' ? 2 : 1);
        const bool HasValue = Written.size() < Word.size();
        // Without DeviceHelp the name falls through to the unknown option error. The next word is
        // taken as the path whatever it looks like, so --device --eject names a drive called
        // --eject.
        if (Name == "device" && Rules.DeviceHelp) {
            if (HasValue)
                Device = std::string(Word.substr(Written.size() + 1));
            else if (I + 1 < Argc)
                Device = Argv[++I];
            else
                return Fail("missing value after", Word);
            continue;
        }
        const bool IsHelp = Name == "h" || Name == "help";
        const bool IsVersion = Name == "v" || Name == "version";
        const TNamedCommand* Named = CommandNamed(Name);
        if (!IsHelp && !IsVersion && !Named)
            return Fail("unknown option", Written);
        if (HasValue)
            return Fail("unexpected value after", Written);
        if (IsHelp) {
            WriteHelp(Out, Rules);
            return End(0);
        }
        if (IsVersion) {
            std::fprintf(Out, "trayvo %s\n", TRAYVO_VERSION);
            return End(0);
        }
        // Named is not null here, since help and version have returned. The same command given
        // twice is accepted; only a different one is a mistake.
        if (Line.Command != TTrayCommand::None && Line.Command != Named->Command)
            return Fail("one of --eject, --close, --toggle or --status at a time, not also", Written);
        Line.Command = Named->Command;
    }
    // Tested after the loop, so an empty path is forgiven when a later --device gives a real one.
    if (Device) {
        // Given more than once, the last one counts.
        if (Device->empty())
            return Fail("no drive path after", "--device");
        Line.DevicePath = *Device;
    }
    return Line;
}
