#pragma once

#include "DesktopSession.h"

#include <chrono>
#include <string>
#include <vector>

// The credits' picture in a shot of the About box's client area, taken at
// Scale device pixels per logical pixel: one letter per credit line, B when
// the line's cell holds black ink, else W when it holds white, else '.'.
std::string CreditsPicture(const TScreenshot& Box, int Scale);

// Photographs the About box (its X window id) until a run is seen to end,
// the black block followed by the white one, or Limit has passed. Returns
// each new picture in the order seen.
std::vector<std::string> WatchCreditsRun(const TDesktopSession& Session, const std::string& BoxWindow, int Scale,
    std::chrono::milliseconds Limit);

// Expects the credits' ink in the shot to be drawn at the screen's
// resolution: at a larger scale not every Scale x Scale block of it is one
// colour, as it would be were the picture enlarged.
void ExpectCreditsAtScreenResolution(const TScreenshot& Box, int Scale);
