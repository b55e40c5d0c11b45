#pragma once

// A windowed program has no console of its own: after this call the help,
// the version and mistakes go to the console of the command prompt that
// started it, unless its standard output already goes somewhere.
void UseParentConsole();
