#include "platform/StoreTransactionLog.h"

#include "engine/DamagedFile.h"
#include "engine/Log.h"
#include "engine/SqliteOpen.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace fe::platform {
namespace {

// Kept under its own name in the meta table, so that a settings database (which has a
// meta table too) is never mistaken for a transaction log.
constexpr const char* kVersionName = "store_log_version";
constexpr int kSchemaVersion = 1;
constexpr int kIdAttempts = 8;

constexpr const char* kColumns = "id, product_id, product_type, state, price, currency, created, updated, reason";

// The log must survive the same faults as the stored settings: these codes mean the file
// itself is unusable, while a busy or read-only device is not a reason to move it aside.
std::optional<TransactionState> StateOfName(const std::string& name) {
    for (auto state : {TransactionState::Pending, TransactionState::Approved, TransactionState::Confirmed,
                       TransactionState::Declined, TransactionState::Failed}) {
        if (name == TransactionStateName(state)) {
            return state;
        }
    }
    return std::nullopt;
}

std::optional<ProductType> TypeOfCode(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    switch (sqlite3_column_int(statement, column)) {
        case static_cast<int>(ProductType::Consumable):
            return ProductType::Consumable;
        case static_cast<int>(ProductType::NonConsumable):
            return ProductType::NonConsumable;
        case static_cast<int>(ProductType::Subscription):
            return ProductType::Subscription;
        default:
            return std::nullopt;
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Every bound string outlives the statement's step, which finishes before it changes.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// One prepared statement, finalised however the function leaves.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (db != nullptr) {
            _code = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr);
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return _statement != nullptr && _code == SQLITE_OK; }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _code = SQLITE_ERROR;
};

}  // namespace

StoreTransactionLog::StoreTransactionLog(const std::string& path, engine::Log& log)
    : _log(log), _path(path), _random(std::random_device{}()) {
    _persistent = engine::DamagedFile::OpenOrRecover(
        path, [this](const std::string& p) { return OpenDatabase(p); }, [this] { return _openErrorIsDamage; },
        _openError, _log, {"Store transactions", "log", "purchases are recorded in memory only for this run", "purchases cannot be recorded"});
}

StoreTransactionLog::~StoreTransactionLog() { Close(); }

