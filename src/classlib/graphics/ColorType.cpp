/*
 * Adapts the colour identifier lookups to the signed integers of the streaming type, through one
 * shared instance built on the first call.
 */
#include "classlib/graphics/ColorType.h"

#include "classlib/graphics/Color.h"

const TOrdinalType& ColorType()
{
    static const TIdentIntType Type(
        [](int32_t Value, std::string& Ident) { return ColorToIdent(static_cast<TColor>(Value), Ident); },
        [](std::string_view Ident, int32_t& Value) {
            TColor Color = 0;
            const bool Found = IdentToColor(Ident, Color);
            Value = static_cast<int32_t>(Color);
            return Found;
        });
    return Type;
}
