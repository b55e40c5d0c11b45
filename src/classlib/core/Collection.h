#pragma once

#include "classlib/core/Persistent.h"

#include <functional>
#include <vector>

class TCollection;

// One entry of a collection. Creating an item with a collection adds it at the
// end; destroying it takes it out.
class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    void SetCollection(TCollection* Value);
    int Index() const;
    void SetIndex(int Value);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

// An owned, ordered list of items of one kind, made by the factory given at
// construction.
class TCollection : public TPersistent {
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;

    explicit TCollection(TItemFactory ItemFactory);
    ~TCollection() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside 0 to Count - 1.
    TCollectionItem* Items(int Index) const;
    // Copies Value into the item at Index through the item's Assign.
    void SetItems(int Index, const TCollectionItem* Value);

    TCollectionItem* Add();
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();

    // Replaces the items with copies of Source's items, when Source is a collection.
    void Assign(const TPersistent* Source) override;

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);

    TItemFactory FItemFactory;
    std::vector<TCollectionItem*> FItems;
};
