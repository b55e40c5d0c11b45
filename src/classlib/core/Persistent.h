#pragma once

#include <functional>
#include <string>
#include <typeinfo>

// The class name of a type without its namespace, such as "TCuteButton".
std::string ClassNameOf(const std::type_info& Type);

// The root of the class library's objects.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The class name without its namespace, such as "TCuteButton".
    std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// An object whose state can be copied into another by Assign.
class TPersistent : public TObject {
public:
    // Copies Source into this object. The base asks Source to copy itself here
    // (AssignTo), and raises EConvertError naming both classes when neither
    // side knows the other; a null Source raises the same error.
    virtual void Assign(const TPersistent* Source);

protected:
    // Copies this object into Dest; the base raises the assignment error.
    virtual void AssignTo(TPersistent* Dest) const;

private:
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};
