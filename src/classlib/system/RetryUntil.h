#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

// Tries Attempt until it returns true or Deadline passes, and says whether it
// succeeded. The pause between tries starts at 1 ms and doubles up to 20 ms:
// what another process holds for a moment is won almost at once, and what it
// holds for long costs little processor time.
template <class TAttempt>
bool RetryUntil(std::chrono::steady_clock::time_point Deadline, TAttempt&& Attempt)
{
    std::chrono::milliseconds Pause{1};
    for (;;) {
        if (Attempt())
            return true;
        const std::chrono::steady_clock::time_point Now = std::chrono::steady_clock::now();
        if (Now >= Deadline)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(Pause, Deadline - Now));
        Pause = std::min(Pause * 2, std::chrono::milliseconds{20});
    }
}