bool StoreTransactionLog::OpenDatabase(const std::string& path) {
    _openError.clear();
    _openErrorIsDamage = false;
    const auto fail = [this](int code, std::string message) {
        _openError = std::move(message);
        _openErrorIsDamage = engine::SqliteOpen::IsDamage(code);
        Close();
        return false;
    };

    std::string openMessage;
    if (const int openCode = engine::SqliteOpen::Open(path, &_db, openMessage); openCode != SQLITE_OK) {
        return fail(openCode, openMessage);
    }

    // Look before writing anything, so that a file of another kind is moved aside untouched.
    int tableCount = 0;
    {
        Statement tables(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
        if (!tables.Ok() || sqlite3_step(tables.Get()) != SQLITE_ROW) {
            return fail(sqlite3_extended_errcode(_db), ErrorMessage());
        }
        tableCount = sqlite3_column_int(tables.Get(), 0);
    }
    if (tableCount > 0) {
        Statement version(_db, "SELECT value FROM meta WHERE name = ?1");
        if (!version.Ok()) {
            const int code = sqlite3_extended_errcode(_db);
            return fail(code, code == SQLITE_ERROR ? "it is not a store transaction log" : ErrorMessage());
        }
        const std::string name = kVersionName;
        BindText(version.Get(), 1, name);
        const int step = sqlite3_step(version.Get());
        if (step == SQLITE_DONE) {
            return fail(SQLITE_FORMAT, "it is not a store transaction log");
        }
        if (step != SQLITE_ROW) {
            return fail(sqlite3_extended_errcode(_db), ErrorMessage());
        }
        const int stored = sqlite3_column_int(version.Get(), 0);
        if (stored != kSchemaVersion) {
            return fail(SQLITE_FORMAT,
                        fmt::format("it has layout version {}, this build reads {}", stored, kSchemaVersion));
        }
        const std::string shape = fmt::format("SELECT {} FROM transactions LIMIT 0", kColumns);
        Statement probe(_db, shape.c_str());
        if (!probe.Ok()) {
            return fail(sqlite3_extended_errcode(_db), ErrorMessage());
        }
    }

    // A purchase is money: FULL syncs each state change, and purchases are rare enough
    // that the cost does not matter.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL")) {
        return fail(sqlite3_extended_errcode(_db), ErrorMessage());
    }
    if (tableCount == 0 && !Exec("BEGIN IMMEDIATE;"
                                 "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                                 "CREATE TABLE IF NOT EXISTS transactions("
                                 " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                                 " id TEXT NOT NULL UNIQUE,"
                                 " product_id TEXT NOT NULL,"
                                 " product_type INTEGER NOT NULL,"
                                 " state TEXT NOT NULL,"
                                 " price REAL NOT NULL,"
                                 " currency TEXT NOT NULL,"
                                 " created TEXT NOT NULL,"
                                 " updated TEXT NOT NULL,"
                                 " reason TEXT NOT NULL DEFAULT '');"
                                 "INSERT OR IGNORE INTO meta(name, value) VALUES('store_log_version', 1);"
                                 "COMMIT")) {
        return fail(sqlite3_extended_errcode(_db), ErrorMessage());
    }
    return true;
}

void StoreTransactionLog::Close() {
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}


bool StoreTransactionLog::Exec(const char* sql) {
    return _db != nullptr && sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string StoreTransactionLog::ErrorMessage() const { return _db != nullptr ? sqlite3_errmsg(_db) : "no database"; }

std::string StoreTransactionLog::NewId() {
    // Random rather than counted: a log that was moved aside and started afresh must never
    // hand out an id the game has already granted.
    return fmt::format("SBX-{:016X}", _random());
}

std::optional<StoreTransaction> StoreTransactionLog::Begin(const std::string& productId, ProductType type, double price,
                                                           const std::string& currencyCode, engine::DateTime now) {
    if (_db == nullptr) {
        _log.Write(fmt::format("Store transactions at {}: a purchase of '{}' cannot be recorded: no database is open.",
                               _path, productId));
        return std::nullopt;
    }
    StoreTransaction t;
    t.ProductId = productId;
    t.Type = type;
    t.State = TransactionState::Pending;
    t.Price = price;
    t.CurrencyCode = currencyCode;
    t.Created = now;
    t.Updated = now;
    const std::string stamp = now.ToIso8601();
    const std::string state = TransactionStateName(t.State);
    const std::string sql =
        fmt::format("INSERT INTO transactions({}) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, '')", kColumns);
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        t.Id = NewId();
        Statement insert(_db, sql.c_str());
        if (!insert.Ok()) {
            break;
        }
        BindText(insert.Get(), 1, t.Id);
        BindText(insert.Get(), 2, t.ProductId);
        sqlite3_bind_int(insert.Get(), 3, static_cast<int>(type));
        BindText(insert.Get(), 4, state);
        sqlite3_bind_double(insert.Get(), 5, price);
        BindText(insert.Get(), 6, t.CurrencyCode);
        BindText(insert.Get(), 7, stamp);
        BindText(insert.Get(), 8, stamp);
        const int code = sqlite3_step(insert.Get());
        if (code == SQLITE_DONE) {
            return t;
        }
        if (sqlite3_extended_errcode(_db) != SQLITE_CONSTRAINT_UNIQUE) {
            break;
        }
    }
    _log.Write(fmt::format("Store transactions at {}: a purchase of '{}' cannot be recorded: {}.", _path, productId,
                           ErrorMessage()));
    return std::nullopt;
}

bool StoreTransactionLog::Transition(const std::string& id, TransactionState from, TransactionState to,
                                     engine::DateTime now, const std::string& reason) {
    Statement update(_db, "UPDATE transactions SET state = ?1, updated = ?2, reason = ?3 WHERE id = ?4 AND state = ?5");
    if (!update.Ok()) {
        _log.Write(fmt::format("Store transactions at {}: transaction {} cannot be moved to {}: {}.", _path, id,
                               TransactionStateName(to), ErrorMessage()));
        return false;
    }
    const std::string toName = TransactionStateName(to);
    const std::string fromName = TransactionStateName(from);
    const std::string stamp = now.ToIso8601();
    BindText(update.Get(), 1, toName);
    BindText(update.Get(), 2, stamp);
    BindText(update.Get(), 3, reason);
    BindText(update.Get(), 4, id);
    BindText(update.Get(), 5, fromName);
    if (sqlite3_step(update.Get()) != SQLITE_DONE) {
        _log.Write(fmt::format("Store transactions at {}: transaction {} cannot be moved to {}: {}.", _path, id, toName,
                               ErrorMessage()));
        return false;
    }
    return sqlite3_changes(_db) == 1;
}

std::optional<StoreTransaction> StoreTransactionLog::Find(const std::string& id) const {
    const std::string sql = fmt::format("SELECT {} FROM transactions WHERE id = ?1", kColumns);
    auto found = Query(sql.c_str(), &id);
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

std::vector<StoreTransaction> StoreTransactionLog::InState(TransactionState state) const {
    const std::string name = TransactionStateName(state);
    const std::string sql = fmt::format("SELECT {} FROM transactions WHERE state = ?1 ORDER BY seq", kColumns);
    return Query(sql.c_str(), &name);
}

std::vector<StoreTransaction> StoreTransactionLog::All() const {
    const std::string sql = fmt::format("SELECT {} FROM transactions ORDER BY seq", kColumns);
    return Query(sql.c_str(), nullptr);
}

std::vector<StoreTransaction> StoreTransactionLog::Query(const char* sql, const std::string* bound) const {
    std::vector<StoreTransaction> rows;
    Statement select(_db, sql);
    if (!select.Ok()) {
        _log.Write(fmt::format("Store transactions at {} cannot be read: {}.", _path, ErrorMessage()));
        return rows;
    }
    if (bound != nullptr) {
        BindText(select.Get(), 1, *bound);
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.Get())) == SQLITE_ROW) {
        if (auto row = ReadRow(select.Get())) {
            rows.push_back(std::move(*row));
        }
    }
    if (code != SQLITE_DONE) {
        _log.Write(fmt::format("Store transactions at {} cannot be read to the end: {}.", _path, ErrorMessage()));
    }
    return rows;
}

