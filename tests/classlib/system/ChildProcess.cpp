/*
 * Runs a callable in a forked process and collects its raw wait status, so the wait macros are
 * needed to decode the exit code.
 */
#include "classlib/system/ChildProcess.h"

#include <cerrno>
#include <exception>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

int StartChild(const std::function<int()>& Body)
{
    const pid_t Pid = ::fork();
    if (Pid == 0) {
        int Result = 125;
        try {
            Result = Body();
        } catch (const std::exception&) {
            Result = 126;
        }
        // Leave at once: the test framework's state belongs to the parent.
        ::_exit(Result);
    }
    return Pid;
}

int WaitForChild(int Pid)
{
    int Status = 0;
    // A signal can end the wait early with EINTR while the child is still uncollected, so ask
    // again.
    while (::waitpid(Pid, &Status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return Status;
}

int RunInChild(const std::function<int()>& Body)
{
    return WaitForChild(StartChild(Body));
}

void DropPrivileges(const std::vector<gid_t>& Groups)
{
    if (::geteuid() != 0)
        return;
    constexpr uid_t Nobody = 65534;
    // The user goes last, since setuid gives up the right to change groups.
    if (::setgroups(Groups.size(), Groups.data()) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
        ::_exit(124);
}
