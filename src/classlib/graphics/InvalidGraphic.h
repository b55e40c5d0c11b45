#pragma once

#include "classlib/core/Exceptions.h"

// An image that cannot be read, written or addressed.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
