#pragma once

#include "classlib/system/RegStore.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One connection to the registry-style store: an SQLite database holding a
// tree of keys below one root, each key with named values of a type. Key and
// value names compare as SameText does, every letter regardless of case. A
// writer that finds the store busy waits for the other process instead of
// failing. Every failure, a damaged or unreadable file included, raises
// ERegistryException naming the file.
class TRegDatabase : public TRegStore {
public:
    // Opens the store, creating it and its folder when missing, private to
    // the user. Refuses a database that holds anything but a store of this
    // program, without changing it.
    explicit TRegDatabase(const std::string& FileName);
    ~TRegDatabase() override;

    TRegDatabase(const TRegDatabase&) = delete;
    TRegDatabase& operator=(const TRegDatabase&) = delete;

    // The file name.
    const std::string& Name() const override { return FFileName; }

    std::optional<TKeyId> FindKey(TKeyId Parent, std::string_view Name) override;
    TKeyId CreateKey(TKeyId Parent, std::string_view Name) override;

    std::optional<TRegValue> ReadValue(TKeyId Key, std::string_view Name) override;
    void WriteValue(TKeyId Key, std::string_view Name, const TRegValue& Value) override;
    bool DeleteValue(TKeyId Key, std::string_view Name) override;

    // One transaction: committed when Work returns, rolled back when it raises.
    void Write(const std::function<void()>& Work) override;

private:
    class TStatement;
    // Every statement the store runs, by its place in the SQL texts.
    enum class TQuery : uint8_t { qHasTables, qStoredVersion, qFindKey, qCreateKey, qReadValue, qWriteValue, qDeleteValue, qCount };
    struct TFinalize {
        void operator()(sqlite3_stmt* Statement) const;
    };

    void Execute(const char* Sql);
    void PrepareSchema();
    int64_t StoredVersion();
    bool HasTables();
    [[noreturn]] void Fail(const std::string& What) const;

    std::string FFileName;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> FDatabase;
    // Prepared at first use and kept for the connection's life, as preparing
    // costs more than running them; declared after the connection, so that
    // they are finalised before it closes.
    std::array<std::unique_ptr<sqlite3_stmt, TFinalize>, static_cast<size_t>(TQuery::qCount)> FStatements;
};
