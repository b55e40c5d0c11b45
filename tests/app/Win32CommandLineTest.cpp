/*
 * Feeds argument lists to the parser and compares everything it gives back: the exit code, the
 * tray command and the text on each of two streams. Help and version go to the output stream with
 * status 0, mistakes go to the error stream with status 2. An exit code without a value means that
 * the run goes on, with or without a tray command. Temporary files take the place of the two
 * streams, so the text can be read back exactly.
 */
#include "app/CommandLine.h"
#include "app/FileContents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The rows also fix what wins: -v ends the run before the unknown option after it counts, and
// --help beats a tray command given earlier. The same command twice is accepted, two different
// ones are a mistake.
TEST(Win32CommandLine, HelpVersionAndMistakesEndTheRunAndNothingElseDoes)
{
    struct TCase {
        std::vector<std::string> Args;
        std::optional<int> ExitCode;
        std::string Out;
        std::string Err;
        // The default lets rows without a tray command leave this field out, and it also requires
        // None after help, version and mistakes.
        TTrayCommand Command = TTrayCommand::None;
    };
    const std::string Help = "Usage: trayvo.exe [options]\nOpens and closes the tray of the CD drive.\n\nOptions:\n"
                             "  -h, --help     Displays help on commandline options.\n"
                             "  -v, --version  Displays version information.\n"
                             "  --eject        Opens the tray and exits.\n"
                             "  --close        Closes the tray and exits.\n"
                             "  --toggle       Opens a closed tray or closes an open one, and exits.\n"
                             "  --status       Prints open, closed, disc or no-drive, and exits.\n";
    const TCase Cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, Help, ""},
        {{"-h"}, 0, Help, ""},
        {{"/?"}, 0, Help, ""},
        {{"--version"}, 0, "trayvo " TRAYVO_VERSION "\n", ""},
        {{"-v", "--bogus"}, 0, "trayvo " TRAYVO_VERSION "\n", ""},
        {{"--eject"}, std::nullopt, "", "", TTrayCommand::Eject},
        {{"--close"}, std::nullopt, "", "", TTrayCommand::Close},
        {{"--toggle"}, std::nullopt, "", "", TTrayCommand::Toggle},
        {{"--status", "--status"}, std::nullopt, "", "", TTrayCommand::Status},
        {{"--status", "--help"}, 0, Help, ""},
        {{"--eject", "--close"}, 2, "", "trayvo.exe: give one of --eject, --close, --toggle and --status. Try --help.\n"},
        {{"--toggle", "extra"}, 2, "", "trayvo.exe: unexpected argument 'extra'. Try --help.\n"},
        {{"--device", "D:"}, 2, "", "trayvo.exe: Unknown option '--device'. Try --help.\n"},
        {{"-x"}, 2, "", "trayvo.exe: Unknown option '-x'. Try --help.\n"},
        {{"extra"}, 2, "", "trayvo.exe: unexpected argument 'extra'. Try --help.\n"},
        {{"-"}, 2, "", "trayvo.exe: unexpected argument '-'. Try --help.\n"},
        {{"----"}, 2, "", "trayvo.exe: unexpected argument '----'. Try --help.\n"},
        // Control characters are escaped, so that a mistake stays one line.
        {{"--a\nb"}, 2, "", "trayvo.exe: Unknown option '--a\\nb'. Try --help.\n"},
        {{"x\ty\r"}, 2, "", "trayvo.exe: unexpected argument 'x\\ty\\r'. Try --help.\n"},
        {{"\x1b[31m"}, 2, "", "trayvo.exe: unexpected argument '\\x1b[31m'. Try --help.\n"},
    };
    for (const TCase& Case : Cases) {
        // The program's name takes the first place, as in a real argument list, so the row's
        // arguments start at index 1.
        std::vector<std::string> Words{"trayvo.exe"};
        Words.insert(Words.end(), Case.Args.begin(), Case.Args.end());
        // The pointers are taken only once Words is complete, since adding a string could move the
        // others and leave the pointers dangling. No null pointer follows the last one, so the
        // count alone bounds the list.
        std::vector<char*> Argv;
        for (std::string& Word : Words)
            Argv.push_back(Word.data());
        std::FILE* Out = std::tmpfile();
        std::FILE* Err = std::tmpfile();
        ASSERT_TRUE(Out && Err);
        const TCommandLine Line = ParseCommandLine(static_cast<int>(Argv.size()), Argv.data(), Out, Err);
        const std::string Name = Case.Args.empty() ? "(none)" : Case.Args[0];
        EXPECT_EQ(Line.ExitCode, Case.ExitCode) << Name;
        EXPECT_EQ(Contents(Out), Case.Out) << Name;
        EXPECT_EQ(Contents(Err), Case.Err) << Name;
        // Stays empty in every row; even --device is answered as an unknown option here.
        EXPECT_EQ(Line.DevicePath, "") << Name;
        EXPECT_EQ(Line.Command, Case.Command) << Name;
        std::fclose(Out);
        std::fclose(Err);
    }
}
