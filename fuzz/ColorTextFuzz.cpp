// Colour texts as the settings store reads them: every text either names a
// colour, converts by the integer rule, or raises the conversion error, and
// every colour survives its own text.
#include "classlib/core/Convert.h"
#include "classlib/core/Exceptions.h"
#include "classlib/graphics/Color.h"
#include "classlib/graphics/DesktopPalette.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // System colours resolve through a palette; the classic one has no theme.
    static const bool Installed = (InstallDesktopPalette(&ClassicPalette()), true);
    (void)Installed;
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TColor Named = 0;
    const bool IsIdent = IdentToColor(Text, Named);
    try {
        const TColor Color = StringToColor(Text);
        Check(IsIdent ? Color == Named : Color == static_cast<TColor>(StrToInt(Text)));
        Check(StringToColor(ColorToString(Color)) == Color);
    } catch (const EConvertError&) {
        Check(!IsIdent && !TryStrToInt(Text));
    }
    if (Size >= sizeof(TColor)) {
        TColor Value = 0;
        std::memcpy(&Value, Data, sizeof Value);
        Check(StringToColor(ColorToString(Value)) == Value);
        const TColor Rgb = ColorToRGB(Value);
        // Only 0x80000000 plus a known index is a system colour.
        const bool System = Value >= clSystemColor && Value <= clInfoBk;
        Check(System ? Rgb <= 0x00FFFFFF : Rgb == Value);
    }
    return 0;
}
