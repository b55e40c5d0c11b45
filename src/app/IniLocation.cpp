/*
 * Settles the path of the settings file. ProgramIniFile returns the override when one is set,
 * otherwise it hands the real system queries to ChooseIniFile, which reaches the system's
 * ownership, write access and configuration folder only through them. No result is kept, so each
 * call without an override checks the file system again.
 */
#include "app/IniLocation.h"

#include "app/ExecutablePath.h"
#include "classlib/system/ConfigFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string Override;

}

std::string IniFileBeside(const std::string& ExePath)
{
    return fs::path(ExePath).replace_extension(".ini").string();
}

namespace {

bool InInstallFolder(const fs::path& ExeFolder, const std::vector<std::string>& InstallFolders)
{
    return std::ranges::any_of(InstallFolders, [&](const std::string& Folder) {
        std::error_code Error;
        // Compares the folders themselves, not their spelling, so a link to an install folder
        // matches. With Error passed, a folder that does not exist counts as no match instead of
        // throwing.
        return fs::equivalent(ExeFolder, Folder, Error);
    });
}

}

std::string ChooseIniFile(const std::string& ExePath, const TIniPlaceSeams& Seams)
{
    const fs::path Beside = IniFileBeside(ExePath);
    const std::string ExeFolder = Beside.parent_path().string();
    std::error_code Error;
    const bool Exists = fs::exists(Beside, Error);
    if (InInstallFolder(ExeFolder, Seams.InstallFolders)) {
        if (Exists && Seams.OwnedByUser(ExeFolder) && Seams.OwnedByUser(Beside.string()))
            return Beside.string();
    } else if (Exists || Seams.Writable(ExeFolder)) {
        return Beside.string();
    }
    const std::string Config = Seams.ConfigFolder();
    if (Config.empty())
        return Beside.string();
    const fs::path Folder = fs::path(Config) / "trayvo";
    MakePrivateFolders(Folder.string());
    return (Folder / "trayvo.ini").string();
}

std::string ProgramIniFile()
{
    if (!Override.empty())
        return Override;
    return ChooseIniFile(ExecutablePath(),
        {.ConfigFolder = ConfigFolder,
            .Writable = FolderWritable,
            .InstallFolders = InstallFolders(),
            .OwnedByUser = OwnedByUser});
}

// Overrides nest, so they must end in reverse order of their making. An empty Path means no
// override, as ProgramIniFile tests for empty.
TProgramIniFileOverride::TProgramIniFileOverride(const std::string& Path) : FPrevious(std::exchange(Override, Path)) {}

TProgramIniFileOverride::~TProgramIniFileOverride()
{
    Override = std::move(FPrevious);
}
