#pragma once

#include "settings/RegItem.h"
#include "classlib/core/Collection.h"

#include <string>

// The settings items of a manager, in order.
class TRegItems : public TCollection {
public:
    TRegItems();

    // Raise EListError for an index outside 0 to Count - 1.
    virtual TRegItem* GetItem(int Index) const;
    // Copies Value into the item at Index through the item's Assign.
    virtual void SetItem(int Index, const TRegItem* Value);

    // The first item, from position 0 upward, whose Name equals Name without
    // regard to case (blanks count; an empty name finds an item with an empty
    // Name), or null.
    virtual TRegItem* FindItem(const std::string& Name) const;
};
