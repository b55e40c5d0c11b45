#include "classlib/system/linux/RegDatabase.h"

#include "classlib/core/TextUtils.h"
#include "classlib/system/ConfigFolder.h"
#include "classlib/system/RegistryException.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// How long a call waits for another process's write before it gives up.
constexpr int BusyTimeoutMs = 10000;
constexpr int SchemaVersion = 1;

// Keys form a tree by Parent; the root is key 0 and has no row. A value's
// Type is a TRegDataType number; its Data is the bytes, as a blob for every type.
// The columns' NOCASE, SQLite's own, folds ASCII letters alone, which keeps
// the file readable by any SQLite; names are matched by the Names collation,
// which this connection defines.
constexpr const char* Schema = R"(
    CREATE TABLE RegKeys (
        Id INTEGER PRIMARY KEY,
        Parent INTEGER NOT NULL,
        Name TEXT NOT NULL COLLATE NOCASE,
        UNIQUE (Parent, Name));
    CREATE TABLE RegValues (
        KeyId INTEGER NOT NULL,
        Name TEXT NOT NULL COLLATE NOCASE,
        Type INTEGER NOT NULL,
        Data BLOB NOT NULL,
        PRIMARY KEY (KeyId, Name)) WITHOUT ROWID;
)";

// Creates the folders on the way to FileName that are missing, and the file
// itself, private to the user: the settings are no one else's business, and
// SQLite gives its journal files the permissions of the database. What cannot
// be made shows as the store's own failure to open.
void MakeStoreFile(const std::string& FileName)
{
    const size_t Slash = FileName.rfind('/');
    if (Slash != std::string::npos && Slash > 0)
        MakePrivateFolders(FileName.substr(0, Slash));
    const int Handle = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (Handle >= 0)
        ::close(Handle);
}

// Names match as SameText matches them: every letter regardless of case.
int CompareNames(void*, int SizeA, const void* A, int SizeB, const void* B)
{
    return CompareText({static_cast<const char*>(A), static_cast<size_t>(SizeA)},
                       {static_cast<const char*>(B), static_cast<size_t>(SizeB)});
}

TRegDataType TypeFromStored(int64_t Stored)
{
    switch (Stored) {
    case static_cast<int>(TRegDataType::rdString):
        return TRegDataType::rdString;
    case static_cast<int>(TRegDataType::rdBinary):
        return TRegDataType::rdBinary;
    default:
        return TRegDataType::rdUnknown;
    }
}

// The SQL text of each query, in TQuery's order.
constexpr const char* QueryTexts[] = {
    "SELECT 1 FROM sqlite_schema LIMIT 1",
    "PRAGMA user_version",
    "SELECT Id FROM RegKeys WHERE Parent = ?1 AND Name = ?2 COLLATE Names ORDER BY Id LIMIT 1",
    "INSERT INTO RegKeys (Parent, Name) SELECT ?1, ?2"
    " WHERE NOT EXISTS (SELECT 1 FROM RegKeys WHERE Parent = ?1 AND Name = ?2 COLLATE Names)"
    " ON CONFLICT DO NOTHING",
    "SELECT Type, Data FROM RegValues WHERE KeyId = ?1 AND Name = ?2 COLLATE Names ORDER BY Name LIMIT 1",
    // One statement, so that no other writer comes between the lookup of the
    // name as stored and the write; the stored spelling stays.
    "INSERT INTO RegValues (KeyId, Name, Type, Data)"
    " SELECT ?1, COALESCE((SELECT Name FROM RegValues WHERE KeyId = ?1 AND Name = ?2 COLLATE Names"
    " ORDER BY Name LIMIT 1), ?2), ?3, ?4 WHERE true"
    " ON CONFLICT (KeyId, Name) DO UPDATE SET Type = excluded.Type, Data = excluded.Data",
    "DELETE FROM RegValues WHERE KeyId = ?1 AND Name = ?2 COLLATE Names",
};

}

void TRegDatabase::TFinalize::operator()(sqlite3_stmt* Statement) const
{
    sqlite3_finalize(Statement);
}

