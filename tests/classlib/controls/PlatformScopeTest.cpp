#include "classlib/controls/Platform.h"

#include "classlib/controls/Desktop.h"
#include "classlib/controls/support/HeadlessDesktop.h"
#include "classlib/controls/support/ManualClock.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/ImageFiles.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/system/ErrorBox.h"
#include "classlib/system/Shell.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The stubs only need an address of their own: the tests compare which object sits in a slot and
// draw or read nothing through it.
struct TStubText : TTextEngine {
    std::shared_ptr<TFontResource> CreateFontResource(const TFont&, double) override { return nullptr; }
    int ScreenPixelsPerInch() const override { return 72; }
};

struct TStubImages : TImageFiles {
    bool Read(const std::string&, TImagePixels&) override { return false; }
    bool Write(const std::string&, int, int, const uint32_t*) override { return false; }
};

struct TStubPalette : TDesktopPalette {
    bool RoleColor(TDesktopRole, TColor&) const override { return false; }
};

// Which part each slot holds, as a program would see it; null where the
// slot is empty.
struct TInstalledParts {
    TTextEngine* Text;
    TImageFiles* Images;
    TDesktopPalette* Palette;
    TDesktop* Desktop;

    // Compares the four pointers, so two snapshots are equal only when the same objects are
    // installed.
    bool operator==(const TInstalledParts&) const = default;
};

// The accessors return a reference and throw std::logic_error when their slot is empty. Turning
// that into null lets empty slots be compared like filled ones.
template <class T>
T* Reached(T& (*Get)())
{
    try {
        return &Get();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

TInstalledParts Installed()
{
    return {Reached(TextEngine), Reached(ImageFiles), Reached(DesktopPalette), Reached(Desktop)};
}

// A whole platform of parts that record what reaches them.
class PlatformScope : public ::testing::Test {
protected:
    // Desk appears twice, as the desktop and as the error box, which is why ShowErrorBox ends up
    // in Desk.Errors.
    TPlatform Whole() { return {&Text, &Images, &Palette, &Desk, &Clock, &Desk}; }

    TStubText Text;
    TStubImages Images;
    TStubPalette Palette;
    // Has to be declared before Desk, which is built from it.
    TManualClock Clock;
    THeadlessDesktop Desk{Clock};
};

}

TEST_F(PlatformScope, EveryPartIsReachedWhileTheScopeLivesAndTheFormerOnesAfterwards)
{
    const TInstalledParts Before = Installed();
    {
        const TPlatformScope Scope(Whole());
        EXPECT_EQ(Installed(), (TInstalledParts{&Text, &Images, &Palette, &Desk}));
        Clock.Advance(1234);
        EXPECT_EQ(MonotonicMilliseconds(), 1234);
        ShowErrorBox("Disk full");
        EXPECT_EQ(Desk.Errors, std::vector<std::string>{"Disk full"});
        EXPECT_TRUE(ShellOpen("mailto:someone@example.org"));
        EXPECT_EQ(Desk.Opened, std::vector<std::string>{"mailto:someone@example.org"}) << "the desktop's shell";
    }
    EXPECT_EQ(Installed(), Before);
    // Outside the scope these slots are empty again, and each call must throw instead of reaching
    // a part whose scope has ended.
    EXPECT_THROW(MonotonicMilliseconds(), std::logic_error);
    EXPECT_THROW(ShowErrorBox("Lost"), std::logic_error);
    EXPECT_THROW(ShellOpen("https://example.org/"), std::logic_error);
}

// The exception unwinds the block, so the scope's destructor is what restores the parts.
TEST_F(PlatformScope, AnExceptionLeavingTheScopePutsEveryPartBack)
{
    const TInstalledParts Before = Installed();
    EXPECT_THROW(
        {
            const TPlatformScope Scope(Whole());
            throw std::runtime_error("handler failed");
        },
        std::runtime_error);
    EXPECT_EQ(Installed(), Before);
}

TEST_F(PlatformScope, APlatformMissingAPartIsRefusedByNameAndChangesNothing)
{
    // Each entry empties one slot of a full platform and gives the name that the error must use
    // for it.
    const std::vector<std::pair<void (*)(TPlatform&), std::string>> Cases = {
        {[](TPlatform& P) { P.TextEngine = nullptr; }, "text engine"},
        {[](TPlatform& P) { P.ImageFiles = nullptr; }, "image file codec"},
        {[](TPlatform& P) { P.Palette = nullptr; }, "desktop palette"},
        {[](TPlatform& P) { P.Desktop = nullptr; }, "desktop"},
        {[](TPlatform& P) { P.Clock = nullptr; }, "clock"},
        {[](TPlatform& P) { P.ErrorBox = nullptr; }, "error box"},
    };
    const TInstalledParts Before = Installed();
    for (const auto& [Remove, Named] : Cases) {
        TPlatform Platform = Whole();
        Remove(Platform);
        try {
            // A constructor that throws gets no destructor call, so nothing it had installed by
            // then would be put back later. The checks after the catch make sure that nothing was
            // left behind.
            const TPlatformScope Scope(Platform);
            ADD_FAILURE() << "a platform without its " << Named << " was installed";
        } catch (const std::logic_error& E) {
            EXPECT_EQ(std::string(E.what()), "The platform has no " + Named);
        }
        EXPECT_EQ(Installed(), Before) << Named;
        EXPECT_THROW(MonotonicMilliseconds(), std::logic_error) << Named;
        EXPECT_THROW(ShowErrorBox("Lost"), std::logic_error) << Named;
    }
}
