// How much processor time trayvo.exe takes under Wine from its start to its
// first painted frame on the screen, and how much memory it holds at its
// peak, next to a bare Win32 window that paints the same captions, started
// and measured the same way in the same run. Both run in one Wine prefix
// whose server stays up, so the prefix's own start is paid once, before any
// measured run.
//
//     build/test/bench/app/windows_startup_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//
// cpu_ms is the program's own processor time, server_cpu_ms that of the
// prefix's server and services on its behalf, both per start.
#include "DesktopSession.h"
#include "Process.h"
#include "WinePrefix.h"
#include "classlib/system/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TProgram {
    const char* Exe;
    const char* Title;
    int ProbeX, ProbeY;
    uint32_t Painted;
};

const TProgram Trayvo{TRAYVO_WINDOWS_EXE, "^Trayvo  Ver1\\.03  $", 153, 0, 0xD1DED7};
const TProgram BareWin32{BARE_WIN32_WINDOW, "^Bare Win32 window$", 153, 0, 0x9DB7A8};

// The processor time, in clock ticks, of every process that runs in the
// prefix at Path: its server and the services Wine starts there.
long PrefixTicks(const std::string& Path)
{
    const std::string Marker = "WINEPREFIX=" + Path;
    long Ticks = 0;
    for (const fs::directory_entry& Entry : fs::directory_iterator("/proc")) {
        const std::string Pid = Entry.path().filename();
        if (Pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream Environ(Entry.path() / "environ", std::ios::binary);
        std::string Variable;
        bool InPrefix = false;
        while (!InPrefix && std::getline(Environ, Variable, '\0'))
            InPrefix = Variable == Marker;
        if (!InPrefix)
            continue;
        // utime and stime are the 14th and 15th fields; the name in brackets
        // before them may hold spaces.
        std::ifstream Stat(Entry.path() / "stat");
        std::string Line;
        std::getline(Stat, Line);
        std::istringstream Fields(Line.substr(Line.rfind(')') + 2));
        std::string Field;
        for (int I = 3; I <= 13; ++I)
            Fields >> Field;
        long User = 0, System = 0;
        Fields >> User >> System;
        Ticks += User + System;
    }
    return Ticks;
}

// A screen, one Wine prefix on it and both programs copied into a folder of
// their own, where trayvo.exe keeps its settings file; each program has run
// once, so that the measured runs find Wine's files cached.
class TWineBench {
public:
    TWineBench() : FPrefix(FSession), FPrefixPath(PrefixOf(FPrefix.Environment()))
    {
        for (const TProgram* Program : {&Trayvo, &BareWin32})
            fs::copy_file(Program->Exe, FFolder.Path() / fs::path(Program->Exe).filename());
        for (const TProgram* Program : {&Trayvo, &BareWin32})
            if (!Run(*Program).Painted)
                throw std::runtime_error(std::string("no frame was painted by ") + Program->Exe);
    }

    struct TRun {
        bool Painted = false;
        double Seconds = 0;
        double CpuMs = 0;
        double ServerCpuMs = 0;
        long PeakKb = 0;
    };

    TRun Run(const TProgram& Program)
    {
        const std::string Exe = (FFolder.Path() / fs::path(Program.Exe).filename()).string();
        std::vector<std::string> Environment = FPrefix.Environment();
        const long ServerBefore = PrefixTicks(FPrefixPath);
        const auto Start = std::chrono::steady_clock::now();
        const pid_t Pid = ::fork();
        if (Pid == 0) {
            for (std::string& Variable : Environment)
                ::putenv(Variable.data());
            ::execlp("wine", "wine", Exe.c_str(), nullptr);
            ::_exit(127);
        }
        TRun Result;
        Result.Painted = WaitForFirstFrame(Program);
        Result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        ::kill(Pid, SIGKILL);
        int Status = 0;
        rusage Usage{};
        ::wait4(Pid, &Status, 0, &Usage);
        Result.CpuMs = Milliseconds(Usage.ru_utime) + Milliseconds(Usage.ru_stime);
        Result.PeakKb = Usage.ru_maxrss;
        // The server tidies up after the program has gone.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Result.ServerCpuMs = 1000.0 * static_cast<double>(PrefixTicks(FPrefixPath) - ServerBefore) / static_cast<double>(::sysconf(_SC_CLK_TCK));
        return Result;
    }

private:
    static std::string PrefixOf(const std::vector<std::string>& Environment)
    {
        for (const std::string& Variable : Environment)
            if (Variable.starts_with("WINEPREFIX="))
                return Variable.substr(Variable.find('=') + 1);
        throw std::logic_error("the prefix's environment names no prefix");
    }

    static double Milliseconds(const timeval& Time) { return Time.tv_sec * 1000.0 + Time.tv_usec / 1000.0; }

    // Polls the window until its probe pixel shows the painted colour.
    bool WaitForFirstFrame(const TProgram& Program) const
    {
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < Deadline) {
            try {
                const std::string Ids = FSession.Run({"xdotool", "search", "--onlyvisible", "--name", Program.Title});
                if (!Ids.empty()) {
                    const TScreenshot Shot = ParseXwd(FSession.Run({"xwd", "-silent", "-id", Ids.substr(0, Ids.find('\n'))}));
                    if (Shot.Width > Program.ProbeX && Shot.Height > Program.ProbeY
                        && Shot.Pixel(Program.ProbeX, Program.ProbeY) == Program.Painted)
                        return true;
                }
            } catch (const std::runtime_error&) {
                // xdotool fails while nothing matches; xwd while the window goes.
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    TDesktopSession FSession;
    TWinePrefix FPrefix;
    std::string FPrefixPath;
    TTempFolder FFolder;
};

TWineBench& Bench()
{
    static TWineBench Wine;
    return Wine;
}

void StartToFirstFrame(benchmark::State& State, const TProgram& Program)
{
    double CpuMs = 0;
    double ServerCpuMs = 0;
    long PeakKb = 0;
    for (auto _ : State) {
        const TWineBench::TRun Run = Bench().Run(Program);
        if (!Run.Painted) {
            State.SkipWithError("no frame was painted");
            break;
        }
        State.SetIterationTime(Run.Seconds);
        CpuMs += Run.CpuMs;
        ServerCpuMs += Run.ServerCpuMs;
        PeakKb = std::max(PeakKb, Run.PeakKb);
    }
    const double Runs = static_cast<double>(std::max<benchmark::IterationCount>(State.iterations(), 1));
    State.counters["cpu_ms"] = CpuMs / Runs;
    State.counters["server_cpu_ms"] = ServerCpuMs / Runs;
    State.counters["peak_rss_kb"] = static_cast<double>(PeakKb);
}

}

BENCHMARK_CAPTURE(StartToFirstFrame, bare_win32_window, BareWin32)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(StartToFirstFrame, trayvo_exe, Trayvo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
