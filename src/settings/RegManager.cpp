/*
 * Looks settings up by name and hands out one filer, made at first use and rebound at every
 * lookup, that asks this manager where its values are kept.
 */
#include "settings/RegManager.h"

#include "classlib/streaming/Properties.h"
#include "classlib/system/ErrorBox.h"

TRegManager::TRegManager(TComponent* AOwner) : TComponent(AOwner), FRegItems(std::make_unique<TRegItems>()) {}

TRegManager::~TRegManager()
{
    // The items go first, so that a bound item's destructor still finds a living filer to notify.
    FRegItems.reset();
    FFiler.reset();
}

void TRegManager::SetRegItems(const TRegItems* Value)
{
    // Setting the manager's own collection changes nothing, and the filer stays bound.
    if (Value == FRegItems.get())
        return;
    FRegItems->Assign(Value);
}

TRegFiler* TRegManager::GetFiler(const std::string& Name)
{
    TRegItem* Item = FRegItems->FindItem(Name);
    if (!Item)
        ShowErrorBox("[' " + Name + " '] is invalid.");
    // A failed lookup binds null too, so the filer cannot go on addressing the previous item.
    Filer().Bind(Item, {});
    return FFiler.get();
}

void TRegManager::InOneBatch(const std::function<void()>& Operation)
{
    Filer().InOneBatch(Operation);
}

TRegFiler& TRegManager::Filer()
{
    if (!FFiler)
        FFiler = CreateFiler();
    return *FFiler;
}

std::unique_ptr<TRegFiler> TRegManager::CreateFiler()
{
    return std::make_unique<TRegFiler>(this);
}

namespace {

const TEnumType RegTypeType({"rtReg", "rtIni"});

// Runs during static initialisation and calls ClassInfo, which uses RegTypeType, so that constant
// must stay defined above this line.
[[maybe_unused]] const bool Registered = RegisterStreamedClass(TRegManager::ClassInfo());

}

// RegType has no stored default, so a stored window always records it.
const TClassInfo& TRegManager::ClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TRegManager>(&ComponentClassInfo(), {
        Inherited("Tag"),
        StringProp("IniFileName", &TRegManager::IniFileName, &TRegManager::SetIniFileName),
        StringProp("RegDir", &TRegManager::RegDir, &TRegManager::SetRegDir),
        CollectionProp("RegItems", &TRegManager::RegItems, TRegItem::ClassInfo()),
        OrdinalProp("RegType", RegTypeType, &TRegManager::RegType, &TRegManager::SetRegType, NoDefault),
    });
    return Info;
}
