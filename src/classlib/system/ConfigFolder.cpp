/*
 * Finds the configuration folder from the environment, then from the home folder, which the user
 * database supplies when HOME is unset or empty.
 */
#include "classlib/system/ConfigFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string HomeFolder()
{
    if (const char* Home = std::getenv("HOME"); Home && *Home)
        return Home;
    const passwd* User = ::getpwuid(::getuid());
    return User && User->pw_dir ? User->pw_dir : "";
}

}

std::string ConfigFolder()
{
    // The XDG rules ignore a relative path here.
    if (const char* Config = std::getenv("XDG_CONFIG_HOME"); Config && *Config == '/')
        return Config;
    const std::string Home = HomeFolder();
    // Without this test, no home would give /.config.
    return Home.empty() ? "" : Home + "/.config";
}
