// The processor time the real program spends on one whole credits run in the
// About box, as a share of the run's wall time, next to the same program
// sitting idle with the box open for as long. On a virtual X screen.
//
//     build/test/bench/app/credits_bench
#include "CreditsScreen.h"
#include "DesktopSession.h"
#include "Process.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

TDesktopSession& Session()
{
    static TDesktopSession Desktop;
    return Desktop;
}

std::string WaitForWindow(const std::string& Title)
{
    for (int Try = 0; Try < 200; ++Try) {
        try {
            const std::string Ids = Session().Run({"xdotool", "search", "--onlyvisible", "--name", Title});
            if (!Ids.empty())
                return Ids.substr(0, Ids.find('\n'));
        } catch (const std::runtime_error&) {
        }
        std::this_thread::sleep_for(50ms);
    }
    throw std::runtime_error("no window titled " + Title + " appeared");
}

void ClickIn(const std::string& Window, int X, int Y)
{
    Session().Run({"xdotool", "mousemove", "--window", Window, std::to_string(X), std::to_string(Y), "click", "1"});
}

// The program started in a folder of its own with its About box open.
class TProgram {
public:
    TProgram() : FFolder(std::filesystem::temp_directory_path() / ("trayvo-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(FFolder);
        FProcess = std::make_unique<TProcess>(std::vector<std::string>{TRAYVO_EXE},
            std::vector<std::string>{Session().DisplayVariable(), "QT_QPA_PLATFORM=xcb", "HOME=" + FFolder.string(),
                "XDG_CONFIG_HOME=" + FFolder.string()});
        ClickIn(WaitForWindow("^Trayvo  Ver1\\.03  $"), 133, 12);
        Box = WaitForWindow("^About this program$");
        if (::clock_getcpuclockid(FProcess->Pid(), &FCpuClock) != 0)
            throw std::runtime_error("the program's processor clock cannot be read");
    }
    ~TProgram()
    {
        FProcess.reset();
        std::filesystem::remove_all(FFolder);
    }

    // Processor time used by the program so far, in seconds.
    double CpuSeconds() const
    {
        timespec T{};
        ::clock_gettime(FCpuClock, &T);
        return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) / 1e9;
    }

    std::string Box;

private:
    std::filesystem::path FFolder;
    std::unique_ptr<TProcess> FProcess;
    clockid_t FCpuClock{};
};

// Reports the share of one core the program used while Body ran.
template <class TBody>
void MeasureCpuShare(benchmark::State& State, TBody Body)
{
    TProgram Program;
    double Cpu = 0, Wall = 0;
    for (auto _ : State) {
        const double CpuBefore = Program.CpuSeconds();
        const auto Start = TClock::now();
        if (!Body(Program)) {
            State.SkipWithError("the credits did not end on the white block");
            break;
        }
        const double Seconds = std::chrono::duration<double>(TClock::now() - Start).count();
        State.SetIterationTime(Seconds);
        Cpu += Program.CpuSeconds() - CpuBefore;
        Wall += Seconds;
    }
    State.counters["cpu_percent"] = Wall > 0 ? 100.0 * Cpu / Wall : 0.0;
}

void CreditsRun(benchmark::State& State)
{
    MeasureCpuShare(State, [](TProgram& Program) {
        ClickIn(Program.Box, 32 + 62, 192 + 12);
        const auto Seen = WatchCreditsRun(Session(), Program.Box, 1, 30s);
        return !Seen.empty() && Seen.back() == "WWWW";
    });
}

void IdleBox(benchmark::State& State)
{
    MeasureCpuShare(State, [](TProgram&) {
        std::this_thread::sleep_for(7500ms);
        return true;
    });
}

}

BENCHMARK(IdleBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CreditsRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
