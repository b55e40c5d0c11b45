/*
 * Checks the Windows drive class by handing it functions in place of the multimedia library: one
 * that sends a command string, one that gives the callback window, one that turns an error number
 * into text and one that takes report lines. The test lambdas keep what they receive, and each
 * test compares those lists with the exact strings and their order. One test sends to the real
 * library instead, so it accepts either outcome. Results come back two ways, as a return value and
 * as at most one report line per call.
 */
#include "app/windows/MciCdDrive.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

namespace {

// One call to the sending function. The command is copied into a string, so it stays readable
// after the call, and of the return buffer only its presence is kept.
struct TSent {
    std::string Command;
    bool ReturnBuffer;
    unsigned ReturnLength;
    void* CallbackWindow;
};

}

TEST(MciCdDrive, TheTrayCommandsAreTheCdaudioStringsWithoutReturnBufferToTheCallbackWindow)
{
    std::vector<TSent> Sent;
    int MainWindow = 0;
    // Both lambdas capture by reference, so setting Callback to null later changes what the third
    // command is sent with, on the same drive object.
    void* Callback = &MainWindow;
    TMciCdDrive Drive(
        [&](const char* Command, char* Return, unsigned Length, void* Window) {
            Sent.push_back({Command, Return != nullptr, Length, Window});
            // Zero is the library's number for success, which is why each tray command here
            // returns true.
            return 0ul;
        },
        [&] { return Callback; });
    EXPECT_TRUE(Drive.OpenTray());
    EXPECT_TRUE(Drive.CloseTray());
    Callback = nullptr;
    EXPECT_TRUE(Drive.OpenTray());
    // An assertion that ends the test, because the checks below index the first three elements.
    ASSERT_EQ(Sent.size(), 3u);
    // The open command ends with one blank and the close command with none.
    EXPECT_EQ(Sent[0].Command, "Set cdaudio door open wait ");
    EXPECT_EQ(Sent[1].Command, "Set cdaudio door closed wait");
    for (const TSent& S : Sent) {
        EXPECT_FALSE(S.ReturnBuffer);
        EXPECT_EQ(S.ReturnLength, 0u);
    }
    EXPECT_EQ(Sent[0].CallbackWindow, &MainWindow);
    EXPECT_EQ(Sent[1].CallbackWindow, &MainWindow);
    EXPECT_EQ(Sent[2].CallbackWindow, nullptr) << "before the window exists, no callback window";
}

TEST(MciCdDrive, WithoutADriveTheCommandsReturnAndSayWhyInOneLineEach)
{
    // Wine and machines without a CD drive answer with an error.
    std::vector<std::string> Lines;
    // This drive talks to the real library and gets no callback window function, so the result
    // depends on the machine.
    TMciCdDrive Drive(TMciCdDrive::SendToWinmm, {}, TMciCdDrive::WinmmErrorText, [&](const std::string& Line) { Lines.push_back(Line); });
    const bool Opened = Drive.OpenTray();
    const bool Closed = Drive.CloseTray();
    // Ties the report to the results rather than to a fixed outcome: with both commands refused 1
    // + 1 = 2 lines are expected, with both obeyed none.
    EXPECT_EQ(Lines.size(), static_cast<size_t>(!Opened + !Closed));
    for (const std::string& Line : Lines) {
        EXPECT_TRUE(Line.starts_with("trayvo: ")) << Line;
        // The line break is left out even at the end, so whoever prints the line has to add it.
        EXPECT_EQ(Line.find('\n'), std::string::npos) << Line;
    }
}

namespace {

// Answers each command string from a table, as the multimedia library would:
// an error number, or the text written to the return buffer.
struct TAnswer {
    std::string Command;
    unsigned long Error;
    std::string Text;
};

}

