#pragma once

#include <string>

// Where the per-user registry-style store lives: the XDG configuration folder
// ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config), then
// trayvo/registry.sqlite3. Empty text when there is no home folder to put it in.
// OpenUserRegStore (RegStore.h) opens it.
std::string RegistryFileName();

// Puts the store at FileName instead (tests); empty text restores the default.
void SetRegistryFileName(const std::string& FileName);
