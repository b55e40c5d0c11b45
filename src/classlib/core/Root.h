#pragma once

#include <stdexcept>
#include <string>

template <class T>
class TRootInstalled;

// Where the program keeps one of its program-wide objects (the application,
// the screen, ...). It is empty until a TRootInstalled puts one there, and is
// read as a plain pointer, since painting and input reach it all the time.
template <class T>
class TRoot {
public:
    explicit constexpr TRoot(const char* What) : FWhat(What) {}
    TRoot(const TRoot&) = delete;
    TRoot& operator=(const TRoot&) = delete;

    // The installed object, or null.
    operator T*() const { return FInstalled; }
    // Reaching into an empty root is a mistake of the program's set-up and
    // raises, naming what is missing, rather than following a null pointer.
    T* operator->() const
    {
        if (!FInstalled)
            throw std::logic_error(std::string("No ") + FWhat + " is installed");
        return FInstalled;
    }

private:
    friend class TRootInstalled<T>;

    const char* FWhat;
    T* FInstalled = nullptr;
};

// Installs Value in Root for the object's lifetime, then empties the root
// again. There is one of each at a time: a second while one is installed is
// a mistake of the program and is refused here, leaving the first in place.
template <class T>
class TRootInstalled {
public:
    TRootInstalled(TRoot<T>& Root, T& Value) : FRoot(Root)
    {
        if (Root.FInstalled)
            throw std::logic_error(std::string("A second ") + Root.FWhat + " cannot be installed while one is");
        Root.FInstalled = &Value;
    }
    ~TRootInstalled() { FRoot.FInstalled = nullptr; }
    TRootInstalled(const TRootInstalled&) = delete;
    TRootInstalled& operator=(const TRootInstalled&) = delete;

private:
    TRoot<T>& FRoot;
};
