// Command lines as a shell hands them over: any bytes, split into arguments
// at NUL. Every line either runs (with a chosen device only after --device),
// or ends at once with 0 (help, version) or 2 (a mistake).
#include "app/CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static std::FILE* const Sink = std::fopen("/dev/null", "w");
    std::vector<std::string> Arguments{"trayvo"};
    std::string Current;
    for (size_t I = 0; I < Size; ++I) {
        if (Data[I] == 0) {
            Arguments.push_back(Current);
            Current.clear();
        } else {
            Current += static_cast<char>(Data[I]);
        }
    }
    if (Size > 0)
        Arguments.push_back(Current);
    std::vector<char*> Argv;
    for (std::string& Argument : Arguments)
        Argv.push_back(Argument.data());
    Argv.push_back(nullptr);

    const TCommandLine Line = ParseCommandLine(static_cast<int>(Arguments.size()), Argv.data(), Sink, Sink);
    if (Line.ExitCode) {
        Check(*Line.ExitCode == 0 || *Line.ExitCode == 2);
        Check(Line.DevicePath.empty());
    } else if (!Line.DevicePath.empty()) {
        bool Named = false;
        for (const std::string& Argument : Arguments)
            Named = Named || Argument.find("device") != std::string::npos;
        Check(Named);
    }
    return 0;
}
