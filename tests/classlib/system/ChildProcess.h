#pragma once

#include <functional>
#include <sys/types.h>
#include <vector>

// Runs Body in a forked child, which exits with Body's result, and returns the
// child's wait status. Used where a test needs a second process, a process
// that dies, or one without the privileges of the user running the tests.
int RunInChild(const std::function<int()>& Body);

// Starts Body in a forked child and returns its process id; WaitForChild
// collects its wait status.
int StartChild(const std::function<int()>& Body);
int WaitForChild(int Pid);

// Gives up root's power to write anywhere, so that file permissions apply as
// they do to users: the process becomes nobody, a member of Groups only.
// Does nothing when not running as root.
void DropPrivileges(const std::vector<gid_t>& Groups = {});
