#pragma once

#include "classlib/system/Registry.h"

#include <string>

// The registry-style store used like an INI file: below the key FileName
// (from the root; a leading backslash is ignored), a section is a subkey path
// and an entry is a text value in it. A section that begins with a backslash
// is a path from the root instead.
class TRegIniFile : public TRegistry {
public:
    // Opens the key FileName, creating it when missing.
    explicit TRegIniFile(const std::string& FileName);

    const std::string& FileName() const { return FFileName; }

    using TRegistry::ReadString;
    using TRegistry::WriteString;

    // Default when the section or the value is missing; the section is not
    // created. Raises for a value that holds data of a type other than text.
    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
    // Creates the section when missing.
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    // Deletes the value when the section exists; a missing one is no error.
    void DeleteKey(const std::string& Section, const std::string& Ident);

private:
    std::string FFileName;
};
