#pragma once

#include <cstdint>
#include <string>

enum class TRegType : uint8_t { rtReg, rtIni };

// Where a filer keeps its values: the kind of store and, for each kind, its
// place. A filer asks at every storage access, so that a change made after
// the filer was made takes effect at its next access.
class TRegStoreLocation {
public:
    virtual ~TRegStoreLocation() = default;

    virtual TRegType RegType() const = 0;
    // The INI file's full path (rtIni); empty when none is set.
    virtual const std::string& IniFileName() const = 0;
    // The key path below HKEY_CURRENT_USER (rtReg); empty when none is set.
    virtual const std::string& RegDir() const = 0;
};
