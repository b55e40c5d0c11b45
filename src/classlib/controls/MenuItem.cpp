/*
 * Keeps the tree of menu entries: Insert and Remove update an item's parent pointer together with
 * the parent's list, and destroying an item destroys everything below it.
 */
#include "classlib/controls/MenuItem.h"

#include "classlib/controls/ControlTypes.h"
#include "classlib/core/Exceptions.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    while (!FItems.empty()) {
        TMenuItem* Last = FItems.back();
        // Detached first, so the child's destructor finds no parent and does not reach back into
        // this list.
        Remove(Last);
        delete Last;
    }
    if (FParent)
        FParent->Remove(this);
}

TMenuItem* TMenuItem::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item)
{
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    // Index may equal Count, which appends; Add relies on that.
    if (Index < 0 || Index > Count())
        RaiseListIndexError(Index);
    if (Item->FParent)
        Item->FParent->Remove(Item);
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item)
{
    if (Item->FParent != this)
        return;
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
    Item->FParent = nullptr;
}

void TMenuItem::Click()
{
    FireEvent(OnClick, this);
}
