#pragma once

// Installs Qt's text engine and the classic system colours, once for the
// benchmark program, so that painting measures the program's real text on
// fixed colours. A scene derives from it, so that the platform is there
// before the scene's fonts and forms are made.
struct TBenchPlatform {
    TBenchPlatform();
};
