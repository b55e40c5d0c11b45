// Runs a fuzz target without libFuzzer: every file of the seed corpus given on
// the command line, then a fixed series of inputs made by mutating those seeds
// and of plain garbage. The series is the same on every run, so a failure
// found here can be repeated.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

using TBytes = std::vector<uint8_t>;

std::vector<TBytes> LoadSeeds(int argc, char** argv)
{
    std::vector<TBytes> Seeds;
    for (int I = 1; I < argc; ++I) {
        if (!std::filesystem::is_directory(argv[I]))
            continue;
        for (const auto& Entry : std::filesystem::directory_iterator(argv[I])) {
            std::ifstream In(Entry.path(), std::ios::binary);
            Seeds.emplace_back(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
        }
    }
    if (Seeds.empty())
        Seeds.emplace_back();
    return Seeds;
}

TBytes Mutate(TBytes Input, std::mt19937& Random)
{
    const int Edits = 1 + static_cast<int>(Random() % 8);
    for (int E = 0; E < Edits; ++E) {
        const size_t At = Input.empty() ? 0 : Random() % (Input.size() + 1);
        switch (Random() % 4) {
        case 0: // insert a byte, often one that means something to a text parser
            Input.insert(Input.begin() + static_cast<long>(At), "[]=\r\n\"'$x0\xef\xbb\xbf\xff"[Random() % 14]);
            break;
        case 1:
            if (At < Input.size())
                Input.erase(Input.begin() + static_cast<long>(At));
            break;
        case 2:
            if (At < Input.size())
                Input[At] = static_cast<uint8_t>(Random());
            break;
        default: // repeat a slice, to grow long lines and deep structures
            if (!Input.empty()) {
                const size_t From = Random() % Input.size();
                const size_t Length = std::min<size_t>(Input.size() - From, 1 + Random() % 64);
                TBytes Slice(Input.begin() + static_cast<long>(From), Input.begin() + static_cast<long>(From + Length));
                Input.insert(Input.begin() + static_cast<long>(At), Slice.begin(), Slice.end());
            }
        }
    }
    return Input;
}

}

int main(int argc, char** argv)
{
    const std::vector<TBytes> Seeds = LoadSeeds(argc, argv);
    for (const TBytes& Seed : Seeds)
        LLVMFuzzerTestOneInput(Seed.data(), Seed.size());

    std::mt19937 Random(20261216);
    constexpr int Rounds = 3000;
    for (int Round = 0; Round < Rounds; ++Round) {
        TBytes Input;
        if (Round % 10 == 0) {
            Input.resize(Random() % 512);
            for (uint8_t& B : Input)
                B = static_cast<uint8_t>(Random());
        } else {
            Input = Mutate(Seeds[Random() % Seeds.size()], Random);
        }
        LLVMFuzzerTestOneInput(Input.data(), Input.size());
    }
    std::printf("%zu seeds and %d generated inputs ran without a fault\n", Seeds.size(), Rounds);
    return 0;
}