// The mode is asked first and can settle the state alone: "open", "not ready" or an error ends the
// questions. After "stopped" or "playing" a second question about the medium decides between Disc
// and Closed, and an answer other than true or false gives Unknown.
TEST(MciCdDrive, TheStateComesFromTheModeAndThenFromWhetherADiscIsIn)
{
    using enum TTrayState;
    const TAnswer NotOpen{"status cdaudio mode", 0, "stopped"};
    // Answers serves twice, as the table the fake library replies from and as the exact list of
    // questions expected, in order. A row with one answer therefore also checks that the medium is
    // not asked about.
    const struct {
        std::vector<TAnswer> Answers;
        TTrayState State;
        std::string Line;
    } Cases[] = {
        {{{"status cdaudio mode", 0, "open"}}, Open, ""},
        {{NotOpen, {"status cdaudio media present", 0, "true"}}, Disc, ""},
        {{{"status cdaudio mode", 0, "playing"}, {"status cdaudio media present", 0, "true"}}, Disc, ""},
        {{NotOpen, {"status cdaudio media present", 0, "false"}}, Closed, ""},
        {{{"status cdaudio mode", MCIERR_INVALID_DEVICE_NAME, ""}}, NoDrive, "trayvo: no CD drive found (cdaudio: error 263)"},
        {{{"status cdaudio mode", MCIERR_DEVICE_NOT_READY, ""}}, Unknown,
         "trayvo: the CD drive cdaudio cannot tell whether its tray is open: error 276"},
        {{{"status cdaudio mode", 0, "not ready"}}, Unknown, "trayvo: the CD drive cdaudio cannot tell whether its tray is open: the drive is not ready"},
        {{NotOpen, {"status cdaudio media present", 0, "perhaps\n"}}, Unknown,
         "trayvo: the CD drive cdaudio cannot tell whether its tray is open: the drive gives no answer"},
        {{NotOpen, {"status cdaudio media present", MCIERR_HARDWARE, ""}}, Unknown,
         "trayvo: the CD drive cdaudio cannot tell whether its tray is open: error 262"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Answers.back().Text);
        std::vector<std::string> Sent;
        std::vector<std::string> Lines;
        TMciCdDrive Drive(
            [&](const char* Command, char* Return, unsigned Length, void*) {
                // Recorded before the table is searched, so an unexpected command shows up in the
                // final comparison too.
                Sent.push_back(Command);
                for (const TAnswer& Answer : Case.Answers) {
                    if (Answer.Command != Command)
                        continue;
                    // The buffer needs room for the text and a terminating zero: "stopped" has 7
                    // characters, so Length must be at least 8.
                    EXPECT_GT(Length, Answer.Text.size());
                    // copy adds no terminating zero, so the text ends where the buffer passed in
                    // already holds one.
                    Answer.Text.copy(Return, Length - 1);
                    return Answer.Error;
                }
                // ADD_FAILURE lets the lambda go on to return a number; a fatal assertion would
                // not compile in a function that returns a value.
                ADD_FAILURE() << "unexpected command " << Command;
                return static_cast<unsigned long>(MCIERR_UNRECOGNIZED_COMMAND);
            },
            {}, [](unsigned long Error) { return "error " + std::to_string(Error); }, [&](const std::string& Line) { Lines.push_back(Line); });
        EXPECT_EQ(Drive.TrayState(), Case.State);
        std::vector<std::string> Expected;
        for (const TAnswer& Answer : Case.Answers)
            Expected.push_back(Answer.Command);
        EXPECT_EQ(Sent, Expected);
        // An empty Line in the table stands for no report at all, not for one blank line.
        EXPECT_EQ(Lines, Case.Line.empty() ? std::vector<std::string>{} : std::vector<std::string>{Case.Line});
    }
}

TEST(MciCdDrive, ARefusedTrayCommandIsToldInOneLineAndReturnsFalse)
{
    // Captured by reference, so the assignment further down changes the answer of the same drive
    // between two calls.
    unsigned long Error = MCIERR_HARDWARE;
    std::vector<std::string> Lines;
    // The first error text holds a line break, as system messages may. It has to arrive as the
    // visible characters \r\n, so that the report stays one line.
    TMciCdDrive Drive([&](const char*, char*, unsigned, void*) { return Error; }, {},
                      [](unsigned long Number) { return Number == MCIERR_HARDWARE ? "The drive\r\nis busy." : "No such device."; },
                      [&](const std::string& Line) { Lines.push_back(Line); });
    EXPECT_FALSE(Drive.OpenTray());
    EXPECT_FALSE(Drive.CloseTray());
    // An invalid device name is worded as a missing drive, without naming the command, unlike the
    // refusals before it.
    Error = MCIERR_INVALID_DEVICE_NAME;
    EXPECT_FALSE(Drive.OpenTray());
    EXPECT_EQ(Lines, (std::vector<std::string>{"trayvo: the CD drive cdaudio refused to open its tray: The drive\\r\\nis busy.",
                                               "trayvo: the CD drive cdaudio refused to close its tray: The drive\\r\\nis busy.",
                                               "trayvo: no CD drive found (cdaudio: No such device.)"}));
}
