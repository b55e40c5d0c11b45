#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

// The kinds of registry value, numbered as they are stored.
enum class TRegDataType : uint8_t { rdUnknown = 0, rdString = 1, rdBinary = 3 };

struct TRegValue {
    TRegDataType Type = TRegDataType::rdUnknown;
    std::string Data;
};

// One connection to the registry-style store: an SQLite database holding a
// tree of keys below one root, each key with named values of a type. Key and
// value names compare without regard to case (ASCII letters). A writer that
// finds the store busy waits for the other process instead of failing. Every
// failure, a damaged or unreadable file included, raises ERegistryException
// naming the file.
class TRegDatabase {
public:
    using TKeyId = int64_t;
    static constexpr TKeyId RootKey = 0;

    // Opens the store, creating it and its folder when missing, private to
    // the user. Refuses a database that holds anything but a store of this
    // program, without changing it.
    explicit TRegDatabase(const std::string& FileName);
    ~TRegDatabase();

    TRegDatabase(const TRegDatabase&) = delete;
    TRegDatabase& operator=(const TRegDatabase&) = delete;

    const std::string& FileName() const { return FFileName; }

    std::optional<TKeyId> FindKey(TKeyId Parent, std::string_view Name);
    // Finds the key or creates it.
    TKeyId CreateKey(TKeyId Parent, std::string_view Name);

    std::optional<TRegValue> ReadValue(TKeyId Key, std::string_view Name);
    size_t ValueCount(TKeyId Key);
    void WriteValue(TKeyId Key, std::string_view Name, const TRegValue& Value);
    // False when there was no such value.
    bool DeleteValue(TKeyId Key, std::string_view Name);

    // Runs Work as one write transaction: committed when it returns, rolled
    // back when it raises.
    void Write(const std::function<void()>& Work);

private:
    class TStatement;

    void Execute(const char* Sql);
    void PrepareSchema();
    int64_t StoredVersion() const;
    bool HasTables() const;
    [[noreturn]] void Fail(const std::string& What) const;

    std::string FFileName;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> FDatabase;
};
