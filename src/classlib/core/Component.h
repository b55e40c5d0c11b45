#pragma once

#include "classlib/core/Persistent.h"

#include <string>
#include <string_view>
#include <vector>

enum class TOperation { opInsert, opRemove };

// A component belongs to an owner, which frees it, and can ask to be told when
// another component is destroyed so that it can drop its reference in time.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or that
    // another component of the same owner already has (compared without case).
    virtual void SetName(const std::string& NewName);

    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const;
    // The owned component with this name, compared without case, or null.
    TComponent* FindComponent(std::string_view AName) const;

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, the last one first.
    void DestroyComponents();

    // AComponent's Notification(this, opRemove) runs when this component is
    // destroyed. Both sides are told, so the link never dangles.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    bool Destroying() const { return FDestroying; }

protected:
    // Told when a component this one owns is inserted or removed, and when a
    // component it asked to watch is destroyed.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
    void NotifyOwned(TComponent* AComponent, TOperation Operation);

    TComponent* FOwner = nullptr;
    std::string FName;
    int FTag = 0;
    bool FDestroying = false;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
};

// True when Name can be a component name: a letter or underscore, then
// letters, digits or underscores.
bool IsValidIdent(std::string_view Name);
