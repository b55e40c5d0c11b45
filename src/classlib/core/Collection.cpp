/*
 * Keeps an ordered list of items in which item and collection point at each other. An item enters
 * the list in its constructor and leaves it in its destructor, so Add only calls the factory, and
 * Delete and Clear only delete. The collection frees the items it still holds when it goes.
 */
#include "classlib/core/Collection.h"

#include "classlib/core/Exceptions.h"

#include <algorithm>
#include <utility>

TCollectionItem::TCollectionItem(TCollection* Collection)
{
    SetCollection(Collection);
}

TCollectionItem::~TCollectionItem()
{
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (FCollection == Value)
        return;
    // RemoveItem and InsertItem also set FCollection, so a null Value leaves the item detached.
    if (FCollection)
        FCollection->RemoveItem(this);
    if (Value)
        Value->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (!FCollection)
        return -1;
    const auto& Items = FCollection->FItems;
    return static_cast<int>(std::find(Items.begin(), Items.end(), this) - Items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    const int Current = Index();
    // An item without a collection has index -1 and stops here, before FCollection is used.
    if (Current < 0 || Current == Value)
        return;
    auto& Items = FCollection->FItems;
    if (Value < 0 || Value >= static_cast<int>(Items.size()))
        RaiseListIndexError(Value);
    // Value is the final position: moving A to 2 in {A, B, C, D} leaves {B, C, D}, then gives {B,
    // C, A, D}.
    Items.erase(Items.begin() + Current);
    Items.insert(Items.begin() + Value, this);
}

TCollection::TCollection(TItemFactory ItemFactory) : FItemFactory(std::move(ItemFactory)) {}

TCollection::~TCollection()
{
    Clear();
}

TCollectionItem* TCollection::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TCollection::SetItems(int Index, const TCollectionItem* Value)
{
    Items(Index)->Assign(Value);
}

TCollectionItem* TCollection::Add()
{
    // The factory must pass this collection to the item's constructor, or the item is not listed.
    return FItemFactory(this);
}

TCollectionItem* TCollection::Insert(int Index)
{
    // Count itself is allowed and appends. The check comes before Add, so a bad index adds
    // nothing.
    if (Index < 0 || Index > Count())
        RaiseListIndexError(Index);
    TCollectionItem* Item = Add();
    Item->SetIndex(Index);
    return Item;
}

void TCollection::Delete(int Index)
{
    delete Items(Index);
}

void TCollection::Clear()
{
    // Each delete shortens FItems through the item's destructor, which is what ends the loop.
    while (!FItems.empty())
        delete FItems.back();
}

void TCollection::Assign(const TPersistent* Source)
{
    const auto* Other = dynamic_cast<const TCollection*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    // Clearing first would destroy the very items to be copied.
    if (Other == this)
        return;
    Clear();
    for (const TCollectionItem* Item : Other->FItems)
        Add()->Assign(Item);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
}

void TCollection::RemoveItem(TCollectionItem* Item)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
    Item->FCollection = nullptr;
}
