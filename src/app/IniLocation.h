#pragma once

#include <functional>
#include <string>

// ExePath with its last extension replaced by ".ini"; a name without an
// extension gets ".ini" appended.
std::string IniFileBeside(const std::string& ExePath);

using TFolderWritable = std::function<bool(const std::string& Folder)>;
using TConfigFolder = std::function<std::string()>;

// Where the program keeps its settings: the INI file beside the executable,
// unless that file does not exist and its folder cannot be written (the
// program installed system-wide). Then it is trayvo.ini in the program's own
// folder under the user's configuration folder, which is created. The
// configuration folder is only asked for then: on Windows the asking loads
// the shell's library, which a start has no other use for.
std::string ChooseIniFile(const std::string& ExePath, const TConfigFolder& ConfigFolder, const TFolderWritable& Writable);

// ChooseIniFile for the running executable, the user's configuration folder
// and the real file system.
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
