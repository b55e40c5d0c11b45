/*
 * Finds the user's configuration folder from the environment, with the password database as the
 * fallback for the home folder, and creates folder chains private to the user.
 */
#include "classlib/system/ConfigFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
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
    return Home.empty() ? "" : Home + "/.config";
}

void MakePrivateFolders(const std::string& Folder)
{
    // Starting at 1 skips the root slash: "/a/b" makes "/a" here and "/a/b" below. For a folder
    // that exists, mkdir just fails, which is ignored.
    for (size_t Slash = Folder.find('/', 1); Slash != std::string::npos; Slash = Folder.find('/', Slash + 1))
        ::mkdir(Folder.substr(0, Slash).c_str(), 0700);
    ::mkdir(Folder.c_str(), 0700);
}
