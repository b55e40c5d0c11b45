#include "settings/RegItem.h"

#include "settings/RegFiler.h"

TRegItem::TRegItem(TCollection* Collection) : TCollectionItem(Collection) {}

TRegItem::~TRegItem()
{
    while (!FFilers.empty())
        FFilers.back()->Bind(nullptr);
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
    FDefaultValue = Other->FDefaultValue;
}
