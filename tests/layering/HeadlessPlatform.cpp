// Linked into a test program, this gives it the headless text engine and the
// classic system colours for the whole run, and image files that refuse to
// be read or written: nothing headless may depend on a platform's codecs.
#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/ImageFiles.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/graphics/support/HeadlessTextEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

class THeadlessImageFiles : public TImageFiles {
public:
    bool Read(const std::string&, TImagePixels&) override { throw std::logic_error("A headless run reads no image files"); }
    bool Write(const std::string&, int, int, const uint32_t*) override
    {
        throw std::logic_error("A headless run writes no image files");
    }
};

// The parts, installed while they live.
struct TInstalledParts {
    THeadlessTextEngine Text;
    THeadlessImageFiles Images;
    const TInstalled<TTextEngine> InstalledText{InstallTextEngine, &Text, "text engine"};
    const TInstalled<TImageFiles> InstalledImages{InstallImageFiles, &Images, "image file codec"};
    const TInstalled<TDesktopPalette> InstalledPalette{InstallDesktopPalette, &ClassicPalette(), "desktop palette"};
};

class THeadlessPlatform : public ::testing::Environment {
public:
    void SetUp() override { FParts = std::make_unique<TInstalledParts>(); }
    void TearDown() override { FParts.reset(); }

private:
    std::unique_ptr<TInstalledParts> FParts;
};

// GoogleTest owns and runs the environment; registering it from a static
// initialiser is how a linked-in object adds one.
[[maybe_unused]] ::testing::Environment* const Registered = ::testing::AddGlobalTestEnvironment(new THeadlessPlatform);

}
