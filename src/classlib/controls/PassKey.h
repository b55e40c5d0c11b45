#pragma once

// A key that only TMaker can make. A public call that takes one may be
// made by TMaker alone: the key, not a friend declaration of the class
// that offers the call, says who is allowed.
template <class TMaker>
class TPassKey {
    friend TMaker;
    TPassKey() {}

public:
    TPassKey(const TPassKey&) = default;
};
