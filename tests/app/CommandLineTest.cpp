/*
 * Runs the command line parser inside the test on lists of words and checks the exit code, the two
 * output texts, the command and the device path. Parse lends the parser an argument array and two
 * temporary files, then reads the files back. Check puts a table of cases through Parse with the
 * program's name in front. The expected help and part of the cases depend on the platform, since
 * only the builds outside Windows have an option to choose the drive.
 */
#include "app/CommandLine.h"
#include "app/FileContents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct TParsed {
    TCommandLine Line;
    std::string Out;
    std::string Err;
};

// Takes the words by value, because the parser is handed writable pointers into them and the
// caller's strings must stay as they are.
TParsed Parse(std::vector<std::string> Words)
{
    // The pointers lead into the strings of Words, which must not be changed or moved until the
    // parser is done.
    std::vector<char*> Argv;
    for (std::string& Word : Words)
        Argv.push_back(Word.data());
    // The array ends with a null pointer as main's does, and the count leaves it out: "trayvo
    // --help" gives a count of 2 and an array of 3.
    Argv.push_back(nullptr);
    std::FILE* Out = std::tmpfile();
    std::FILE* Err = std::tmpfile();
    // Initialisers in braces run from left to right, so the parser has written its output before
    // Contents reads it. Moving Line behind Out or Err in TParsed would break this.
    TParsed Parsed{ParseCommandLine(static_cast<int>(Words.size()), Argv.data(), Out, Err), Contents(Out), Contents(Err)};
    std::fclose(Out);
    std::fclose(Err);
    return Parsed;
}

// One command line and all that must come of it. Command and Device default to nothing chosen, so
// a case that ends the run can leave them out.
struct TCase {
    std::vector<std::string> Args;
    // Empty when the run goes on, which is different from 0: "--eject" leaves it empty, while
    // "--help" ends the run with 0.
    std::optional<int> ExitCode;
    std::string Out;
    std::string Err;
    TTrayCommand Command = TTrayCommand::None;
    std::string Device = "";
};

// Runs each case as "trayvo <Args>": the run ends with ExitCode and says
// exactly Out and Err, or goes on to run Command on Device.
void Check(const std::vector<TCase>& Cases)
{
    for (const TCase& Case : Cases) {
        std::vector<std::string> Words{"trayvo"};
        Words.insert(Words.end(), Case.Args.begin(), Case.Args.end());
        // Labels a failure with the first word only, so cases that begin alike share a label. The
        // test for empty Args keeps the index valid.
        SCOPED_TRACE(Case.Args.empty() ? "(none)" : Case.Args[0]);
        const TParsed Parsed = Parse(Words);
        EXPECT_EQ(Parsed.Line.ExitCode, Case.ExitCode);
        EXPECT_EQ(Parsed.Out, Case.Out);
        EXPECT_EQ(Parsed.Err, Case.Err);
        EXPECT_EQ(Parsed.Line.Command, Case.Command) << "an ended run runs nothing";
        EXPECT_EQ(Parsed.Line.DevicePath, Case.Device);
    }
}

// The version is joined to the text by the compiler, so TRAYVO_VERSION must be defined as a string
// literal.
const std::string Version = "trayvo " TRAYVO_VERSION "\n";

#ifdef _WIN32
// The descriptions start two columns after the longest option. Here that is "-v, --version" with
// 13 characters, so the column is 15 wide; with "--device <path>" it is 17.
const std::string Help = "Usage: trayvo [options]\nOpens and closes the tray of the CD drive.\n\nOptions:\n"
                         "  -h, --help     Displays help on commandline options.\n"
                         "  -v, --version  Displays version information.\n"
                         "  --eject        Opens the tray and exits.\n"
                         "  --close        Closes the tray and exits.\n"
                         "  --toggle       Opens a closed tray or closes an open one, and exits.\n"
                         "  --status       Prints open, closed, disc or no-drive, and exits.\n";
