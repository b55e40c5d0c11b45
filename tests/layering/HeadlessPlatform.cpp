// Linked into a test program, this gives it the headless text engine and the
// classic system colours for the whole run, and no image files.
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/graphics/support/HeadlessTextEngine.h"

#include <gtest/gtest.h>

namespace {

class THeadlessPlatform : public ::testing::Environment {
public:
    void SetUp() override
    {
        InstallTextEngine(&FText);
        InstallDesktopPalette(&ClassicPalette());
    }

    void TearDown() override
    {
        InstallDesktopPalette(nullptr);
        InstallTextEngine(nullptr);
    }

private:
    THeadlessTextEngine FText;
};

// GoogleTest owns and runs the environment; registering it from a static
// initialiser is how a linked-in object adds one.
[[maybe_unused]] ::testing::Environment* const Registered = ::testing::AddGlobalTestEnvironment(new THeadlessPlatform);

}
