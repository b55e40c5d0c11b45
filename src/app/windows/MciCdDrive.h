#pragma once

#include "app/CdDrive.h"

#include <functional>
#include <string>

// The default drive through the multimedia command strings, addressed by its
// device type "cdaudio", with "wait", so that each call returns once the tray
// has moved. A command the drive refuses is reported as one line, to Report
// (the window shows nothing of it; the command line shows it on its console).
class TMciCdDrive : public TCdDrive {
public:
    // mciSendStringA's arguments: the command, the return buffer and its
    // length, the callback window (an HWND); it returns the error (0 for none).
    using TSendString = std::function<unsigned long(const char* Command, char* Return, unsigned ReturnLength, void* CallbackWindow)>;
    // The window named as the commands' callback window (null for none).
    using TCallbackWindow = std::function<void*()>;
    // The text of an error the commands returned.
    using TErrorText = std::function<std::string(unsigned long Error)>;
    using TReport = std::function<void(const std::string& Line)>;

    explicit TMciCdDrive(TSendString Send = SendToWinmm, TCallbackWindow Window = {}, TErrorText ErrorText = WinmmErrorText,
                         TReport Report = ReportToStandardError);

    bool OpenTray() override;
    bool CloseTray() override;
    // From the drive's mode ("open", or else whether a disc is in).
    TTrayState TrayState() override;

    // Sends the command through winmm's mciSendStringA.
    static unsigned long SendToWinmm(const char* Command, char* Return, unsigned ReturnLength, void* CallbackWindow);
    // winmm's text for Error.
    static std::string WinmmErrorText(unsigned long Error);
    // Writes Line and a line break to standard error.
    static void ReportToStandardError(const std::string& Line);

private:
    bool Move(const char* Command, const char* Refusal) const;
    // The answer to a status command; empty when Error is set.
    std::string Ask(const char* Command, unsigned long& Error) const;

    TSendString FSend;
    TCallbackWindow FWindow;
    TErrorText FErrorText;
    TReport FReport;
};
