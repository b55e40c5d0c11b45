#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// Files that take a child's standard output and error; empty: the test's own.
struct TOutputFiles {
    std::string Out;
    std::string Err;
};

// A child program started for an end-to-end test, ended when the object goes.
class TProcess {
public:
    // Starts Argv with the test's environment plus Env ("NAME=value" each).
    TProcess(const std::vector<std::string>& Argv, const std::vector<std::string>& Env = {}, const TOutputFiles& Output = {});
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    // Waits up to Timeout for the program to end; true when it has.
    bool WaitForExit(std::chrono::milliseconds Timeout);
    int ExitStatus() const { return FStatus; }
    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
    int FStatus = -1;
};

// Runs Argv to its end and returns what it printed on standard output.
// Raises std::runtime_error when it cannot start or fails.
std::string RunAndRead(const std::vector<std::string>& Argv, const std::vector<std::string>& Env = {});

// The lines of Text without their line ends, whichever the writer used.
std::vector<std::string> Lines(const std::string& Text);
