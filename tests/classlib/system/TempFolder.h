#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A fresh folder for one test, removed with everything in it afterwards.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::string File(const std::string& Name) const { return (FPath / Name).string(); }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path FPath;
};

std::string ReadBytes(const std::string& FileName);
// A text file's lines, each ended by LF whichever line end the writer's
// platform gives a new file: for tests of the layout, not of the line ends.
std::string ReadLines(const std::string& FileName);
void WriteBytes(const std::string& FileName, const std::string& Bytes);

// Text as another program writes it in UTF-16: the byte-order mark, then the
// code units in the byte order asked for.
std::string Utf16WithMark(std::u16string_view Text, bool BigEndian);
