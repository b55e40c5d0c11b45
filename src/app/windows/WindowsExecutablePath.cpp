#include "app/ExecutablePath.h"

#include <filesystem>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

std::string ExecutablePath()
{
    // Paths may be longer than MAX_PATH; the buffer grows until the name fits.
    std::wstring Path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
        if (Length == 0)
            return {};
        if (Length < Path.size()) {
            Path.resize(Length);
            return std::filesystem::path(Path).string();
        }
        Path.resize(Path.size() * 2);
    }
}

bool FolderWritable(const std::string& Folder)
{
    // Access rights on Windows are the folder's ACL, which only an attempt
    // tells: a file made there and gone again when its handle closes.
    const std::wstring Probe = (std::filesystem::path(Folder) / "trayvo-write-test.tmp").wstring();
    const HANDLE File = CreateFileW(Probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(File);
    return true;
}
