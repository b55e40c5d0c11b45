/*
 * Builds the cache key; colour is left out, so fonts differing only in colour share an entry.
 */
#include "classlib/graphics/RecentFonts.h"

#include "classlib/graphics/Font.h"

TRecentFonts::TKey TRecentFonts::KeyOf(const TFont& Font, double PixelRatio)
{
    return {Font.Name(), Font.Height(), Font.Weight(), Font.Style().Bits(), static_cast<int>(Font.Pitch()), Font.Charset(), PixelRatio};
}
