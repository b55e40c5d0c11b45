// Command lines as a shell hands them over: any bytes, split into arguments
// at NUL. Every line either runs (with a chosen device only after --device or
// -device, its path one of the words byte for byte), or ends at once with 0
// (help, version) or 2 (a mistake told in one line free of control
// characters), running no tray command.
#include "app/CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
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
    char* ErrorText = nullptr;
    size_t ErrorSize = 0;
    std::FILE* Errors = open_memstream(&ErrorText, &ErrorSize);
    Check(Errors != nullptr);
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

    const TCommandLine Line = ParseCommandLine(static_cast<int>(Arguments.size()), Argv.data(), Sink, Errors);
    std::fclose(Errors);
    const std::string Error(ErrorText, ErrorSize);
    std::free(ErrorText);
    if (Line.ExitCode) {
        Check(*Line.ExitCode == 0 || *Line.ExitCode == 2);
        Check(Line.DevicePath.empty());
        Check(Line.Command == TTrayCommand::None);
    } else if (!Line.DevicePath.empty()) {
        bool Named = false;
        for (size_t I = 1; I < Arguments.size(); ++I)
            for (const std::string Option : {"--device", "-device"})
                Named = Named || Arguments[I] == Option + "=" + Line.DevicePath
                    || (Arguments[I - 1] == Option && Arguments[I] == Line.DevicePath);
        Check(Named);
    }
    if (Line.ExitCode == 2) {
        Check(!Error.empty() && Error.back() == '\n');
        for (size_t I = 0; I + 1 < Error.size(); ++I)
            Check(static_cast<unsigned char>(Error[I]) >= 0x20 && Error[I] != 0x7F);
    } else {
        Check(Error.empty());
    }
    return 0;
}
