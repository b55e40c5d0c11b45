#pragma once

#include "classlib/core/Persistent.h"
#include "classlib/system/RegStore.h"
#include "classlib/system/RegistryException.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The per-user registry-style store (see OpenUserRegStore), reached through a
// current key, as the platform's registry accessor does it. Key paths use
// backslashes: one inside a path nests keys, one at the start makes the path
// start at the root instead of at the current key. Key and value names
// compare without regard to case.
class TRegistry : public TObject {
public:
    // Opens the store; the current key is the root.
    TRegistry();
    ~TRegistry() override;

    // Makes Key the current key. With CanCreate the keys of the path are
    // created when missing; without it, a missing key gives false and leaves
    // the current key as it was.
    bool OpenKey(const std::string& Key, bool CanCreate);
    // Makes the root the current key again.
    void CloseKey();

    // Of the current key's values:
    bool ValueExists(const std::string& Name);
    // The size of the value's data in bytes, or -1 when there is no such value.
    int GetDataSize(const std::string& Name);
    // Empty text for a missing value; raises for one that holds data of a
    // type other than text.
    std::string ReadString(const std::string& Name);
    void WriteString(const std::string& Name, const std::string& Value);
    // Nothing for a missing value; raises for one of a type other than binary.
    std::vector<std::byte> ReadBinaryData(const std::string& Name);
    void WriteBinaryData(const std::string& Name, const void* Buffer, size_t Size);
    // False when there was no such value.
    bool DeleteValue(const std::string& Name);

protected:
    // Puts the current key back when it goes out of scope.
    class TKeySaver {
    public:
        explicit TKeySaver(TRegistry& Registry) : FRegistry(Registry), FKey(Registry.FCurrentKey) {}
        ~TKeySaver() { FRegistry.FCurrentKey = FKey; }
        TKeySaver(const TKeySaver&) = delete;
        TKeySaver& operator=(const TKeySaver&) = delete;

    private:
        TRegistry& FRegistry;
        TRegStore::TKeyId FKey;
    };

    // The current key's text value, or nothing when there is no such value.
    std::optional<std::string> TryReadString(const std::string& Name);

private:
    using TKeyStep = std::function<std::optional<TRegStore::TKeyId>(TRegStore::TKeyId, std::string_view)>;

    // Follows Path from where it starts, one key name at a time.
    std::optional<TRegStore::TKeyId> WalkPath(std::string_view Path, const TKeyStep& Step) const;
    std::optional<TRegStore::TKeyId> FindKey(std::string_view Path);
    TRegStore::TKeyId CreateKey(std::string_view Path);
    [[noreturn]] void InvalidType(const std::string& Name) const;

    std::unique_ptr<TRegStore> FStore;
    TRegStore::TKeyId FCurrentKey = TRegStore::RootKey;
};
