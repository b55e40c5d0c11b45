/*
 * Makes a collection whose factory creates TRegItem objects, which is what lets GetItem cast
 * without a check, and finds items by a linear search on their names.
 */
#include "settings/RegItems.h"

#include "classlib/core/TextUtils.h"

TRegItems::TRegItems() : TCollection([](TCollection* Owner) { return new TRegItem(Owner); }) {}

TRegItem* TRegItems::GetItem(int Index) const
{
    return static_cast<TRegItem*>(Items(Index));
}

void TRegItems::SetItem(int Index, const TRegItem* Value)
{
    SetItems(Index, Value);
}

TRegItem* TRegItems::FindItem(const std::string& Name) const
{
    for (int Index = 0; Index < Count(); ++Index) {
        TRegItem* Item = GetItem(Index);
        if (SameText(Item->Name(), Name))
            return Item;
    }
    return nullptr;
}
