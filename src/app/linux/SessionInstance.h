#pragma once

#include <functional>
#include <memory>

// Keeps the program to one window per desktop session. The first copy owns
// the program's name on the session bus for as long as this object lives;
// a later copy finds the name taken, asks its owner to come forward and
// ends. The name is taken atomically by the bus, so of two copies started
// at the same instant one runs. Without a session bus a lock in the runtime
// folder ($XDG_RUNTIME_DIR) keeps the rule, though the running copy cannot
// then be asked to come forward. Needs Qt's application object.
class TSessionInstance {
public:
    // BringToFront runs in the event loop whenever a later copy starts.
    explicit TSessionInstance(std::function<void()> BringToFront);
    ~TSessionInstance();
    TSessionInstance(const TSessionInstance&) = delete;
    TSessionInstance& operator=(const TSessionInstance&) = delete;

    // True when another copy runs in this session (and was asked to come
    // forward, where the bus can ask it).
    bool AnotherRuns() const { return FAnotherRuns; }

private:
    struct TState;
    std::unique_ptr<TState> FState;
    bool FAnotherRuns = false;
};
