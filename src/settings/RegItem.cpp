#include "settings/RegItem.h"

#include "settings/RegFiler.h"

#include "classlib/streaming/Properties.h"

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
