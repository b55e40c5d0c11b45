#include "app/FileContents.h"
#include "app/OutputCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A stream whose writes all fail, as they do on a full disk or a closed
// standard output: a file opened for reading, which works the same on every
// platform.
class TRefusingStream {
public:
    TRefusingStream() : FPath(std::filesystem::temp_directory_path() / "trayvo-output-check.txt")
    {
        std::FILE* Made = std::fopen(FPath.string().c_str(), "w");
        std::fclose(Made);
        FFile = std::fopen(FPath.string().c_str(), "r");
    }
    ~TRefusingStream()
    {
        std::fclose(FFile);
        std::filesystem::remove(FPath);
    }
    std::FILE* File() const { return FFile; }

private:
    std::filesystem::path FPath;
    std::FILE* FFile;
};

}

// The help, the version and the tray's state are the run's result: text
// that did not arrive fails the run in one line, whatever the run said before.
TEST(OutputCheck, TextThatCouldNotBeWrittenFailsTheRunInOneLine)
{
    for (const int ExitCode : {0, 1}) {
        SCOPED_TRACE(ExitCode);
        const TRefusingStream Out;
        std::FILE* Err = std::tmpfile();
        std::fputs("closed\n", Out.File());
        EXPECT_EQ(FinishOutput(Out.File(), Err, ExitCode), 1);
        const std::string Said = Contents(Err);
        EXPECT_EQ(Said.rfind("trayvo: cannot write the output: ", 0), 0u) << Said;
        EXPECT_EQ(Said.find('\n'), Said.size() - 1) << Said;
        std::fclose(Err);
    }
}

TEST(OutputCheck, TextThatArrivedKeepsTheRunsExitStatus)
{
    for (const int ExitCode : {0, 1, 2}) {
        std::FILE* Out = std::tmpfile();
        std::FILE* Err = std::tmpfile();
        std::fputs("open\n", Out);
        EXPECT_EQ(FinishOutput(Out, Err, ExitCode), ExitCode);
        EXPECT_EQ(Contents(Out), "open\n");
        EXPECT_EQ(Contents(Err), "");
        std::fclose(Out);
        std::fclose(Err);
    }
}
