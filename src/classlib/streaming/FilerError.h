#pragma once

#include "classlib/core/Exceptions.h"

// A component stream that cannot be written or read: a class without
// published properties, a damaged or hostile image.
class EFilerError : public EStreamError {
    using EStreamError::EStreamError;
};

class EReadError : public EFilerError {
    using EFilerError::EFilerError;
};

class EWriteError : public EFilerError {
    using EFilerError::EFilerError;
};
