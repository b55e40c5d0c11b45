// Linked into a test program, this gives it Qt's text and image files on the
// off-screen platform, a 96 pixels-per-inch screen and the classic system
// colours, for the whole run: text measures and draws as in the program,
// while no pixel depends on the machine's screen or desktop theme. Windows,
// timers and the event loop stay the harness's.
#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/ImageFiles.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/linux/QtPlatform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Qt's fonts on a screen of a fixed resolution.
class TFixedResolutionText : public TTextEngine {
public:
    explicit TFixedResolutionText(TTextEngine& Engine) : FEngine(Engine) {}
    std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font, double PixelRatio) override
    {
        return FEngine.CreateFontResource(Font, PixelRatio);
    }
    int ScreenPixelsPerInch() const override { return 96; }

private:
    TTextEngine& FEngine;
};

// The parts, installed while they live.
struct TInstalledParts {
    TQtPlatform Platform;
    TFixedResolutionText Text{Platform.TextEngine()};
    const TInstalled<TTextEngine> InstalledText{InstallTextEngine, &Text, "text engine"};
    const TInstalled<TImageFiles> InstalledImages{InstallImageFiles, &Platform.ImageFiles(), "image file codec"};
    const TInstalled<TDesktopPalette> InstalledPalette{InstallDesktopPalette, &ClassicPalette(), "desktop palette"};
};

class TQtTestPlatform : public ::testing::Environment {
public:
    void SetUp() override { FParts = std::make_unique<TInstalledParts>(); }
    void TearDown() override { FParts.reset(); }

private:
    std::unique_ptr<TInstalledParts> FParts;
};

// GoogleTest owns and runs the environment; registering it from a static
// initialiser is how a linked-in object adds one.
[[maybe_unused]] ::testing::Environment* const Registered = ::testing::AddGlobalTestEnvironment(new TQtTestPlatform);

}
