#pragma once

#include "classlib/system/TempFolder.h"
#ifndef _WIN32
#include "classlib/system/linux/RegistryLocation.h"
#endif

#include <string>

// While it lives, the per-user registry-style store is an empty one of its
// own: an SQLite store in Folder, or on Windows a fresh key, removed
// afterwards, that stands in for HKEY_CURRENT_USER in this process.
class TScratchRegistry {
public:
    explicit TScratchRegistry(const TTempFolder& Folder);
    ~TScratchRegistry();
    TScratchRegistry(const TScratchRegistry&) = delete;
    TScratchRegistry& operator=(const TScratchRegistry&) = delete;

private:
#ifdef _WIN32
    void* FKey = nullptr; // an HKEY
    std::wstring FPath;
#else
    TRegistryFileOverride FOverride;
#endif
};
