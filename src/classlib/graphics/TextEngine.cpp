#include "classlib/graphics/TextEngine.h"

#include "classlib/core/PlatformSlot.h"

#include <atomic>

namespace {

TPlatformSlot<TTextEngine> Installed("text engine");

std::atomic<uint64_t> LastFontId{0};

}

TFontResource::TFontResource() : FId(++LastFontId) {}

TTextEngine& TextEngine()
{
    return Installed.Get();
}

TTextEngine* InstallTextEngine(TTextEngine* Engine)
{
    return Installed.Install(Engine);
}
