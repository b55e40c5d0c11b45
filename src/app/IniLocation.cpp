#include "app/IniLocation.h"

#include "app/ExecutablePath.h"
#include "classlib/system/ConfigFolder.h"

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

std::string ChooseIniFile(const std::string& ExePath, const TConfigFolder& ConfigFolder, const TFolderWritable& Writable)
{
    const fs::path Beside = IniFileBeside(ExePath);
    std::error_code Error;
    if (fs::exists(Beside, Error) || Writable(Beside.parent_path().string()))
        return Beside.string();
    const std::string Config = ConfigFolder();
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
    return ChooseIniFile(ExecutablePath(), ConfigFolder, FolderWritable);
}

TProgramIniFileOverride::TProgramIniFileOverride(const std::string& Path) : FPrevious(std::exchange(Override, Path)) {}

TProgramIniFileOverride::~TProgramIniFileOverride()
{
    Override = std::move(FPrevious);
}
