#pragma once

// Free of Qt headers: main sets it up.

#include <memory>

class TFormWindowHost;

// While it lives, the end of the desktop session (the session manager's
// request to save) and SIGTERM, SIGINT and SIGHUP ask a form's window to
// close, as its close box does: the close query runs, and what it saves is
// saved. A signal's handler only writes a byte to a pipe that the event loop
// watches, so the request is handled like any other event. Needs Qt's
// application object.
class TSessionEndWatch {
public:
    // Window: the window host of the form that stands for the program (the
    // main form), told as its close box tells it.
    explicit TSessionEndWatch(TFormWindowHost& Window);
    ~TSessionEndWatch();
    TSessionEndWatch(const TSessionEndWatch&) = delete;
    TSessionEndWatch& operator=(const TSessionEndWatch&) = delete;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
