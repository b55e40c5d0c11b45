#include "settings/RegItem.h"

TRegItem::TRegItem(TCollection* Collection) : TCollectionItem(Collection) {}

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
    FDefaultValue = Other->FDefaultValue;
}
