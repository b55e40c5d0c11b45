#pragma once

#include "app/CdDrive.h"

#include <functional>

// The default drive through the multimedia command strings, addressed by its
// device type "cdaudio", with "wait", so that each call returns once the tray
// has moved. The answer is ignored: without a drive nothing happens.
class TMciCdDrive : public TCdDrive {
public:
    // mciSendStringA's arguments: the command, the return buffer and its
    // length, the callback window (an HWND).
    using TSendString = std::function<void(const char* Command, char* Return, unsigned ReturnLength, void* CallbackWindow)>;
    // The window named as the commands' callback window (null for none).
    using TCallbackWindow = std::function<void*()>;

    explicit TMciCdDrive(TSendString Send = SendToWinmm, TCallbackWindow Window = {});

    void OpenTray() override;
    void CloseTray() override;

    // Sends the command through winmm's mciSendStringA.
    static void SendToWinmm(const char* Command, char* Return, unsigned ReturnLength, void* CallbackWindow);

private:
    void Send(const char* Command) const;

    TSendString FSend;
    TCallbackWindow FWindow;
};
