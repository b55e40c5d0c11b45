#include "classlib/windows/Win32MessageBox.h"

#include "classlib/windows/Win32Text.h"
#include "classlib/windows/Win32Api.h"

#include <filesystem>

namespace {

std::string ExecutableName()
{
    wchar_t Path[MAX_PATH] = {};
    const DWORD Length = GetModuleFileNameW(nullptr, Path, MAX_PATH);
    return Utf8FromWide(std::filesystem::path(std::wstring(Path, Length)).stem().wstring());
}

}

void Win32ShowErrorBox(const std::string& Title, const std::string& Text)
{
    const std::string AnsiTitle = AnsiOfUtf8(Title.empty() ? ExecutableName() : Title);
    const std::string AnsiText = AnsiOfUtf8(Text);
    // Without an owner the box is centred on the screen; task-modal, it
    // keeps every window of the program from input until it is closed.
    MessageBoxA(nullptr, AnsiText.c_str(), AnsiTitle.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
}
