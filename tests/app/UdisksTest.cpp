#include "app/linux/Udisks.h"
#include "FakeDiskService.h"
#include "classlib/linux/support/EventLoopWait.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/sysmacros.h>
#include <vector>

namespace {

using TAnswer = TFakeDiskService::TAnswer;
using TLines = std::vector<std::string>;

const std::string ObjectManager = "GetManagedObjects /org/freedesktop/UDisks2";

std::string UnmountOf(const std::string& Name)
{
    return "Unmount " + TFakeDiskService::ObjectPath(Name);
}

// One system bus and disk service for the suite: the program's bus client
// connects once per process. The service knows two drives with a disc and
// one without a file system.
class TDiskService : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Folder = new TTempFolder;
        Service = new TFakeDiskService(Folder->Path() / "bus",
            {{"sr0", makedev(11, 0)}, {"sr1", makedev(11, 1)}, {"sr2", makedev(11, 2), false}});
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", Service->Address().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete Service;
        delete Folder;
    }

    void SetUp() override
    {
        Service->AnswerWith(TAnswer::Answer, TAnswer::Answer);
        Service->ForgetCalls();
    }

    bool Unmount(const std::string& Path, dev_t Device, const TAwaitAnswer& Await = nullptr)
    {
        return UnmountWithUdisks(Path, Device, [&](const std::string& Line) { Lines.push_back(Line); }, Await);
    }

    static inline TTempFolder* Folder = nullptr;
    static inline TFakeDiskService* Service = nullptr;
    TLines Lines;
};

}

// The node's name counts for nothing: a device-mapper name, a name that is
// no path element, a node made with another drive's numbers.
TEST_F(TDiskService, TheDiscIsUnmountedOnTheBlockDeviceWithTheNodesNumbers)
{
    const struct {
        std::string Path;
        dev_t Device;
        std::string Block;
    } Cases[] = {
        {"/dev/sr1", makedev(11, 1), "sr1"},
        {"./dm-0", makedev(11, 0), "sr0"},
        {"/tmp/sr7", makedev(11, 1), "sr1"},
        {"/tmp/two\nlines \xE9", makedev(11, 0), "sr0"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Path);
        Service->ForgetCalls();
        Lines.clear();
        EXPECT_TRUE(Unmount(Case.Path, Case.Device));
        EXPECT_EQ(Lines, TLines{});
        EXPECT_EQ(Service->Calls(), (TLines{ObjectManager, UnmountOf(Case.Block)}));
    }
}

// Each is one line naming the drive, its control characters escaped, and
// the disc stays mounted.
TEST_F(TDiskService, EveryFailureOfTheServiceIsOneLineAndFalse)
{
    const std::string Prefix = "trayvo: cannot unmount the disc in the CD drive /dev/s\\nr0: ";
    const std::string Busy = "Error unmounting: target is busy\\n\\x1b[31m";
    const struct {
        TAnswer Lookup;
        TAnswer Unmount;
        dev_t Device;
        std::string Why;
        TLines Calls;
    } Cases[] = {
        {TAnswer::Refuse, TAnswer::Answer, makedev(11, 0), Busy, {ObjectManager}},
        {TAnswer::Garbage, TAnswer::Answer, makedev(11, 0), "the disk service's list of devices is not one", {ObjectManager}},
        {TAnswer::Answer, TAnswer::Answer, makedev(11, 9), "the disk service knows no block device 11:9", {ObjectManager}},
        {TAnswer::Answer, TAnswer::Answer, makedev(11, 2), "the disk service knows no file system on the block device 11:2",
         {ObjectManager}},
        {TAnswer::Answer, TAnswer::Refuse, makedev(11, 1), Busy, {ObjectManager, UnmountOf("sr1")}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Why);
        Service->AnswerWith(Case.Lookup, Case.Unmount);
        Service->ForgetCalls();
        Lines.clear();
        EXPECT_FALSE(Unmount("/dev/s\nr0", Case.Device));
        EXPECT_EQ(Lines, TLines{Prefix + Case.Why});
        EXPECT_EQ(Service->Calls(), Case.Calls);
    }
}

// The limit holds for the lookup and the unmount together.
TEST_F(TDiskService, AServiceThatNeverAnswersIsGivenUpAtTheLimit)
{
    Service->AnswerWith(TAnswer::Answer, TAnswer::Never);
    EXPECT_FALSE(Unmount("/dev/sr0", makedev(11, 0)));
    EXPECT_EQ(Lines, TLines{"trayvo: cannot unmount the disc in the CD drive /dev/sr0: the disk service did not answer within "
                            + std::to_string(DiskServiceMilliseconds / 1000) + " seconds"});
    EXPECT_EQ(Service->Calls(), (TLines{ObjectManager, UnmountOf("sr0")}));
}

// A waiting loop is woken by each answer; a wait that ends before the answer
// (the program is closing) gives up the unmount without a word.
TEST_F(TDiskService, TheCallersWaitHearsTheAnswerOrGivesUpSilently)
{
    EXPECT_TRUE(Unmount("/dev/sr0", makedev(11, 0), HandleQtEventsUntil));
    EXPECT_EQ(Service->Calls(), (TLines{ObjectManager, UnmountOf("sr0")}));

    for (const TAnswer Lookup : {TAnswer::Never, TAnswer::Answer}) {
        Service->AnswerWith(Lookup, TAnswer::Never);
        Service->ForgetCalls();
        int Waits = 0;
        const TLines Expected = Lookup == TAnswer::Never ? TLines{ObjectManager} : TLines{ObjectManager, UnmountOf("sr1")};
        EXPECT_FALSE(Unmount("/dev/sr1", makedev(11, 1), [&](const std::function<bool()>& Answered) {
            // The program closes once the service has the call that hangs.
            if (++Waits < static_cast<int>(Expected.size()))
                HandleQtEventsUntil(Answered);
            else
                ASSERT_TRUE(Service->WaitForCalls(Expected.size()));
        }));
        EXPECT_EQ(Lines, TLines{});
        EXPECT_EQ(Service->Calls(), Expected);
    }
}
