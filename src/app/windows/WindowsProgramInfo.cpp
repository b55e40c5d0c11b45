/*
 * Sets the text that names the tools behind the Windows program.
 */
#include "app/ProgramInfo.h"

const char* const ProgramInfo::Tools = "C++ and Win32";