#else
// The drive's description is wrapped to fit 80 columns.
const std::string Help = "Usage: trayvo [options]\nOpens and closes the tray of the CD drive.\n\nOptions:\n"
                         "  -h, --help       Displays help on commandline options.\n"
                         "  -v, --version    Displays version information.\n"
                         "  --device <path>  Moves the tray of the drive at <path> instead of /dev/cdrom\n"
                         "                   or the first /dev/sr*.\n"
                         "  --eject          Opens the tray (unmounting its disc first) and exits.\n"
                         "  --close          Closes the tray and exits.\n"
                         "  --toggle         Opens a closed tray or closes an open one, and exits.\n"
                         "  --status         Prints open, closed, disc or no-drive, and exits.\n";
#endif

}

// The first word that ends the run decides how: help and version with 0, a
// mistake with 2, told in one line with its control characters escaped.
TEST(CommandLine, HelpVersionAndMistakesEndTheRunAndNothingElseDoes)
{
    // One dash works like two for long names. Repeating a command is no conflict, but a second,
    // different one is, and the message names the later. "--help" after "--status" still ends the
    // run and leaves no command. A bad option is quoted without its value, so "-bogus=1" is told
    // as '-bogus'. Words made of dashes alone count as arguments, not options.
    Check({
        {{}, std::nullopt, "", ""},
        {{"--help"}, 0, Help, ""},
        {{"-h"}, 0, Help, ""},
        {{"--version"}, 0, Version, ""},
        {{"-v", "--bogus"}, 0, Version, ""},
        {{"--eject"}, std::nullopt, "", "", TTrayCommand::Eject},
        {{"--close"}, std::nullopt, "", "", TTrayCommand::Close},
        {{"--toggle"}, std::nullopt, "", "", TTrayCommand::Toggle},
        {{"--status"}, std::nullopt, "", "", TTrayCommand::Status},
        {{"-status"}, std::nullopt, "", "", TTrayCommand::Status},
        {{"--status", "--status"}, std::nullopt, "", "", TTrayCommand::Status},
        {{"--status", "--help"}, 0, Help, ""},
        {{"--bogus"}, 2, "", "trayvo: unknown option '--bogus'. Try --help.\n"},
        {{"-x"}, 2, "", "trayvo: unknown option '-x'. Try --help.\n"},
        {{"-bogus=1"}, 2, "", "trayvo: unknown option '-bogus'. Try --help.\n"},
        {{"--eject=now"}, 2, "", "trayvo: unexpected value after '--eject'. Try --help.\n"},
        {{"--eject", "--close"}, 2, "", "trayvo: one of --eject, --close, --toggle or --status at a time, not also '--close'. Try --help.\n"},
        {{"--status", "/dev/sr0"}, 2, "", "trayvo: unexpected argument '/dev/sr0'. Try --help.\n"},
        {{"--toggle", "extra"}, 2, "", "trayvo: unexpected argument 'extra'. Try --help.\n"},
        {{"extra"}, 2, "", "trayvo: unexpected argument 'extra'. Try --help.\n"},
        {{"-"}, 2, "", "trayvo: unexpected argument '-'. Try --help.\n"},
        {{"----"}, 2, "", "trayvo: unexpected argument '----'. Try --help.\n"},
        {{"--bo\ngus"}, 2, "", "trayvo: unknown option '--bo\\ngus'. Try --help.\n"},
        {{"ex\ttra\r"}, 2, "", "trayvo: unexpected argument 'ex\\ttra\\r'. Try --help.\n"},
        {{"\x1b[31mred"}, 2, "", "trayvo: unexpected argument '\\x1b[31mred'. Try --help.\n"},
    });
}

