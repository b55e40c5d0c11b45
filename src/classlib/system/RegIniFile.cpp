/*
 * Each section call moves the inherited current key to the section, and a TKeySaver moves it back,
 * also when the store raises.
 */
#include "classlib/system/RegIniFile.h"

TRegIniFile::TRegIniFile(const std::string& FileName) : FFileName(FileName)
{
    // The added backslash starts the path at the root; one already in FileName makes an empty
    // name, which WalkPath skips.
    OpenKey("\\" + FileName, true);
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default)
{
    const TKeySaver Saver(*this);
    if (!OpenKey(Section, false))
        return Default;
    return TryReadString(Ident).value_or(Default);
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    const TKeySaver Saver(*this);
    OpenKey(Section, true);
    WriteString(Ident, Value);
}

void TRegIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    const TKeySaver Saver(*this);
    if (OpenKey(Section, false))
        DeleteValue(Ident);
}
