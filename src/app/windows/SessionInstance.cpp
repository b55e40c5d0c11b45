#include "app/windows/SessionInstance.h"

#include <windows.h>

namespace {

// The class library's form windows: the running copy's main window is the
// one that no other window owns.
BOOL CALLBACK FindMainWindow(HWND Window, LPARAM Found)
{
    wchar_t Class[16];
    if (GetClassNameW(Window, Class, 16) && lstrcmpW(Class, L"TrayvoForm") == 0 && !GetWindow(Window, GW_OWNER)
        && IsWindowVisible(Window)) {
        *reinterpret_cast<HWND*>(Found) = Window;
        return FALSE;
    }
    return TRUE;
}

// The copy just started may give the foreground away, as the user started
// it; the running copy could not take it by itself.
void BringForward(HWND Main)
{
    if (IsIconic(Main))
        ShowWindow(Main, SW_RESTORE);
    // A modal box open over the main window takes the input, so it comes
    // forward in its place.
    SetForegroundWindow(GetLastActivePopup(Main));
}

}

TSessionInstance::TSessionInstance()
{
    // "Local\" names the mutex within this desktop session only.
    FMutex = CreateMutexW(nullptr, FALSE, L"Local\\org.example.Trayvo");
    if (!FMutex || GetLastError() != ERROR_ALREADY_EXISTS)
        return;
    FAnotherRuns = true;
    HWND Main = nullptr;
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&Main));
    if (Main)
        BringForward(Main);
}

TSessionInstance::~TSessionInstance()
{
    if (FMutex)
        CloseHandle(FMutex);
}
