#include "app/ExecutablePath.h"

#include <filesystem>
#include <system_error>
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