// The help and the mistakes name the program trayvo, whatever its file is
// called or wherever it lies: a name holding a line break or an escape
// sequence never reaches the terminal.
TEST(CommandLine, TheProgramIsCalledTrayvoWhateverItsFileIsCalled)
{
    // The names cover a line break with an escape sequence, a Windows path with an extension, and
    // a relative path with a version.
    for (const std::string Name : {"/tmp/odd\nname/\x1b[2Jtrayvo", "Z:\\apps\\trayvo.exe", "./trayvo-1.03"}) {
        SCOPED_TRACE(Name);
        EXPECT_EQ(Parse({Name, "--x"}).Err, "trayvo: unknown option '--x'. Try --help.\n");
        // Hides the Help constant above, since only the first line matters here. A name passed
        // through as it is would show up in that line.
        const std::string Help = Parse({Name, "--help"}).Out;
        EXPECT_EQ(Help.substr(0, Help.find('\n')), "Usage: trayvo [options]");
    }
}

#ifdef _WIN32

// The tray commands go to the default drive; the words are in the ANSI code
// page, whose bytes from 0x80 up are characters.
TEST(CommandLine, WindowsAsksForHelpWithASlashAndChoosesNoDrive)
{
    // "--device" is unknown on this platform even with a value behind it. The byte E9 comes back
    // unchanged in the message instead of as an escape.
    Check({
        {{"/?"}, 0, Help, ""},
        {{"--device", "D:"}, 2, "", "trayvo: unknown option '--device'. Try --help.\n"},
        {{"caf\xE9"}, 2, "", "trayvo: unexpected argument 'caf\xE9'. Try --help.\n"},
    });
}

#else

// A path is bytes: one that is not UTF-8 names its file all the same.
TEST(CommandLine, TheDevicePathReachesTheDriveByteForByte)
{
    // Besides a plain path there are a lone byte E9, bytes that cannot occur in UTF-8 with a lead
    // byte cut short, a proper two-byte character, and a space.
    for (const std::string Path : {"/dev/sr0", "/tmp/caf\xE9", "/tmp/\xFF\xFE-\xC3", "/tmp/\xC3\xA4rger", "/tmp/a b"}) {
        SCOPED_TRACE(Path);
        // Both spellings, with the path as a word of its own and behind an equals sign, must give
        // the same bytes.
        Check({
            {{"--device", Path}, std::nullopt, "", "", TTrayCommand::None, Path},
            {{"--device=" + Path}, std::nullopt, "", "", TTrayCommand::None, Path},
        });
    }
}

// The words are UTF-8: what is not becomes \xHH, and so do the C1 controls.
TEST(CommandLine, LinuxChoosesTheDriveAndEscapesWhatIsNotUtf8)
{
    Check({
        {{"--eject", "--device", "/dev/sr1"}, std::nullopt, "", "", TTrayCommand::Eject, "/dev/sr1"},
        {{"--device=/dev/sr1", "--toggle"}, std::nullopt, "", "", TTrayCommand::Toggle, "/dev/sr1"},
        {{"-device", "-x"}, std::nullopt, "", "", TTrayCommand::None, "-x"},
        {{"--device=", "--device", "/dev/sr2"}, std::nullopt, "", "", TTrayCommand::None, "/dev/sr2"},
        {{"--device", "/dev/sr0", "--status", "--toggle"}, 2, "", "trayvo: one of --eject, --close, --toggle or --status at a time, not also '--toggle'. Try --help.\n"},
        {{"--device"}, 2, "", "trayvo: missing value after '--device'. Try --help.\n"},
        {{"--device="}, 2, "", "trayvo: no drive path after '--device'. Try --help.\n"},
        {{"--device", "/dev/sr0", "a\nb"}, 2, "", "trayvo: unexpected argument 'a\\nb'. Try --help.\n"},
        {{"--\xC3\xA4rger"}, 2, "", "trayvo: unknown option '--\xC3\xA4rger'. Try --help.\n"},
        {{"caf\xE9"}, 2, "", "trayvo: unexpected argument 'caf\\xe9'. Try --help.\n"},
        {{"next\xC2\x85line"}, 2, "", "trayvo: unexpected argument 'next\\u0085line'. Try --help.\n"},
    });
}

#endif
