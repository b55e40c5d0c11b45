#pragma once

#include "settings/RegFiler.h"
#include "settings/RegItems.h"
#include "settings/RegStoreLocation.h"
#include "classlib/core/Component.h"

#include <functional>
#include <memory>
#include <string>

class TClassInfo;

// Persists a handful of named values between runs, in an INI file (rtIni, at
// IniFileName) or in the registry-style store (rtReg, below RegDir). Callers
// look an item up by name and act on the returned filer at once:
//
//     Manager->GetFiler("Form1Left")->ReadInteger();
//
// The manager has one filer, rebound at every lookup, so a filer kept from an
// earlier lookup addresses the latest item. Not reentrant. The manager is
// the store location of its filer, which asks it where to go at every
// access.
class TRegManager : public TComponent, public TRegStoreLocation {
public:
    explicit TRegManager(TComponent* AOwner);
    ~TRegManager() override;
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    const std::string& IniFileName() const override { return FIniFileName; }
    void SetIniFileName(const std::string& Value) { FIniFileName = Value; }

    const std::string& RegDir() const override { return FRegDir; }
    void SetRegDir(const std::string& Value) { FRegDir = Value; }

    TRegItems* RegItems() const { return FRegItems.get(); }
    // Replaces the items with copies of Value's: the manager keeps owning its
    // one collection, and the caller keeps Value. The filer comes unbound,
    // since its item is gone. A null Value raises EConvertError, as any
    // Assign does.
    void SetRegItems(const TRegItems* Value);

    TRegType RegType() const override { return FRegType; }
    void SetRegType(TRegType Value) { FRegType = Value; }

    // Binds the filer to the first item whose name matches without regard to
    // case and returns it. For an unknown name the error box tells the user,
    // and the filer returned is unbound. The filer belongs to the manager.
    TRegFiler* GetFiler(const std::string& Name);

    // Runs Operation, which looks items up and reads and writes them through
    // this manager, as one batch of the filer (TRegFiler::InOneBatch): an
    // INI file takes all of its writes in one replacement.
    void InOneBatch(const std::function<void()>& Operation);

protected:
    // Makes the manager's one filer, on this manager as its store location;
    // a descendant manager returns a descendant filer here to change how
    // values are kept.
    virtual std::unique_ptr<TRegFiler> CreateFiler();

private:
    // Made at the first use rather than in the constructor, where a
    // descendant's CreateFiler cannot be reached yet.
    TRegFiler& Filer();

    std::string FIniFileName;
    std::string FRegDir;
    std::unique_ptr<TRegItems> FRegItems;
    TRegType FRegType = TRegType::rtReg;
    std::unique_ptr<TRegFiler> FFiler;
};
