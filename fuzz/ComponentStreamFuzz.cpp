// Arbitrary bytes as a control image from the settings store: the reader
// either makes components, or fails and leaves nothing behind. What it made
// writes an image that reads back. (Not always to the same bytes: a text
// that is empty is not written, so an empty font name read from outside
// comes back as the default name.)
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Panel.h"
#include "classlib/core/Stream.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/support/HeadlessTextEngine.h"
#include "classlib/streaming/Reader.h"
#include "classlib/streaming/Writer.h"
#include "controls/bevelbutton/CuteButton.h"
#include "controls/shinebutton/ShineSpeedButton.h"
#include "settings/RegManager.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

// Naming each class makes sure that the code registering it is linked in.
[[maybe_unused]] const TClassInfo* const Streamed[] = {
    &TPanel::ClassInfo(), &TLabel::ClassInfo(), &TImage::ClassInfo(), &TCuteButton::ClassInfo(),
    &TShineSpeedButton::ClassInfo(), &TRegManager::ClassInfo(),
};

// The components made, read from Image into Owner inside Parent; empty when
// the image is refused.
std::vector<TComponent*> ReadImage(const std::vector<uint8_t>& Image, TComponent& Owner, TPanel& Parent)
{
    const int Before = Owner.ComponentCount();
    try {
        TReader Reader(Image, &Owner, &Parent);
        Reader.ReadImage();
        std::vector<TComponent*> Made = Reader.Components();
        Reader.Commit();
        return Made;
    } catch (const std::exception&) {
        Check(Owner.ComponentCount() == Before);
        return {};
    }
}

std::vector<uint8_t> WriteImage(const std::vector<TComponent*>& Components, const TComponent& Owner, const TPanel& Host)
{
    TMemoryStream Stream;
    TWriter Writer(Stream, &Owner);
    for (TComponent* Component : Components) {
        // Child controls are written inside the control above them.
        if (auto* Control = dynamic_cast<TControl*>(Component); Control && Control->Parent() != &Host)
            continue;
        Writer.WriteSignature();
        Writer.WriteComponent(*Component);
    }
    Writer.WriteListEnd();
    return Stream.Bytes();
}

void FreeAll(const std::vector<TComponent*>& Components)
{
    for (auto It = Components.rbegin(); It != Components.rend(); ++It)
        delete *It;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // Controls take their fonts' resolution from a text engine and their
    // colours from a palette; nothing is drawn.
    static THeadlessTextEngine Text;
    static const bool Installed = (InstallTextEngine(&Text), InstallDesktopPalette(&ClassicPalette()), true);
    (void)Installed;
    TComponent Owner(nullptr);
    TPanel Host(nullptr);
    const std::vector<TComponent*> Made = ReadImage(std::vector<uint8_t>(Data, Data + Size), Owner, Host);
    if (Made.empty())
        return 0;
    const std::vector<uint8_t> Image = WriteImage(Made, Owner, Host);
    FreeAll(Made);
    const std::vector<TComponent*> Again = ReadImage(Image, Owner, Host);
    Check(!Again.empty());
    FreeAll(Again);
    return 0;
}
