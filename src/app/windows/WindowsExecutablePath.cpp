#include "app/ExecutablePath.h"

#include <filesystem>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <aclapi.h>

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

// The archive unpacks wherever the user puts it; no folder is the program's
// install folder.
std::vector<std::string> InstallFolders()
{
    return {};
}

bool OwnedByUser(const std::string& Path)
{
    PSID Owner = nullptr;
    PSECURITY_DESCRIPTOR Descriptor = nullptr;
    if (GetNamedSecurityInfoW(std::filesystem::path(Path).wstring().c_str(), SE_FILE_OBJECT,
                              OWNER_SECURITY_INFORMATION, &Owner, nullptr, nullptr, nullptr, &Descriptor) != ERROR_SUCCESS)
        return false;
    bool Owned = false;
    HANDLE Token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &Token)) {
        DWORD Size = 0;
        GetTokenInformation(Token, TokenUser, nullptr, 0, &Size);
        std::vector<BYTE> User(Size);
        if (Size != 0 && GetTokenInformation(Token, TokenUser, User.data(), Size, &Size))
            Owned = EqualSid(Owner, reinterpret_cast<const TOKEN_USER*>(User.data())->User.Sid);
        CloseHandle(Token);
    }
    LocalFree(Descriptor);
    return Owned;
}