std::optional<StoreTransaction> StoreTransactionLog::ReadRow(sqlite3_stmt* statement) const {
    StoreTransaction t;
    t.Id = ColumnText(statement, 0);
    t.ProductId = ColumnText(statement, 1);
    std::string fault;
    const auto type = TypeOfCode(statement, 2);
    const std::string stateText = ColumnText(statement, 3);
    const auto state = StateOfName(stateText);
    const int priceType = sqlite3_column_type(statement, 4);
    const auto created = engine::DateTime::ParseIso8601(ColumnText(statement, 6));
    const auto updated = engine::DateTime::ParseIso8601(ColumnText(statement, 7));
    if (t.Id.empty() || t.ProductId.empty()) {
        fault = "it has no id or no product";
    } else if (!type) {
        fault = fmt::format("its product type \"{}\" is unknown", ColumnText(statement, 2));
    } else if (!state) {
        fault = fmt::format("its state \"{}\" is unknown", stateText);
    } else if (priceType != SQLITE_FLOAT && priceType != SQLITE_INTEGER) {
        fault = fmt::format("its price \"{}\" is not a number", ColumnText(statement, 4));
    } else if (!created || !updated) {
        fault = "its time stamps cannot be read";
    }
    if (!fault.empty()) {
        // The row stays on disk as it is, so a person can still see what was bought.
        if (_reportedRows.insert(t.Id).second) {
            _log.Write(fmt::format("Store transaction \"{}\" at {} is ignored: {}.", t.Id, _path, fault));
        }
        return std::nullopt;
    }
    t.Type = *type;
    t.State = *state;
    t.Price = sqlite3_column_double(statement, 4);
    t.CurrencyCode = ColumnText(statement, 5);
    t.Created = *created;
    t.Updated = *updated;
    t.Reason = ColumnText(statement, 8);
    return t;
}

}  // namespace fe::platform
