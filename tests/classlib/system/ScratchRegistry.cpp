/*
 * Redirects the per-user store for an object's lifetime. On Windows the constructor maps
 * HKEY_CURRENT_USER onto a new key, and the destructor must undo the mapping first, because FPath
 * names that key only below the real root. Elsewhere the FOverride member does both by its own
 * lifetime.
 */
#include "classlib/system/ScratchRegistry.h"

#ifdef _WIN32
#include <windows.h>

#include <random>
#include <stdexcept>
#include <string>

TScratchRegistry::TScratchRegistry(const TTempFolder&)
{
    FPath = L"Software\\TrayvoScratch\\" + std::to_wstring(std::random_device()());
    HKEY Key = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, FPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &Key,
                          nullptr) != ERROR_SUCCESS
        || ::RegOverridePredefKey(HKEY_CURRENT_USER, Key) != ERROR_SUCCESS)
        throw std::runtime_error("cannot make a scratch registry key");
    FKey = Key;
}

TScratchRegistry::~TScratchRegistry()
{
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegCloseKey(static_cast<HKEY>(FKey));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, FPath.c_str());
}
#else
TScratchRegistry::TScratchRegistry(const TTempFolder& Folder) : FOverride(Folder.File("registry.sqlite3")) {}

TScratchRegistry::~TScratchRegistry() = default;
#endif
