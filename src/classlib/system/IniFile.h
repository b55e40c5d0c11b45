#pragma once

#include "classlib/core/Persistent.h"
#include "classlib/system/IniFileException.h"
#include "classlib/system/LockedFile.h"

#include <chrono>
#include <functional>
#include <string>

class TIniDocument;

// An INI file by its path, in UTF-8, or in UTF-16 when it has that byte-order
// mark. Nothing is kept open or cached: every call reads the file as it is
// now, and every write has reached the disk when it returns. Layout,
// encodings and matching rules: TIniDocument. Anything but a regular file
// reads as missing and cannot be written.
class TIniFile : public TObject {
public:
    // A write waits up to LockWait for another program's lock on the file.
    explicit TIniFile(std::string FileName, std::chrono::milliseconds LockWait = TLockedFile::DefaultLockWait);

    const std::string& FileName() const { return FFileName; }

    // Default when the file, the section or the entry is missing, or when the
    // file cannot be read.
    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;

    // Creates the file or the section when missing. Raises EIniFileException,
    // naming the file, when the file cannot be written (it is then left as it
    // was), when another program holds its lock for longer than the wait, or
    // when the texts cannot be written as one entry.
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);

    // Removes the entry. Never raises: a missing entry or a file that cannot
    // be written is no error.
    void DeleteKey(const std::string& Section, const std::string& Ident);

private:
    // Edits the file under its lock and replaces it when the edit returns true.
    void Update(const std::function<bool(TIniDocument&)>& Edit);
    [[noreturn]] void CannotWrite(const std::string& Reason) const;

    std::string FFileName;
    std::chrono::milliseconds FLockWait;
};
