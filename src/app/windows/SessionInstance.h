#pragma once

// Free of the Windows headers, whose macros clash with the key names.

// Keeps the program to one window per desktop session. The first copy holds
// a named mutex of the session for as long as this object lives; a later
// copy finds it held, brings the running copy's window forward and ends. The
// mutex is made atomically, so of two copies started at the same instant one
// runs.
class TSessionInstance {
public:
    TSessionInstance();
    ~TSessionInstance();
    TSessionInstance(const TSessionInstance&) = delete;
    TSessionInstance& operator=(const TSessionInstance&) = delete;

    // True when another copy runs in this session (its window, once it has
    // one, was brought forward).
    bool AnotherRuns() const { return FAnotherRuns; }

private:
    void* FMutex = nullptr;
    bool FAnotherRuns = false;
};
