/*
 * Brings up a private X display with a window manager and reads pictures from it. The constructor
 * starts Xvfb, learns its display number through a temporary file, then starts openbox and polls
 * until it answers. From then on the tools go through Run, which passes them FDisplayVariable, and
 * ParseXwd turns a dump into pixels.
 */
#include "DesktopSession.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

uint32_t BigEndian32(const std::string& Data, size_t Offset)
{
    uint32_t Value = 0;
    // The cast to uint8_t stops bytes from 0x80 up from being sign-extended, and at() throws when
    // the dump is cut short.
    for (size_t I = 0; I < 4; ++I)
        Value = Value << 8 | static_cast<uint8_t>(Data.at(Offset + I));
    return Value;
}

template <class TCondition>
bool WaitFor(TCondition Condition, std::chrono::milliseconds Timeout)
{
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    // The condition is tested before the clock, so it runs at least once and a late success still
    // counts.
    while (!Condition()) {
        if (std::chrono::steady_clock::now() > Deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}

TScreenshot ParseXwd(const std::string& Dump)
{
    // The header is 25 big-endian words; the window name and the colour map follow it.
    const uint32_t HeaderSize = BigEndian32(Dump, 0);
    const uint32_t BitsPerPixel = BigEndian32(Dump, 44);
    const uint32_t BytesPerLine = BigEndian32(Dump, 48);
    const uint32_t ColorCount = BigEndian32(Dump, 76);
    const bool LittleEndian = BigEndian32(Dump, 28) == 0;
    if (BigEndian32(Dump, 8) != 2 || (BitsPerPixel != 24 && BitsPerPixel != 32))
        throw std::runtime_error("xwd: only 24- and 32-bit ZPixmap dumps are read");
    const size_t BytesPerPixel = BitsPerPixel / 8;
    TScreenshot Shot;
    Shot.Width = static_cast<int>(BigEndian32(Dump, 16));
    Shot.Height = static_cast<int>(BigEndian32(Dump, 20));
    // HeaderSize already includes the window name; each colour map entry takes 12 bytes.
    const size_t Data = HeaderSize + ColorCount * 12;
    Shot.Pixels.resize(static_cast<size_t>(Shot.Width) * Shot.Height);
    for (int Y = 0; Y < Shot.Height; ++Y)
        for (int X = 0; X < Shot.Width; ++X) {
            // Rows are stepped by BytesPerLine, not by width, because they may end in padding.
            const size_t At = Data + static_cast<size_t>(Y) * BytesPerLine + static_cast<size_t>(X) * BytesPerPixel;
            uint32_t P = 0;
            for (size_t I = 0; I < BytesPerPixel; ++I) {
                // With three bytes 56 34 12 in hexadecimal, little-endian shifts of 0, 8 and 16
                // give 0x123456.
                const size_t Shift = LittleEndian ? 8 * I : 8 * (BytesPerPixel - 1 - I);
                P |= static_cast<uint32_t>(static_cast<uint8_t>(Dump.at(At + I))) << Shift;
            }
            Shot.Pixels[static_cast<size_t>(Y) * Shot.Width + X] = P;
        }
    return Shot;
}

TDesktopSession::TDesktopSession(double Scale)
{
    // The server picks a free display itself and names it once it takes
    // connections, so sessions started side by side never race for one.
    static int Sessions = 0;
    // The process id and the counter keep the names apart between test processes and between
    // sessions of one process.
    const std::filesystem::path Named = std::filesystem::temp_directory_path()
        / ("trayvo-e2e-display-" + std::to_string(::getpid()) + "-" + std::to_string(++Sessions));
    FServer = std::make_unique<TProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0",
            std::to_string(std::lround(1024 * Scale)) + "x" + std::to_string(std::lround(768 * Scale)) + "x24", "-nolisten",
            "tcp"},
        std::vector<std::string>{}, TOutputFiles{Named.string(), {}});
    std::string Number;
    const bool Started = WaitFor(
        [&] {
            std::ifstream In(Named);
            std::getline(In, Number);
            // Reaching the end of the file means the newline is not written yet, so a half-written
            // number such as the 1 of 12 is not accepted.
            return !In.eof() && !Number.empty();
        },
        std::chrono::seconds(15));
    // Removed before the check, so that a failed start leaves no file behind either.
    std::filesystem::remove(Named);
    if (!Started)
        throw std::runtime_error("Xvfb did not start");
    FDisplayVariable = "DISPLAY=:" + Number;
    FWindowManager = std::make_unique<TProcess>(
        std::vector<std::string>{"openbox", "--sm-disable"}, std::vector<std::string>{FDisplayVariable});
    const bool Managed = WaitFor(
        [&] {
            try {
                // The tool's failure is taken as "not yet", so programs are run only once a window
                // manager is there to frame their windows.
                Run({"wmctrl", "-m"});
                return true;
            } catch (const std::runtime_error&) {
                return false;
            }
        },
        std::chrono::seconds(15));
    if (!Managed)
        throw std::runtime_error("the window manager did not start");
}

TDesktopSession::~TDesktopSession()
{
    // The window manager is a client of the server, so it goes first.
    FWindowManager.reset();
    FServer.reset();
}

std::string TDesktopSession::Run(std::vector<std::string> Argv) const
{
    return RunAndRead(Argv, {FDisplayVariable});
}

TScreenshot TDesktopSession::Screenshot() const
{
    return ParseXwd(Run({"xwd", "-root", "-silent"}));
}

std::string TDesktopSession::WaitForWindow(const std::string& Title, std::chrono::milliseconds Timeout) const
{
    std::string Ids;
    const bool Shown = WaitFor(
        [&] {
            try {
                // When Run throws, Ids stays empty and the search is repeated until the timeout.
                Ids = Run({"xdotool", "search", "--onlyvisible", "--name", Title});
            } catch (const std::runtime_error&) {
                // xdotool fails while nothing matches.
            }
            return !Ids.empty();
        },
        Timeout);
    if (!Shown)
        throw std::runtime_error("no window titled " + Title + " appeared");
    // The ids come one per line; without a newline, substr returns the whole text.
    return Ids.substr(0, Ids.find('\n'));
}
