/*
 * Holds the installed text engine in one slot, read and replaced through these functions.
 */
#include "classlib/graphics/TextEngine.h"

#include "classlib/core/PlatformSlot.h"

namespace {

TPlatformSlot<TTextEngine> Installed("text engine");

}

TTextEngine& TextEngine()
{
    return Installed.Get();
}

TTextEngine* InstallTextEngine(TTextEngine* Engine)
{
    return Installed.Install(Engine);
}
