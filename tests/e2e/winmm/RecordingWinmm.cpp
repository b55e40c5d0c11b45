// A stand-in for winmm.dll, for the end-to-end test of trayvo.exe under Wine:
// Wine loads it instead of its own (WINEDLLOVERRIDES="winmm=n,b") from the
// folder of the executable, and it appends each multimedia command string,
// as one line, to the file named by TRAYVO_E2E_MCI_LOG, and answers the
// status commands with TRAYVO_E2E_MCI_MODE and TRAYVO_E2E_MCI_MEDIA (nothing
// when unset). The program under test is the one shipped; only the library it
// calls is swapped.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

extern "C" __declspec(dllexport) UINT WINAPI mciSendStringA(LPCSTR Command, LPSTR Return, UINT ReturnLength, HWND Callback)
{
    const char* Log = std::getenv("TRAYVO_E2E_MCI_LOG");
    if (std::FILE* File = Log ? std::fopen(Log, "ab") : nullptr) {
        // The command, then whether a return buffer and a callback window came with it.
        std::fprintf(File, "%s|%s|%s\n", Command, Return || ReturnLength ? "buffer" : "no buffer",
                     Callback ? "window" : "no window");
        std::fclose(File);
    }
    const char* Answer = std::strcmp(Command, "status cdaudio mode") == 0           ? std::getenv("TRAYVO_E2E_MCI_MODE")
        : std::strcmp(Command, "status cdaudio media present") == 0 ? std::getenv("TRAYVO_E2E_MCI_MEDIA")
                                                                    : nullptr;
    if (Return && ReturnLength > 0) {
        Return[0] = '\0';
        if (Answer)
            std::strncat(Return, Answer, ReturnLength - 1);
    }
    return 0;
}
