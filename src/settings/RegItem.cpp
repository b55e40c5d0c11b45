/*
 * Holds a setting's four texts and the list of holders bound to it, which the destructor notifies
 * so that none is left pointing at a dead item.
 */
#include "settings/RegItem.h"

#include "classlib/streaming/Properties.h"

#include <utility>

TRegItem::TRegItem(TCollection* Collection) : TCollectionItem(Collection) {}

TRegItem::~TRegItem()
{
    // The list is emptied before the first call, so a holder that calls RemoveHolder from
    // ItemDestroyed cannot disturb this loop.
    for (TRegItemHolder* Holder : std::exchange(FHolders, {}))
        Holder->ItemDestroyed();
}

void TRegItem::AddHolder(TRegItemHolder& Holder)
{
    FHolders.push_back(&Holder);
}

void TRegItem::RemoveHolder(TRegItemHolder& Holder)
{
    std::erase(FHolders, &Holder);
}

void TRegItem::Assign(const TPersistent* Source)
{
    const auto* Other = dynamic_cast<const TRegItem*>(Source);
    if (!Other) {
        TCollectionItem::Assign(Source);
        return;
    }
    FName = Other->FName;
    FSection = Other->FSection;
    FIdent = Other->FIdent;
    // FHolders is not copied: holders stay with the item they were added to.
    FDefaultValue = Other->FDefaultValue;
}

const TClassInfo& TRegItem::ClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TRegItem>(nullptr, {
        StringProp("Name", &TRegItem::Name, &TRegItem::SetName),
        StringProp("Section", &TRegItem::Section, &TRegItem::SetSection),
        StringProp("Ident", &TRegItem::Ident, &TRegItem::SetIdent),
        StringProp("DefaultValue", &TRegItem::DefaultValue, &TRegItem::SetDefaultValue),
    });
    return Info;
}
