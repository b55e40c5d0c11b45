#include "WinePrefix.h"

#include "Process.h"

#include <chrono>
#include <stdexcept>

TWinePrefix::TWinePrefix(const TDesktopSession& Session) : FSession(Session)
{
    RunTool("create");
}

TWinePrefix::~TWinePrefix()
{
    try {
        RunTool("remove");
    } catch (const std::runtime_error&) {
        // The folder goes with FFolder all the same.
    }
}

std::vector<std::string> TWinePrefix::Environment(const std::string& DllOverrides) const
{
    // Wine's .NET and browser installers are not wanted in a prefix for tests.
    std::string Overrides = "mscoree,mshtml=";
    if (!DllOverrides.empty())
        Overrides += ";" + DllOverrides;
    return {FSession.DisplayVariable(), "WINEPREFIX=" + Path(), "WINEDEBUG=-all", "WINEDLLOVERRIDES=" + Overrides};
}

// Wine's server outlives the tool and would hold a pipe open: its output goes
// to a file. The prefix's desktop process starts with it, on the session's
// screen, so that the first program finds its desktop there.
void TWinePrefix::RunTool(const char* Action) const
{
    const std::string Log = FFolder.File("prefix-tool.log");
    TProcess Tool({WINE_PREFIX_TOOL, Action, Path()}, {FSession.DisplayVariable()}, TOutputFiles{Log, Log});
    if (!Tool.WaitForExit(std::chrono::seconds(120)) || Tool.ExitStatus() != 0)
        throw std::runtime_error(std::string("wine-prefix ") + Action + " failed: " + ReadBytes(Log));
}
