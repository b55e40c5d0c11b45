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

TParsed Parse(std::vector<std::string> Words)
{
    std::vector<char*> Argv;
    for (std::string& Word : Words)
        Argv.push_back(Word.data());
    Argv.push_back(nullptr);
    std::FILE* Out = std::tmpfile();
    std::FILE* Err = std::tmpfile();
    TParsed Parsed{ParseCommandLine(static_cast<int>(Words.size()), Argv.data(), Out, Err), Contents(Out), Contents(Err)};
    std::fclose(Out);
    std::fclose(Err);
    return Parsed;
}

}

// A path is bytes: one that is not UTF-8 names its file all the same.
TEST(CommandLine, TheDevicePathReachesTheDriveByteForByte)
{
    for (const std::string Path : {"/dev/sr0", "/tmp/caf\xE9", "/tmp/\xFF\xFE-\xC3", "/tmp/\xC3\xA4rger", "/tmp/a b"}) {
        SCOPED_TRACE(Path);
        for (const std::vector<std::string>& Words : {std::vector<std::string>{"trayvo", "--device", Path},
                                                      std::vector<std::string>{"trayvo", "--device=" + Path}}) {
            const TParsed Parsed = Parse(Words);
            EXPECT_EQ(Parsed.Line.ExitCode, std::nullopt);
            EXPECT_EQ(Parsed.Line.DevicePath, Path);
            EXPECT_EQ(Parsed.Err, "");
        }
    }
}

// Whatever the words hold, a mistake is told in one line, its control
// characters escaped, and ends the run with 2.
TEST(CommandLine, EveryMistakeIsOneLineWithItsControlCharactersEscaped)
{
    const struct {
        std::vector<std::string> Args;
        std::string Err;
    } Cases[] = {
        {{"--bogus"}, "trayvo: Unknown option '--bogus'. Try --help.\n"},
        {{"-bogus=1"}, "trayvo: Unknown option '-bogus'. Try --help.\n"},
        {{"--eject=now"}, "trayvo: Unexpected value after '--eject'. Try --help.\n"},
        {{"--eject", "--close"}, "trayvo: give one of --eject, --close, --toggle and --status. Try --help.\n"},
        {{"--device", "/dev/sr0", "--status", "--toggle"}, "trayvo: give one of --eject, --close, --toggle and --status. Try --help.\n"},
        {{"--status", "/dev/sr0"}, "trayvo: unexpected argument '/dev/sr0'. Try --help.\n"},
        {{"--device"}, "trayvo: Missing value after '--device'. Try --help.\n"},
        {{"--device="}, "trayvo: --device needs the path of a drive. Try --help.\n"},
        {{"extra"}, "trayvo: unexpected argument 'extra'. Try --help.\n"},
        {{"--bo\ngus"}, "trayvo: Unknown option '--bo\\ngus'. Try --help.\n"},
        {{"ex\ttra\r"}, "trayvo: unexpected argument 'ex\\ttra\\r'. Try --help.\n"},
        {{"\x1b[31mred"}, "trayvo: unexpected argument '\\x1b[31mred'. Try --help.\n"},
        {{"--\xC3\xA4rger"}, "trayvo: Unknown option '--\xC3\xA4rger'. Try --help.\n"},
        {{"caf\xE9"}, "trayvo: unexpected argument 'caf\\xe9'. Try --help.\n"},
        {{"next\xC2\x85line"}, "trayvo: unexpected argument 'next\\u0085line'. Try --help.\n"},
        {{"--device", "/dev/sr0", "a\nb"}, "trayvo: unexpected argument 'a\\nb'. Try --help.\n"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Args[0]);
        std::vector<std::string> Words{"trayvo"};
        Words.insert(Words.end(), Case.Args.begin(), Case.Args.end());
        const TParsed Parsed = Parse(Words);
        EXPECT_EQ(Parsed.Line.ExitCode, 2);
        EXPECT_EQ(Parsed.Line.Command, TTrayCommand::None) << "a mistaken line runs nothing";
        EXPECT_EQ(Parsed.Line.DevicePath, "");
        EXPECT_EQ(Parsed.Err, Case.Err);
        EXPECT_EQ(Parsed.Out, "");
    }
}

TEST(CommandLine, TheProgramsOwnNameIsEscapedToo)
{
    const TParsed Parsed = Parse({"/tmp/odd\nname/trayvo", "--x"});
    EXPECT_EQ(Parsed.Err, "/tmp/odd\\nname/trayvo: Unknown option '--x'. Try --help.\n");
}

TEST(CommandLine, EachTrayCommandIsReadWithOrWithoutADevice)
{
    const struct {
        std::vector<std::string> Args;
        TTrayCommand Command;
        std::string Device;
    } Cases[] = {
        {{}, TTrayCommand::None, ""},
        {{"--eject"}, TTrayCommand::Eject, ""},
        {{"--close"}, TTrayCommand::Close, ""},
        {{"--toggle"}, TTrayCommand::Toggle, ""},
        {{"--status"}, TTrayCommand::Status, ""},
        {{"-status"}, TTrayCommand::Status, ""},
        {{"--status", "--status"}, TTrayCommand::Status, ""},
        {{"--eject", "--device", "/dev/sr1"}, TTrayCommand::Eject, "/dev/sr1"},
        {{"--device=/dev/sr1", "--toggle"}, TTrayCommand::Toggle, "/dev/sr1"},
    };
    for (const auto& Case : Cases) {
        std::vector<std::string> Words{"trayvo"};
        Words.insert(Words.end(), Case.Args.begin(), Case.Args.end());
        SCOPED_TRACE(Words.back());
        const TParsed Parsed = Parse(Words);
        EXPECT_EQ(Parsed.Line.ExitCode, std::nullopt);
        EXPECT_EQ(Parsed.Line.Command, Case.Command);
        EXPECT_EQ(Parsed.Line.DevicePath, Case.Device);
        EXPECT_EQ(Parsed.Err, "");
    }
}

TEST(CommandLine, TheHelpListsTheTrayCommands)
{
    const TParsed Parsed = Parse({"trayvo", "--help"});
    EXPECT_EQ(Parsed.Line.ExitCode, 0);
    for (const char* Option : {"--device <path>", "--eject", "--close", "--toggle", "--status", "no-drive"})
        EXPECT_NE(Parsed.Out.find(Option), std::string::npos) << Option;
}
