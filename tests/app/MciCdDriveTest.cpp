#include "app/MciCdDrive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    void* Callback = &MainWindow;
    TMciCdDrive Drive([&](const char* Command, char* Return, unsigned Length, void* Window) { Sent.push_back({Command, Return != nullptr, Length, Window}); },
                      [&] { return Callback; });
    Drive.OpenTray();
    Drive.CloseTray();
    Callback = nullptr;
    Drive.OpenTray();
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

TEST(MciCdDrive, WithoutADriveTheCommandsReturnQuietly)
{
    // Wine and machines without a CD drive answer with an error, which is ignored.
    TMciCdDrive Drive;
    Drive.OpenTray();
    Drive.CloseTray();
    SUCCEED();
}
