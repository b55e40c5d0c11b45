/*
 * Carries out one tray command on the drive it is given and turns the outcome into an exit status.
 * Eject and Close go straight to the drive, while Toggle and Status read TrayState first; only
 * Status writes to Out.
 */
#include "app/TrayCommand.h"

namespace {

int ExitStatus(bool Done)
{
    return Done ? 0 : 1;
}

int Toggle(TCdDrive& Drive)
{
    switch (Drive.TrayState()) {
    case TTrayState::Open:
        return ExitStatus(Drive.CloseTray());
    case TTrayState::Closed:
    // A disc inside does not stop the toggle: both closed states open the tray.
    case TTrayState::Disc:
        return ExitStatus(Drive.OpenTray());
    case TTrayState::NoDrive:
    case TTrayState::Unknown:
        break;
    }
    // A drive that cannot tell is left as it is: a guess could eject a disc
    // someone is using.
    return 1;
}

int Status(TCdDrive& Drive, std::FILE* Out)
{
    switch (Drive.TrayState()) {
    case TTrayState::Open:
        std::fputs("open\n", Out);
        return 0;
    case TTrayState::Closed:
        std::fputs("closed\n", Out);
        return 0;
    case TTrayState::Disc:
        std::fputs("disc\n", Out);
        return 0;
    case TTrayState::NoDrive:
        std::fputs("no-drive\n", Out);
        // The word is written although the status is 1, which tells this case from Unknown, where
        // Out stays empty.
        return 1;
    case TTrayState::Unknown:
        break;
    }
    return 1;
}

}

int RunTrayCommand(TTrayCommand Command, TCdDrive& Drive, std::FILE* Out)
{
    switch (Command) {
    case TTrayCommand::Eject:
        return ExitStatus(Drive.OpenTray());
    case TTrayCommand::Close:
        return ExitStatus(Drive.CloseTray());
    case TTrayCommand::Toggle:
        return Toggle(Drive);
    case TTrayCommand::Status:
        return Status(Drive, Out);
    // No command moves nothing and counts as success.
    case TTrayCommand::None:
        break;
    }
    return 0;
}
