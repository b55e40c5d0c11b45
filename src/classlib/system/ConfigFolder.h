#pragma once

#include <string>

// The user's configuration folder by the XDG rules: $XDG_CONFIG_HOME when it
// is an absolute path, else ~/.config. On Windows the user's roaming
// application data folder. Empty text when there is none.
std::string ConfigFolder();

// Creates Folder and every missing folder on the way to it, private to the
// user (0700), as the XDG rules ask of folders made in the configuration
// folder (on Windows they inherit the profile's permissions). Folders that
// exist keep their permissions. What cannot be made
// shows when the caller goes on to use the folder.
void MakePrivateFolders(const std::string& Folder);
