#pragma once

#include <string>

// The full path of the running executable; empty when the system does not say.
std::string ExecutablePath();

// True when the user may make files in Folder.
bool FolderWritable(const std::string& Folder);
