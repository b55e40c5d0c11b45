#pragma once

#include "classlib/core/Exceptions.h"

// An INI file that cannot be written, or an entry that cannot be written as
// one line of it. The message names the file where there is one.
class EIniFileException : public Exception {
    using Exception::Exception;
};
