#pragma once

#include <functional>
#include <string>
#include <vector>

// ExePath with its last extension replaced by ".ini"; a name without an
// extension gets ".ini" appended.
std::string IniFileBeside(const std::string& ExePath);

using TFolderWritable = std::function<bool(const std::string& Folder)>;
using TConfigFolder = std::function<std::string()>;
using TOwnedByUser = std::function<bool(const std::string& Path)>;

// What the choice of the settings' place asks of the system.
struct TIniPlaceSeams {
    TConfigFolder ConfigFolder;
    TFolderWritable Writable;
    // The folders an install puts the program in.
    std::vector<std::string> InstallFolders;
    TOwnedByUser OwnedByUser;
};

// Where the program keeps its settings. A program in one of the install
// folders (links resolved) is shared by the machine's users, the superuser
// included: each keeps trayvo.ini in the program's own folder under the
// user's configuration folder, which is created, unless the INI file beside
// the executable exists and both it and its folder are the user's own (an
// install into the user's home that an earlier version kept its settings
// beside). A copy anywhere else keeps the INI file beside itself, unless
// that file does not exist and its folder cannot be written; then it too
// uses the configuration folder. Without a configuration folder the file
// stays beside the executable. The configuration folder is only asked for
// when it is used: on Windows the asking loads the shell's library, which a
// start has no other use for.
std::string ChooseIniFile(const std::string& ExePath, const TIniPlaceSeams& Seams);

// ChooseIniFile for the running executable, the user's configuration folder,
// the program's install folders and the real file system.
std::string ProgramIniFile();

// Puts the program's settings at Path instead for the object's lifetime
// (tests), then puts back where they were.
class TProgramIniFileOverride {
public:
    explicit TProgramIniFileOverride(const std::string& Path);
    ~TProgramIniFileOverride();
    TProgramIniFileOverride(const TProgramIniFileOverride&) = delete;
    TProgramIniFileOverride& operator=(const TProgramIniFileOverride&) = delete;

private:
    std::string FPrevious;
};
