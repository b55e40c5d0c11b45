/*
 * Attaches the process to its parent's console and reopens stdout and stderr there, unless
 * standard output already has a handle.
 */
#include "app/windows/ParentConsole.h"

#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

void UseParentConsole()
{
    const HANDLE Out = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((Out && Out != INVALID_HANDLE_VALUE) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}
