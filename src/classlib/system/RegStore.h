#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The kinds of registry value, numbered as they are stored.
enum class TRegDataType : uint8_t { rdUnknown = 0, rdString = 1, rdBinary = 3 };

struct TRegValue {
    TRegDataType Type = TRegDataType::rdUnknown;
    std::string Data;
};

// A per-user tree of keys below one root, each key with named values of a
// type; key and value names compare without regard to case. Every failure
// raises ERegistryException naming the store.
class TRegStore {
public:
    using TKeyId = int64_t;
    static constexpr TKeyId RootKey = 0;

    virtual ~TRegStore() = default;

    // What the store is, for messages: its file, or the registry hive.
    virtual const std::string& Name() const = 0;

    virtual std::optional<TKeyId> FindKey(TKeyId Parent, std::string_view Name) = 0;
    // Finds the key or creates it.
    virtual TKeyId CreateKey(TKeyId Parent, std::string_view Name) = 0;

    virtual std::optional<TRegValue> ReadValue(TKeyId Key, std::string_view Name) = 0;
    virtual void WriteValue(TKeyId Key, std::string_view Name, const TRegValue& Value) = 0;
    // False when there was no such value.
    virtual bool DeleteValue(TKeyId Key, std::string_view Name) = 0;

    // Runs Work as one write, all or nothing where the store can promise it.
    virtual void Write(const std::function<void()>& Work) = 0;
};

// Opens this platform's per-user store: on Windows the registry below
// HKEY_CURRENT_USER, elsewhere the SQLite store at RegistryFileName().
std::unique_ptr<TRegStore> OpenUserRegStore();
