#pragma once

#include <stdexcept>
#include <string>

// The errors the class library raises. Components never raise on their own
// account; these come from the platform underneath (a file that cannot be
// written, a text that does not convert, an index out of range) and reach the
// caller, and unhandled, the application's default error report.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
    std::string Message() const { return what(); }
};

// A value that cannot be converted or assigned, such as a text that is no integer.
class EConvertError : public Exception {
    using Exception::Exception;
};

// A position outside a list or collection.
class EListError : public Exception {
    using Exception::Exception;
};

// A component operation that breaks the ownership rules, such as a duplicate name.
class EComponentError : public Exception {
    using Exception::Exception;
};

// A read or write past what a stream holds.
class EStreamError : public Exception {
    using Exception::Exception;
};

[[noreturn]] void RaiseListIndexError(int Index);
