#pragma once

#include "classlib/core/Exceptions.h"

// A failure of the registry-style store: a key that cannot be created, a value
// that cannot be set or has the wrong type, a store that cannot be opened or
// is damaged.
class ERegistryException : public Exception {
    using Exception::Exception;
};
