/*
 * Runs each tray command against a scripted drive and checks three results together: the calls the
 * drive received, the exit status and the printed text. The drive is given its state and its
 * obedience up front, and its call list shows whether the state was asked before anything moved.
 * Eject and Close go straight to the drive, while Toggle and Status ask for the state first.
 */
#include "app/TrayCommand.h"
#include "app/FileContents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A drive in a given state that records the calls made to it and obeys or
// refuses them.
class TScriptedDrive : public TCdDrive {
public:
    TScriptedDrive(TTrayState State, bool Obeys) : FState(State), FObeys(Obeys) {}

    std::vector<std::string> Calls;

    bool OpenTray() override
    {
        Calls.push_back("open");
        return FObeys;
    }
    bool CloseTray() override
    {
        Calls.push_back("close");
        return FObeys;
    }
    // Asking is recorded like a movement, so a needless or missing question fails the comparison
    // of calls.
    TTrayState TrayState() override
    {
        Calls.push_back("state");
        return FState;
    }

private:
    TTrayState FState;
    bool FObeys;
};

}

// Toggle closes an open tray and opens one that is closed or holds a disc. Status exits with 1
// both without a drive and without an answer, but prints a word only for the former.
TEST(TrayCommand, EachCommandMakesItsCallsAndExitsWithWhatTheDriveDid)
{
    using enum TTrayState;
    // Exit is 0 when the drive obeyed or its state could be told, otherwise 1.
    const struct {
        TTrayCommand Command;
        TTrayState State;
        bool Obeys;
        std::vector<std::string> Calls;
        int Exit;
        std::string Out;
    } Cases[] = {
        {TTrayCommand::Eject, Closed, true, {"open"}, 0, ""},
        {TTrayCommand::Eject, Closed, false, {"open"}, 1, ""},
        {TTrayCommand::Close, Open, true, {"close"}, 0, ""},
        {TTrayCommand::Close, Open, false, {"close"}, 1, ""},
        {TTrayCommand::Toggle, Open, true, {"state", "close"}, 0, ""},
        {TTrayCommand::Toggle, Closed, true, {"state", "open"}, 0, ""},
        {TTrayCommand::Toggle, Disc, true, {"state", "open"}, 0, ""},
        {TTrayCommand::Toggle, Disc, false, {"state", "open"}, 1, ""},
        {TTrayCommand::Toggle, Open, false, {"state", "close"}, 1, ""},
        // Without an answer nothing is moved.
        {TTrayCommand::Toggle, Unknown, true, {"state"}, 1, ""},
        {TTrayCommand::Toggle, NoDrive, true, {"state"}, 1, ""},
        {TTrayCommand::Status, Open, true, {"state"}, 0, "open\n"},
        {TTrayCommand::Status, Closed, true, {"state"}, 0, "closed\n"},
        {TTrayCommand::Status, Disc, true, {"state"}, 0, "disc\n"},
        {TTrayCommand::Status, NoDrive, true, {"state"}, 1, "no-drive\n"},
        {TTrayCommand::Status, Unknown, true, {"state"}, 1, ""},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "command " << static_cast<int>(Case.Command) << ", state " << static_cast<int>(Case.State)
                                        << (Case.Obeys ? ", obeys" : ", refuses"));
        // A new drive for each row, so that its call list starts empty.
        TScriptedDrive Drive(Case.State, Case.Obeys);
        std::FILE* Out = std::tmpfile();
        EXPECT_EQ(RunTrayCommand(Case.Command, Drive, Out), Case.Exit);
        EXPECT_EQ(Contents(Out), Case.Out);
        std::fclose(Out);
        EXPECT_EQ(Drive.Calls, Case.Calls);
    }
}
