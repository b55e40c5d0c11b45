#pragma once

#include <string>

// Where the per-user registry-style store lives: the XDG configuration folder
// ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config), then
// trayvo/registry.sqlite3. Empty text when there is no home folder to put it in.
// OpenUserRegStore (RegStore.h) opens it.
std::string RegistryFileName();

// Puts the store at FileName instead for the object's lifetime (tests), then
// puts back where it was.
class TRegistryFileOverride {
public:
    explicit TRegistryFileOverride(const std::string& FileName);
    ~TRegistryFileOverride();
    TRegistryFileOverride(const TRegistryFileOverride&) = delete;
    TRegistryFileOverride& operator=(const TRegistryFileOverride&) = delete;

private:
    std::string FPrevious;
};
