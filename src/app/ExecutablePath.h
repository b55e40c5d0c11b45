#pragma once

#include <string>
#include <vector>

// The full path of the running executable; empty when the system does not say.
std::string ExecutablePath();

// True when the user may make files in Folder.
bool FolderWritable(const std::string& Folder);

// The folders an install of the program puts the executable in, as
// configured at build time.
std::vector<std::string> InstallFolders();

// True when Path is the user's own: made by the user running the program, who
// is not the superuser (who owns the system's folders, no user's own).
bool OwnedByUser(const std::string& Path);
