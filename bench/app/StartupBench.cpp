// How long the program takes from its start to its first painted frame on the
// screen, the processor time it spends to get there, and how much memory it
// holds at its peak, next to a bare Qt window that draws the same picture,
// started and measured the same way in the same run.
//
//     build/test/bench/app/startup_bench
#include "DesktopSession.h"
#include "Process.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TDesktopSession& Session()
{
    static TDesktopSession Desktop;
    return Desktop;
}

struct TProgram {
    const char* Path;
    const char* Title;
    int ProbeX, ProbeY;
    uint32_t Painted;
};

double Seconds(const timeval& Time)
{
    return static_cast<double>(Time.tv_sec) + static_cast<double>(Time.tv_usec) / 1e6;
}

// Polls the window until its probe pixel shows the painted colour.
bool WaitForFirstFrame(const TProgram& Program)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < Deadline) {
        try {
            const std::string Ids = Session().Run({"xdotool", "search", "--onlyvisible", "--name", Program.Title});
            if (!Ids.empty()) {
                const TScreenshot Shot = ParseXwd(Session().Run({"xwd", "-silent", "-id", Ids.substr(0, Ids.find('\n'))}));
                if (Shot.Pixel(Program.ProbeX, Program.ProbeY) == Program.Painted)
                    return true;
            }
        } catch (const std::runtime_error&) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void StartToFirstFrame(benchmark::State& State, const TProgram& Program)
{
    const std::string Folder = std::filesystem::temp_directory_path() / ("trayvo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    // Made before any fork, so that every child draws on the one screen.
    std::string Display = Session().DisplayVariable();
    long PeakKb = 0;
    double CpuSeconds = 0;
    for (auto _ : State) {
        const auto Start = std::chrono::steady_clock::now();
        const pid_t Pid = ::fork();
        if (Pid == 0) {
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::putenv(Display.data());
            ::setenv("HOME", Folder.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", Folder.c_str(), 1);
            ::execl(Program.Path, Program.Path, nullptr);
            ::_exit(127);
        }
        const bool Painted = WaitForFirstFrame(Program);
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
        ::kill(Pid, SIGKILL);
        int Status = 0;
        rusage Usage{};
        ::wait4(Pid, &Status, 0, &Usage);
        PeakKb = std::max(PeakKb, Usage.ru_maxrss);
        CpuSeconds += Seconds(Usage.ru_utime) + Seconds(Usage.ru_stime);
        if (!Painted) {
            State.SkipWithError("no frame was painted");
            break;
        }
    }
    State.counters["peak_rss_kb"] = static_cast<double>(PeakKb);
    State.counters["cpu_ms"] = benchmark::Counter(CpuSeconds * 1000, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(Folder);
}

const TProgram Trayvo{TRAYVO_EXE, "^Trayvo  Ver1\\.03  $", 153, 0, 0xD1DED7};
const TProgram BareQt{BARE_QT_WINDOW, "^Bare Qt window$", 153, 0, 0xD1DED7};

}

BENCHMARK_CAPTURE(StartToFirstFrame, bare_qt_window, BareQt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(StartToFirstFrame, trayvo, Trayvo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
