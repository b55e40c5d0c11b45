#pragma once

#include <cstdio>

// Ends a run that wrote to Out (the help, the version, the tray's state):
// text that could not be written (a full disk, a closed pipe or standard
// output) is a failure like any other, so it is said in one line on Err and
// the run ends with 1. Otherwise the run ends with ExitCode.
int FinishOutput(std::FILE* Out, std::FILE* Err, int ExitCode);
