#pragma once

#include "settings/RegItemHolder.h"
#include "classlib/core/Collection.h"

#include <string>
#include <vector>

class TClassInfo;

// One named setting: where its value lives (section and entry name) and the
// text used when the store has none.
class TRegItem : public TCollectionItem {
public:
    explicit TRegItem(TCollection* Collection);
    // Tells every holder that the item goes, however it goes: deleted on its
    // own, with its collection, or when the collection is cleared.
    ~TRegItem() override;
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    // The key callers look the item up by, compared without regard to case.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }

    // The INI section, or the registry subkey below the manager's RegDir.
    const std::string& Section() const { return FSection; }
    void SetSection(const std::string& Value) { FSection = Value; }

    // The entry name inside the section.
    const std::string& Ident() const { return FIdent; }
    void SetIdent(const std::string& Value) { FIdent = Value; }

    // The text read when the store has no entry; also the basis of the
    // Boolean default.
    const std::string& DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const std::string& Value) { FDefaultValue = Value; }

    // Copies another item's four texts; any other source raises EConvertError.
    void Assign(const TPersistent* Source) override;

    // A filer bound to the item holds it until it binds another, and is told
    // if the item goes first.
    void AddHolder(TRegItemHolder& Holder);
    void RemoveHolder(TRegItemHolder& Holder);

private:
    std::string FName;
    std::string FSection;
    std::string FIdent;
    std::string FDefaultValue;
    // Not owned.
    std::vector<TRegItemHolder*> FHolders;
};
