/*
 * Chooses the registry store's file, an override first and the configuration folder otherwise, and
 * opens the store there.
 */
#include "classlib/system/linux/RegistryLocation.h"

#include "classlib/system/ConfigFolder.h"
#include "classlib/system/linux/RegDatabase.h"

#include <utility>

namespace {

std::string Override;

}

std::string RegistryFileName()
{
    if (!Override.empty())
        return Override;
    const std::string Config = ConfigFolder();
    return Config.empty() ? "" : Config + "/trayvo/registry.sqlite3";
}

// Nested overrides must end in reverse order, since each puts back the name it found.
TRegistryFileOverride::TRegistryFileOverride(const std::string& FileName) : FPrevious(std::exchange(Override, FileName)) {}

TRegistryFileOverride::~TRegistryFileOverride()
{
    Override = std::move(FPrevious);
}

std::unique_ptr<TRegStore> OpenUserRegStore()
{
    return std::make_unique<TRegDatabase>(RegistryFileName());
}
