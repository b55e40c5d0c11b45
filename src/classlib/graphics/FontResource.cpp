/*
 * Numbers font resources from an atomic counter, starting at 1.
 */
#include "classlib/graphics/FontResource.h"

#include <atomic>

namespace {

std::atomic<uint64_t> LastFontId{0};

}

TFontResource::TFontResource() : FId(++LastFontId) {}
