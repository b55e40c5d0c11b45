#include "app/OutputCheck.h"

#include <cerrno>
#include <cstring>

int FinishOutput(std::FILE* Out, std::FILE* Err, int ExitCode)
{
    if (std::fflush(Out) == 0 && !std::ferror(Out))
        return ExitCode;
    // The failed write, at the flush or before it, was the last call to set
    // errno: the text is the run's last act.
    const int Reason = errno ? errno : EIO;
    std::fprintf(Err, "trayvo: cannot write the output: %s\n", std::strerror(Reason));
    return 1;
}
