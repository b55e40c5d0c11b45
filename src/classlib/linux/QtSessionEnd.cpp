/*
 * Turns termination signals and the session manager's save request into a close request to one
 * window. The signal handler writes a byte to a pipe, whose read end wakes the event loop through
 * a socket notifier; commitDataRequest leads to the same RequestClose directly. The constructor
 * opens the pipe before it installs the handlers, and the destructor puts the old handlers back
 * before it closes the pipe. Only one watch may exist at a time, as the handler finds the pipe
 * through a global.
 */
#include "classlib/linux/QtSessionEnd.h"

#include "classlib/controls/FormWindowHost.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int WatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the signal handler; -1 while nothing watches.
volatile sig_atomic_t SignalPipe = -1;

extern "C" void SignalArrived(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int SavedErrno = errno;
    const char Byte = 1;
    // A full pipe already holds a request that the loop will handle.
    [[maybe_unused]] const ssize_t Written = ::write(SignalPipe, &Byte, 1);
    errno = SavedErrno;
}

// A request that comes while the close query of the last one runs (an error
// box may be open in it) is the same request.
bool Closing = false;

void RequestClose(TFormWindowHost& Window)
{
    if (Closing)
        return;
    Closing = true;
    Window.WindowCloseRequested();
    Closing = false;
}

}

struct TSessionEndWatch::TState {
    int Pipe[2] = {-1, -1};
    // The handlers found at construction, in the order of WatchedSignals, for the destructor to
    // restore.
    struct sigaction Previous[std::size(WatchedSignals)] = {};
    std::unique_ptr<QSocketNotifier> Notifier;
    QMetaObject::Connection CommitData;
};

TSessionEndWatch::TSessionEndWatch(TFormWindowHost& Window) : FState(std::make_unique<TState>())
{
    if (SignalPipe != -1)
        throw std::logic_error("The end of the session is watched already");
    // O_NONBLOCK lets the draining loop end at an empty pipe and keeps the handler from blocking
    // on a full one.
    if (::pipe2(FState->Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot watch for the end of the session");
    SignalPipe = FState->Pipe[1];
    FState->Notifier = std::make_unique<QSocketNotifier>(FState->Pipe[0], QSocketNotifier::Read);
    const int ReadEnd = FState->Pipe[0];
    QObject::connect(FState->Notifier.get(), &QSocketNotifier::activated, [ReadEnd, &Window] {
        // Drained before the request, so three signals that arrived together make one request, not
        // three.
        char Bytes[64];
        while (::read(ReadEnd, Bytes, sizeof Bytes) > 0) {
        }
        RequestClose(Window);
    });
    FState->CommitData = QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest,
        [&Window](QSessionManager&) { RequestClose(Window); });
    struct sigaction Action = {};
    Action.sa_handler = SignalArrived;
    Action.sa_flags = SA_RESTART;
    sigemptyset(&Action.sa_mask);
    for (size_t I = 0; I < std::size(WatchedSignals); ++I)
        ::sigaction(WatchedSignals[I], &Action, &FState->Previous[I]);
}

TSessionEndWatch::~TSessionEndWatch()
{
    for (size_t I = 0; I < std::size(WatchedSignals); ++I)
        ::sigaction(WatchedSignals[I], &FState->Previous[I], nullptr);
    SignalPipe = -1;
    // This connection belongs to the application object and would otherwise go on calling the
    // lambda, with its reference to the window.
    QObject::disconnect(FState->CommitData);
    // The notifier must go before the descriptor that it watches is closed.
    FState->Notifier.reset();
    ::close(FState->Pipe[0]);
    ::close(FState->Pipe[1]);
}
