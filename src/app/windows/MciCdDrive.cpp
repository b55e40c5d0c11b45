/*
 * Moves and queries the CD tray through MCI command strings addressed to cdaudio. Move sends the
 * door commands and Ask the questions, both through FSend, where a result of 0 means success. On
 * failure FErrorText turns the code into words, which are escaped and handed to FReport as one
 * line.
 */
#include "app/windows/MciCdDrive.h"

#include "app/ControlEscapes.h"

#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

namespace {

// The errors that mean there is no CD drive to address at all.
bool MeansNoDrive(unsigned long Error)
{
    // Any other error ends as a refusal in Move or as Unknown in TrayState.
    return Error == MCIERR_INVALID_DEVICE_NAME || Error == MCIERR_CANNOT_LOAD_DRIVER || Error == MCIERR_DEVICE_NOT_INSTALLED;
}

}

TMciCdDrive::TMciCdDrive(TSendString Send, TCallbackWindow Window, TErrorText ErrorText, TReport Report)
    : FSend(std::move(Send)), FWindow(std::move(Window)), FErrorText(std::move(ErrorText)), FReport(std::move(Report))
{
}

bool TMciCdDrive::OpenTray()
{
    return Move("Set cdaudio door open wait ", "refused to open its tray");
}

bool TMciCdDrive::CloseTray()
{
    return Move("Set cdaudio door closed wait", "refused to close its tray");
}

TTrayState TMciCdDrive::TrayState()
{
    unsigned long Error = 0;
    const std::string Mode = Ask("status cdaudio mode", Error);
    if (MeansNoDrive(Error)) {
        FReport("trayvo: no CD drive found (cdaudio: " + EscapeControls(FErrorText(Error), false) + ")");
        return TTrayState::NoDrive;
    }
    // This default text stands when the mode is "not ready": that is no error, and it skips the
    // media question below.
    std::string Why = Error ? FErrorText(Error) : "the drive is not ready";
    if (!Error && Mode == "open")
        return TTrayState::Open;
    // A mode such as "stopped" does not tell whether a disc is in, so a second question decides:
    // "true" gives Disc, "false" gives Closed, and anything else falls through to Unknown.
    if (!Error && Mode != "not ready") {
        const std::string Present = Ask("status cdaudio media present", Error);
        if (!Error && Present == "true")
            return TTrayState::Disc;
        if (!Error && Present == "false")
            return TTrayState::Closed;
        Why = Error ? FErrorText(Error) : "the drive gives no answer";
    }
    FReport("trayvo: the CD drive cdaudio cannot tell whether its tray is open: " + EscapeControls(Why, false));
    return TTrayState::Unknown;
}

bool TMciCdDrive::Move(const char* Command, const char* Refusal) const
{
    // FWindow is called anew for each command; without one the callback window is null.
    const unsigned long Error = FSend(Command, nullptr, 0, FWindow ? FWindow() : nullptr);
    if (Error == 0)
        return true;
    FReport(MeansNoDrive(Error) ? "trayvo: no CD drive found (cdaudio: " + EscapeControls(FErrorText(Error), false) + ")"
                                : "trayvo: the CD drive cdaudio " + std::string(Refusal) + ": " + EscapeControls(FErrorText(Error), false));
    return false;
}

std::string TMciCdDrive::Ask(const char* Command, unsigned long& Error) const
{
    char Answer[128] = {};
    Error = FSend(Command, Answer, sizeof Answer, FWindow ? FWindow() : nullptr);
    // After an error the buffer is dropped, so callers must check Error before trusting an empty
    // answer.
    return Error ? std::string() : std::string(Answer);
}

unsigned long TMciCdDrive::SendToWinmm(const char* Command, char* Return, unsigned ReturnLength, void* CallbackWindow)
{
    return mciSendStringA(Command, Return, ReturnLength, static_cast<HWND>(CallbackWindow));
}

std::string TMciCdDrive::WinmmErrorText(unsigned long Error)
{
    char Text[256] = {};
    // A code without a text still yields a message: 9999 would become "error 9999".
    if (!mciGetErrorStringA(Error, Text, sizeof Text))
        return "error " + std::to_string(Error);
    return Text;
}

void TMciCdDrive::ReportToStandardError(const std::string& Line)
{
    std::fprintf(stderr, "%s\n", Line.c_str());
}
