#include "classlib/system/ConfigFolder.h"

#include "classlib/system/windows/WindowsText.h"

#include <windows.h>
#include <shlobj.h>

std::string ConfigFolder()
{
    wchar_t* Folder = nullptr;
    std::string Result;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &Folder) == S_OK)
        Result = Utf8FromWide(Folder);
    ::CoTaskMemFree(Folder);
    return Result;
}

void MakePrivateFolders(const std::string& Folder)
{
    // New folders inherit the user's profile's permissions, which keep
    // others out of the application data folder.
    const std::wstring Path = WideFromUtf8(Folder);
    for (size_t At = Path.find_first_of(L"\\/", 1); At != std::wstring::npos; At = Path.find_first_of(L"\\/", At + 1))
        if (Path[At - 1] != L':')
            ::CreateDirectoryW(Path.substr(0, At).c_str(), nullptr);
    ::CreateDirectoryW(Path.c_str(), nullptr);
}
