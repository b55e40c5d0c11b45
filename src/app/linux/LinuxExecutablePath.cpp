/*
 * Answers where the running program lies and what this user may change there, straight from the
 * kernel; a failed lookup gives an empty string or false.
 */
#include "app/ExecutablePath.h"

#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

std::string ExecutablePath()
{
    std::error_code Error;
    return std::filesystem::read_symlink("/proc/self/exe", Error).string();
}

bool FolderWritable(const std::string& Folder)
{
    return ::access(Folder.c_str(), W_OK) == 0;
}

// Where `cmake --install` puts the program, and where the package does.
std::vector<std::string> InstallFolders()
{
    return {TRAYVO_INSTALL_BINDIR, TRAYVO_PACKAGE_BINDIR};
}

bool OwnedByUser(const std::string& Path)
{
    struct stat Status {};
    const uid_t User = ::geteuid();
    // User 0 gets false before the file is looked at.
    return User != 0 && ::stat(Path.c_str(), &Status) == 0 && Status.st_uid == User;
}
