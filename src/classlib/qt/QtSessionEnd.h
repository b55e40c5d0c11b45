#pragma once

// Free of Qt headers: main sets it up.

#include <memory>

// While it lives, the end of the desktop session (the session manager's
// request to save) and SIGTERM, SIGINT and SIGHUP ask the application's main
// form to close, as its close box does: the close query runs, and what it
// saves is saved. A signal's handler only writes a byte to a pipe that the
// event loop watches, so the request is handled like any other event.
class TSessionEndWatch {
public:
    TSessionEndWatch();
    ~TSessionEndWatch();
    TSessionEndWatch(const TSessionEndWatch&) = delete;
    TSessionEndWatch& operator=(const TSessionEndWatch&) = delete;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
