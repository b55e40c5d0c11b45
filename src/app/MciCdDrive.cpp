/*
 * Turns tray calls into MCI command strings passed to FSend, which is winmm unless the constructor
 * was given another function.
 */
#include "app/MciCdDrive.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

TMciCdDrive::TMciCdDrive(TSendString Send, TCallbackWindow Window) : FSend(std::move(Send)), FWindow(std::move(Window)) {}

void TMciCdDrive::OpenTray()
{
    Send("Set cdaudio door open wait ");
}

void TMciCdDrive::CloseTray()
{
    Send("Set cdaudio door closed wait");
}

void TMciCdDrive::Send(const char* Command) const
{
    // FWindow is asked anew at each command, and an empty one gives a null window.
    FSend(Command, nullptr, 0, FWindow ? FWindow() : nullptr);
}

void TMciCdDrive::SendToWinmm(const char* Command, char* Return, unsigned ReturnLength, void* CallbackWindow)
{
    mciSendStringA(Command, Return, ReturnLength, static_cast<HWND>(CallbackWindow));
}

TCdDrive& MachineCdDrive()
{
    static TMciCdDrive Drive;
    return Drive;
}
