/*
 * Gives a test its own folder and reads and writes whole files as raw bytes. The constructor
 * throws when it cannot make the folder, so a living object had one made for it.
 */
#include "classlib/system/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

TTempFolder::TTempFolder()
{
#ifdef _WIN32
    // Windows has no mkdtemp; creating a folder fails on a name that is taken.
    std::random_device Random;
    for (int Attempt = 0; Attempt < 100 && FPath.empty(); ++Attempt) {
        const std::filesystem::path Candidate = std::filesystem::temp_directory_path() / ("trayvo-test-" + std::to_string(Random()));
        if (std::filesystem::create_directory(Candidate))
            FPath = Candidate;
    }
    if (FPath.empty())
        throw std::runtime_error("cannot make a temporary folder");
#else
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, which then
    // holds the real path.
    std::string Pattern = (std::filesystem::temp_directory_path() / "trayvo-test-XXXXXX").string();
    if (!::mkdtemp(Pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    FPath = Pattern;
#endif
}

TTempFolder::~TTempFolder()
{
    // A test may have made the folder read-only.
    std::error_code Ignored;
    // Both calls take the error code, since an exception leaving a destructor would end the test
    // program.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(FPath, Ignored);
}

std::vector<std::string> TTempFolder::Names() const
{
    std::vector<std::string> Result;
    for (const auto& Entry : std::filesystem::directory_iterator(FPath))
        Result.push_back(Entry.path().filename().string());
    std::sort(Result.begin(), Result.end());
    return Result;
}

std::string ReadBytes(const std::string& FileName)
{
    std::ifstream In(FileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

std::string ReadLines(const std::string& FileName)
{
    std::string Text = ReadBytes(FileName);
    std::string::size_type At = 0;
    // In "a\r\nb" the match is at 1; erasing one character leaves At on the LF and the search goes
    // on from there. A CR without an LF stays.
    while ((At = Text.find("\r\n", At)) != std::string::npos)
        Text.erase(At, 1);
    return Text;
}

void WriteBytes(const std::string& FileName, const std::string& Bytes)
{
    std::ofstream(FileName, std::ios::binary) << Bytes;
}

std::string Utf16WithMark(std::u16string_view Text, bool BigEndian)
{
    std::string Bytes;
    // For U+20AC, High is 0x20 and Low 0xAC: little-endian gives AC 20, big-endian 20 AC.
    for (const char16_t Unit : u"\uFEFF" + std::u16string(Text)) {
        const auto High = static_cast<char>(Unit >> 8);
        const auto Low = static_cast<char>(Unit & 0xFF);
        Bytes += BigEndian ? High : Low;
        Bytes += BigEndian ? Low : High;
    }
    return Bytes;
}
