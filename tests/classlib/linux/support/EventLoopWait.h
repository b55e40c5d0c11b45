#pragma once

#include <functional>

// Handles Qt's events as they come, sleeping between them, until Done holds:
// a loop that only an event can move on, as the window's is.
void HandleQtEventsUntil(const std::function<bool()>& Done);
