#include "support/BenchPlatform.h"

#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/linux/QtPlatform.h"

TBenchPlatform::TBenchPlatform()
{
    // Lives as long as the program, like the platform of the real one.
    static TQtPlatform& Platform = *new TQtPlatform;
    InstallTextEngine(&Platform.TextEngine());
    InstallDesktopPalette(&ClassicPalette());
}
