#pragma once

#include "classlib/core/Component.h"

// A reference to a component that becomes null when the component is
// destroyed, through the component's free notification. For the trackers
// (capture, hover, focus, queued input) and any handler that must re-check
// an object after calling out.
template <class T>
class TComponentRef {
public:
    TComponentRef() = default;
    explicit TComponentRef(T* Target) { Set(Target); }
    TComponentRef(const TComponentRef& Other) { Set(Other.Get()); }
    TComponentRef& operator=(const TComponentRef& Other)
    {
        Set(Other.Get());
        return *this;
    }
    TComponentRef& operator=(T* Target)
    {
        Set(Target);
        return *this;
    }

    T* Get() const { return FTarget; }
    explicit operator bool() const { return FTarget != nullptr; }
    T* operator->() const { return FTarget; }

    void Set(T* Target)
    {
        if (Target == FTarget)
            return;
        if (FTarget)
            FWatcher.RemoveFreeNotification(FTarget);
        FTarget = Target;
        if (FTarget)
            FWatcher.FreeNotification(FTarget);
    }

private:
    class TWatcher : public TComponent {
    public:
        explicit TWatcher(TComponentRef* Ref) : TComponent(nullptr), FRef(Ref) {}

    protected:
        void Notification(TComponent* AComponent, TOperation Operation) override
        {
            if (Operation == TOperation::opRemove && AComponent == FRef->FTarget)
                FRef->FTarget = nullptr;
        }

    private:
        TComponentRef* FRef;
    };

    T* FTarget = nullptr;
    TWatcher FWatcher{this};
};
