#pragma once

#include "classlib/system/RegStore.h"

#include <map>
#include <string>
#include <vector>

// The registry below HKEY_CURRENT_USER as a TRegStore: text values are REG_SZ,
// binary ones REG_BINARY. A key id stands for a key's path; every call opens
// the key by it and closes it again, so no handle is held between calls and a
// key deleted meanwhile reads as missing.
class TWindowsRegStore : public TRegStore {
public:
    TWindowsRegStore();

    const std::string& Name() const override { return FName; }

    std::optional<TKeyId> FindKey(TKeyId Parent, std::string_view Name) override;
    TKeyId CreateKey(TKeyId Parent, std::string_view Name) override;

    std::optional<TRegValue> ReadValue(TKeyId Key, std::string_view Name) override;
    void WriteValue(TKeyId Key, std::string_view Name, const TRegValue& Value) override;
    bool DeleteValue(TKeyId Key, std::string_view Name) override;

    // The registry has no transactions here: each value is written whole.
    void Write(const std::function<void()>& Work) override;

private:
    std::wstring ChildPath(TKeyId Parent, std::string_view Name) const;
    // The id of Path, the same for every spelling of it.
    TKeyId IdOf(const std::wstring& Path);
    [[noreturn]] void Fail(const std::string& What, long Error) const;

    std::string FName = "HKEY_CURRENT_USER";
    std::vector<std::wstring> FPaths{std::wstring()};
    std::map<std::wstring, TKeyId> FIds{{std::wstring(), RootKey}};
};
