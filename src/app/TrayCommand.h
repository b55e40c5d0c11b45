#pragma once

#include "app/CdDrive.h"

#include <cstdio>

// A tray command given on the command line, run without a window.
enum class TTrayCommand { None, Eject, Close, Toggle, Status };

// Runs Command on Drive and returns the exit status: 0 when the tray moved as
// asked or its state was read, 1 when not (the drive has said why). The state
// goes to Out as one word: open, closed, disc or no-drive.
int RunTrayCommand(TTrayCommand Command, TCdDrive& Drive, std::FILE* Out = stdout);
