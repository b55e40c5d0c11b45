/*
 * Keeps a tree of components, in which an owner deletes what it owns, and beside it a web of
 * two-way watch links between components. InsertComponent and RemoveComponent report through
 * NotifyOwned, which tells the owner and the siblings. Destruction tells the watchers first, then
 * deletes the owned components, then leaves the owner. Every watch link is held on both sides, so
 * both ends must change together.
 */
#include "classlib/core/Component.h"

#include "classlib/core/Exceptions.h"
#include "classlib/core/TextUtils.h"

#include <algorithm>

namespace {

bool IsIdentStart(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool IsIdentChar(char C)
{
    return IsIdentStart(C) || (C >= '0' && C <= '9');
}

void Erase(std::vector<TComponent*>& List, TComponent* Item)
{
    List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

}

bool IsValidIdent(std::string_view Name)
{
    return !Name.empty() && IsIdentStart(Name.front()) && std::all_of(Name.begin(), Name.end(), IsIdentChar);
}

TComponent::TComponent(TComponent* AOwner)
{
    // Runs before any derived constructor, so the owner's Notification sees an unnamed component
    // with just its base part built.
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    FDestroying = true;
    // Tell every watcher first, while this object is still whole enough to be
    // compared by address; a watcher may remove itself from the list meanwhile.
    while (!FFreeNotifies.empty()) {
        TComponent* Watcher = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // The watcher's link back goes before the call, so its list no longer points at this
        // object when it is told.
        Erase(Watcher->FFreeNotifies, this);
        Watcher->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount())
        RaiseListIndexError(Index);
    return FComponents[static_cast<size_t>(Index)];
}

TComponent* TComponent::FindComponent(std::string_view AName) const
{
    // Unnamed components hold an empty name, so an empty search must not match one of them.
    if (AName.empty())
        return nullptr;
    for (TComponent* Child : FComponents)
        if (SameText(Child->FName, AName))
            return Child;
    return nullptr;
}

void TComponent::SetName(const std::string& NewName)
{
    if (FName == NewName)
        return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("\"" + NewName + "\" is not a valid component name");
    if (!NewName.empty() && FOwner) {
        TComponent* Other = FOwner->FindComponent(NewName);
        // A change of case alone finds this component itself, which is allowed.
        if (Other && Other != this)
            throw EComponentError("A component named " + NewName + " already exists");
    }
    FName = NewName;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    NotifyOwned(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (AComponent->FOwner != this)
        return;
    // Sent while the component is still in the list and still has its owner, so handlers can look
    // it up.
    NotifyOwned(AComponent, TOperation::opRemove);
    Erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
}

void TComponent::NotifyOwned(TComponent* AComponent, TOperation Operation)
{
    // The owner and its other components learn of the change, as they may hold
    // references to the component; an owner that is being destroyed is past caring.
    if (FDestroying)
        return;
    Notification(AComponent, Operation);
    // A handler may insert or remove components, which would invalidate iterators into
    // FComponents, so the loop walks a copy.
    const std::vector<TComponent*> Siblings = FComponents;
    for (TComponent* Sibling : Siblings)
        if (Sibling != AComponent)
            Sibling->Notification(AComponent, Operation);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* Last = FComponents.back();
        FComponents.pop_back();
        // With no owner set, the child's destructor does not call back into RemoveComponent on
        // this object.
        Last->FOwner = nullptr;
        delete Last;
    }
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) == AComponent->FFreeNotifies.end())
        AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent)
        return;
    // Cuts the link on both sides, so neither hears of the other's destruction through it.
    Erase(FFreeNotifies, AComponent);
    Erase(AComponent->FFreeNotifies, this);
}

void TComponent::Notification(TComponent*, TOperation) {}