// One run of the query's prepared statement with bound parameters. It is
// reset and its parameters cleared on every path: a statement left running
// would keep a read lock that deadlocks against another process's write.
class TRegDatabase::TStatement {
public:
    TStatement(TRegDatabase& Owner, TQuery Query) : FOwner(Owner)
    {
        static_assert(std::size(QueryTexts) == static_cast<size_t>(TQuery::qCount));
        auto& Prepared = Owner.FStatements[static_cast<size_t>(Query)];
        if (!Prepared) {
            sqlite3_stmt* Statement = nullptr;
            if (sqlite3_prepare_v3(Owner.FDatabase.get(), QueryTexts[static_cast<size_t>(Query)], -1,
                    SQLITE_PREPARE_PERSISTENT, &Statement, nullptr)
                != SQLITE_OK) {
                sqlite3_finalize(Statement);
                Owner.Fail("cannot be read");
            }
            Prepared.reset(Statement);
        }
        FStatement = Prepared.get();
    }
    ~TStatement()
    {
        sqlite3_reset(FStatement);
        sqlite3_clear_bindings(FStatement);
    }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    TStatement& Bind(int Index, int64_t Value)
    {
        Check(sqlite3_bind_int64(FStatement, Index, Value));
        return *this;
    }
    TStatement& Bind(int Index, std::string_view Text)
    {
        Check(sqlite3_bind_text(FStatement, Index, NotNull(Text), static_cast<int>(Text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    TStatement& BindBlob(int Index, std::string_view Bytes)
    {
        // A null pointer would bind NULL rather than an empty blob.
        Check(sqlite3_bind_blob(FStatement, Index, NotNull(Bytes), static_cast<int>(Bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }

    // True while a row is ready; raises on failure.
    bool Step()
    {
        const int Result = sqlite3_step(FStatement);
        if (Result != SQLITE_ROW && Result != SQLITE_DONE)
            FOwner.Fail("cannot be read or written");
        return Result == SQLITE_ROW;
    }

    int64_t Integer(int Column) const { return sqlite3_column_int64(FStatement, Column); }
    std::string Bytes(int Column) const
    {
        const auto* Data = static_cast<const char*>(sqlite3_column_blob(FStatement, Column));
        return Data ? std::string(Data, static_cast<size_t>(sqlite3_column_bytes(FStatement, Column))) : std::string();
    }

private:
    static const char* NotNull(std::string_view Text) { return Text.data() ? Text.data() : ""; }
    void Check(int Result) const
    {
        if (Result != SQLITE_OK)
            FOwner.Fail("cannot be read or written");
    }

    const TRegDatabase& FOwner;
    sqlite3_stmt* FStatement;
};

TRegDatabase::TRegDatabase(const std::string& FileName) : FFileName(FileName), FDatabase(nullptr, &sqlite3_close)
{
    if (FFileName.empty())
        throw ERegistryException("The registry store has no place: neither XDG_CONFIG_HOME nor a home folder is set.");
    MakeStoreFile(FFileName);
    sqlite3* Database = nullptr;
    const int Result = sqlite3_open_v2(FFileName.c_str(), &Database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    FDatabase.reset(Database);
    if (Result != SQLITE_OK)
        Fail("cannot be opened");
    sqlite3_extended_result_codes(Database, 1);
    sqlite3_busy_timeout(Database, BusyTimeoutMs);
    // The file is outside input: a damaged or planted schema may not run code or
    // break the file further.
    sqlite3_db_config(Database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(Database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    if (sqlite3_create_collation(Database, "Names", SQLITE_UTF8, nullptr, CompareNames) != SQLITE_OK)
        Fail("cannot be opened");
    PrepareSchema();
}

TRegDatabase::~TRegDatabase() = default;

void TRegDatabase::PrepareSchema()
{
    int64_t Found = StoredVersion();
    if (Found < SchemaVersion)
        // Looked at again inside the transaction, since another process may
        // have made the schema meanwhile. A database that holds anything
        // already is someone else's and stays as it is.
        Write([&] {
            Found = StoredVersion();
            if (Found != 0 || HasTables())
                return;
            Execute(Schema);
            Execute(("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
            Found = SchemaVersion;
        });
    if (Found > SchemaVersion)
        throw ERegistryException("The registry store \"" + FFileName + "\" was written by a newer version of this program.");
    if (Found < SchemaVersion)
        throw ERegistryException("The registry store \"" + FFileName + "\" is a database of another kind.");
}

bool TRegDatabase::HasTables()
{
    TStatement Tables(*this, TQuery::qHasTables);
    return Tables.Step();
}

int64_t TRegDatabase::StoredVersion()
{
    TStatement Version(*this, TQuery::qStoredVersion);
    return Version.Step() ? Version.Integer(0) : 0;
}

// A store written before names matched by Names may hold two that match
// now: a lookup takes the earliest key, or the value first by NOCASE.
std::optional<TRegDatabase::TKeyId> TRegDatabase::FindKey(TKeyId Parent, std::string_view Name)
{
    TStatement Find(*this, TQuery::qFindKey);
    Find.Bind(1, Parent).Bind(2, Name);
    if (!Find.Step())
        return std::nullopt;
    return Find.Integer(0);
}

TRegDatabase::TKeyId TRegDatabase::CreateKey(TKeyId Parent, std::string_view Name)
{
    TStatement Insert(*this, TQuery::qCreateKey);
    Insert.Bind(1, Parent).Bind(2, Name).Step();
    if (const auto Key = FindKey(Parent, Name))
        return *Key;
    Fail("cannot create a key");
}

std::optional<TRegValue> TRegDatabase::ReadValue(TKeyId Key, std::string_view Name)
{
    TStatement Read(*this, TQuery::qReadValue);
    Read.Bind(1, Key).Bind(2, Name);
    if (!Read.Step())
        return std::nullopt;
    return TRegValue{TypeFromStored(Read.Integer(0)), Read.Bytes(1)};
}

void TRegDatabase::WriteValue(TKeyId Key, std::string_view Name, const TRegValue& Value)
{
    TStatement Upsert(*this, TQuery::qWriteValue);
    Upsert.Bind(1, Key).Bind(2, Name).Bind(3, static_cast<int64_t>(Value.Type)).BindBlob(4, Value.Data).Step();
}

bool TRegDatabase::DeleteValue(TKeyId Key, std::string_view Name)
{
    TStatement Delete(*this, TQuery::qDeleteValue);
    Delete.Bind(1, Key).Bind(2, Name).Step();
    return sqlite3_changes(FDatabase.get()) > 0;
}

void TRegDatabase::Write(const std::function<void()>& Work)
{
    // IMMEDIATE takes the write lock at once, so that the busy wait applies
    // here and a read never has to be upgraded into a write.
    Execute("BEGIN IMMEDIATE");
    try {
        Work();
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(FDatabase.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void TRegDatabase::Execute(const char* Sql)
{
    if (sqlite3_exec(FDatabase.get(), Sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("cannot be read or written");
}

void TRegDatabase::Fail(const std::string& What) const
{
    throw ERegistryException(
        "The registry store \"" + FFileName + "\" " + What + ": " + sqlite3_errmsg(FDatabase.get()) + ".");
}
