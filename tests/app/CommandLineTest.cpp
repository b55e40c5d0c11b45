#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Everything written to a temporary file, from its start.
std::string Contents(std::FILE* File)
{
    std::fflush(File);
    std::rewind(File);
    std::string Text;
    for (int C; (C = std::fgetc(File)) != EOF;)
        Text += static_cast<char>(C);
    return Text;
}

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
        {{"--bogus"}, "trayvo: Unknown option 'bogus'.\n"},
        {{"--device"}, "trayvo: Missing value after '--device'.\n"},
        {{"--device="}, "trayvo: --device needs the path of a drive.\n"},
        {{"extra"}, "trayvo: unexpected argument 'extra'.\n"},
        {{"--bo\ngus"}, "trayvo: Unknown option 'bo\\ngus'.\n"},
        {{"ex\ttra\r"}, "trayvo: unexpected argument 'ex\\ttra\\r'.\n"},
        {{"\x1b[31mred"}, "trayvo: unexpected argument '\\x1b[31mred'.\n"},
        {{"--\xC3\xA4rger"}, "trayvo: Unknown option '\xC3\xA4rger'.\n"},
        {{"caf\xE9"}, "trayvo: unexpected argument 'caf\\xe9'.\n"},
        {{"next\xC2\x85line"}, "trayvo: unexpected argument 'next\\u0085line'.\n"},
        {{"--device", "/dev/sr0", "a\nb"}, "trayvo: unexpected argument 'a\\nb'.\n"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Args[0]);
        std::vector<std::string> Words{"trayvo"};
        Words.insert(Words.end(), Case.Args.begin(), Case.Args.end());
        const TParsed Parsed = Parse(Words);
        EXPECT_EQ(Parsed.Line.ExitCode, 2);
        EXPECT_EQ(Parsed.Err, Case.Err);
        EXPECT_EQ(Parsed.Out, "");
    }
}

TEST(CommandLine, TheProgramsOwnNameIsEscapedToo)
{
    const TParsed Parsed = Parse({"/tmp/odd\nname/trayvo", "--x"});
    EXPECT_EQ(Parsed.Err, "/tmp/odd\\nname/trayvo: Unknown option 'x'.\n");
}
