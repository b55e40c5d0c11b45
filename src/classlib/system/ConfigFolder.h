#pragma once

#include <string>

// The user's configuration folder by the XDG rules: $XDG_CONFIG_HOME when it
// is an absolute path, else ~/.config. Empty text when there is no home folder.
std::string ConfigFolder();
