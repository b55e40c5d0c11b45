/*
 * Starts child programs with posix_spawnp and collects their wait status and output. TProcess and
 * RunAndRead both go through Spawn, which lays the extra variables over the inherited environment;
 * they differ in the file actions they hand it, files for the one and a pipe for the other.
 * TProcess keeps the child's pid and raw wait status, which WaitForExit fills in and the
 * destructor consults.
 */
#include "Process.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The environment of this process with Extra laid over it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& Extra)
{
    std::vector<std::string> Result;
    for (char** Entry = environ; *Entry; ++Entry) {
        const std::string Variable(*Entry);
        const std::string Name = Variable.substr(0, Variable.find('='));
        bool Replaced = false;
        // An inherited entry goes when Extra names it too, so HOME=/a with HOME=/b in Extra leaves
        // just HOME=/b.
        for (const std::string& E : Extra)
            Replaced = Replaced || E.substr(0, E.find('=')) == Name;
        if (!Replaced)
            Result.push_back(Variable);
    }
    Result.insert(Result.end(), Extra.begin(), Extra.end());
    return Result;
}

// The pointers borrow the strings' storage, so Strings must outlive them unchanged; the closing
// null ends the list as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& Strings)
{
    std::vector<char*> Result;
    for (std::string& S : Strings)
        Result.push_back(S.data());
    Result.push_back(nullptr);
    return Result;
}

pid_t Spawn(std::vector<std::string> Argv, const std::vector<std::string>& Env, posix_spawn_file_actions_t* Actions)
{
    std::vector<std::string> Environment = MergedEnvironment(Env);
    pid_t Pid = -1;
    // posix_spawnp returns its error number instead of setting errno. Both pointer lists are
    // temporaries that last until the call is done.
    const int Error = posix_spawnp(&Pid, Argv[0].c_str(), Actions, nullptr, Pointers(Argv).data(), Pointers(Environment).data());
    if (Error != 0)
        throw std::runtime_error("cannot start " + Argv[0] + ": " + std::strerror(Error));
    return Pid;
}

}

TProcess::TProcess(const std::vector<std::string>& Argv, const std::vector<std::string>& Env, const TOutputFiles& Output)
{
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    constexpr int Flags = O_WRONLY | O_CREAT | O_TRUNC;
    if (!Output.Out.empty())
        posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, Output.Out.c_str(), Flags, 0600);
    if (!Output.Err.empty())
        posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, Output.Err.c_str(), Flags, 0600);
    try {
        FPid = Spawn(Argv, Env, &Actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&Actions);
        throw;
    }
    posix_spawn_file_actions_destroy(&Actions);
}

TProcess::~TProcess()
{
    // Anything but -1 means the child has been reaped, and its pid may by now belong to another
    // process.
    if (FStatus != -1)
        return;
    ::kill(FPid, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(5))) {
        ::kill(FPid, SIGKILL);
        ::waitpid(FPid, &FStatus, 0);
    }
}

bool TProcess::WaitForExit(std::chrono::milliseconds Timeout)
{
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    // The status is stored as waitpid gives it, so callers decode it with WIFEXITED and
    // WEXITSTATUS. Polling comes before the deadline check, so a Timeout of 0 still looks once.
    while (FStatus == -1) {
        int Status = 0;
        if (::waitpid(FPid, &Status, WNOHANG) == FPid) {
            FStatus = Status;
            break;
        }
        if (std::chrono::steady_clock::now() > Deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string RunAndRead(const std::vector<std::string>& Argv, const std::vector<std::string>& Env)
{
    int Pipe[2];
    if (::pipe(Pipe) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    pid_t Pid = -1;
    try {
        Pid = Spawn(Argv, Env, &Actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&Actions);
        ::close(Pipe[0]);
        ::close(Pipe[1]);
        throw;
    }
    // The parent must drop its write end, or the read loop would never see end of file.
    posix_spawn_file_actions_destroy(&Actions);
    ::close(Pipe[1]);
    std::string Output;
    char Buffer[65536];
    // Reading comes before waiting: a child that fills the pipe would otherwise block and never
    // exit.
    for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Output.append(Buffer, static_cast<size_t>(N));
    ::close(Pipe[0]);
    int Status = 0;
    ::waitpid(Pid, &Status, 0);
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        throw std::runtime_error(Argv[0] + " failed");
    return Output;
}

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::istringstream In(Text);
    // "a\r\n\r\nb\n" gives "a", "" and "b": blank lines stay, and the final line end adds none.
    for (std::string Line; std::getline(In, Line);) {
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        Result.push_back(Line);
    }
    return Result;
}
