/*
 * Holds the installed image file codecs in one slot, read and replaced through these functions.
 */
#include "classlib/graphics/ImageFiles.h"

#include "classlib/core/PlatformSlot.h"

namespace {

TPlatformSlot<TImageFiles> Installed("image file codec");

}

TImageFiles& ImageFiles()
{
    return Installed.Get();
}

TImageFiles* InstallImageFiles(TImageFiles* Files)
{
    return Installed.Install(Files);
}
