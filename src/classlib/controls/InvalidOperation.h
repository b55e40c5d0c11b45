#pragma once

#include "classlib/core/Exceptions.h"

// An operation the control's state does not allow, such as focusing a hidden
// control.
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
