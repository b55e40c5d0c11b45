#pragma once

#include "Process.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The screen's pixels as 0x00RRGGBB, row 0 at the top.
struct TScreenshot {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t Pixel(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * Width + X] & 0x00FFFFFF; }
};

// Reads the output of `xwd`: a ZPixmap dump of 24 or 32 bits per pixel.
TScreenshot ParseXwd(const std::string& Dump);

// A virtual X screen with a window manager, for running the real program as a
// user would: windows get frames, and a close request goes through the
// window manager as it does on a desktop.
class TDesktopSession {
public:
    // A screen of 1024 x 768 pixels times Scale, for programs that run at
    // Scale device pixels per logical pixel.
    explicit TDesktopSession(double Scale = 1);
    ~TDesktopSession();

    // "DISPLAY=:n", for the environment of programs run on this screen.
    const std::string& DisplayVariable() const { return FDisplayVariable; }

    // Runs an X tool on this screen and returns what it printed.
    std::string Run(std::vector<std::string> Argv) const;

    TScreenshot Screenshot() const;

    // The X window of the first visible window whose title matches the
    // regular expression Title, once one shows within Timeout.
    std::string WaitForWindow(const std::string& Title, std::chrono::milliseconds Timeout) const;

private:
    std::string FDisplayVariable;
    std::unique_ptr<TProcess> FServer;
    std::unique_ptr<TProcess> FWindowManager;
};
