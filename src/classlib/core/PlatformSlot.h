#pragma once

#include <stdexcept>
#include <string>

// Where a layer keeps the one implementation of a platform interface that
// the program installed. There is no default: using a slot that is empty is
// a mistake of the program's set-up and raises at once, naming what is
// missing, rather than quietly picking a platform.
template <class T>
class TPlatformSlot {
public:
    explicit constexpr TPlatformSlot(const char* What) : FWhat(What) {}

    T& Get() const
    {
        if (!FInstalled)
            throw std::logic_error(std::string("No ") + FWhat + " is installed");
        return *FInstalled;
    }

    // Installs Value (null: none) and returns the one it replaces.
    T* Install(T* Value)
    {
        T* Previous = FInstalled;
        FInstalled = Value;
        return Previous;
    }

private:
    const char* FWhat;
    T* FInstalled = nullptr;
};

// Installs one implementation into its slot, through the slot's install
// function, for the object's lifetime, and then puts back the one it
// replaced. A missing implementation raises here, naming it, not at its
// first use far from the set-up.
template <class T>
class TInstalled {
public:
    using TInstall = T* (*)(T*);

    TInstalled(TInstall Install, T* Value, const char* What) : FInstall(Install), FPrevious(Install(Required(Value, What)))
    {
    }
    ~TInstalled() { FInstall(FPrevious); }
    TInstalled(const TInstalled&) = delete;
    TInstalled& operator=(const TInstalled&) = delete;

private:
    static T* Required(T* Value, const char* What)
    {
        if (!Value)
            throw std::logic_error(std::string("The platform has no ") + What);
        return Value;
    }

    TInstall FInstall;
    T* FPrevious;
};
