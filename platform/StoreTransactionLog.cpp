/*
 * Records sandbox purchases in one SQLite table and moves them through their states. Begin inserts
 * a pending row under a random id, and Transition changes a row only while it is still in the
 * expected state. Find, InState and All share Query, which steps through the result and passes
 * each row to ReadRow; rows that cannot be interpreted are left out. Failures are logged and reach
 * the caller as false or as an empty or shortened result.
 */
#include "platform/StoreTransactionLog.h"

#include "engine/DamagedFile.h"
#include "engine/LogText.h"
#include "engine/LogWriter.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace fe::platform {
namespace {

// The layout's INSERT spells out this name and the version 1 again, so change them together.
constexpr const char* kVersionName = "store_log_version";
constexpr int kSchemaVersion = 1;
constexpr int kIdAttempts = 8;

// The order matters: ReadRow picks columns by index 0 to 8, and Begin binds ?1 to ?8 in the same
// order, with an empty reason last. seq is absent because SQLite assigns it.
constexpr const char* kColumns = "id, product_id, product_type, state, price, currency, created, updated, reason";

// The reverse of TransactionStateName, by exact match. A new state must be added to this list too,
// or its rows are ignored as unknown.
std::optional<TransactionState> StateOfName(const std::string& name) {
    for (auto state : {TransactionState::Pending, TransactionState::Approved, TransactionState::Confirmed,
                       TransactionState::Declined, TransactionState::Failed}) {
        if (name == TransactionStateName(state)) {
            return state;
        }
    }
    return std::nullopt;
}

std::optional<ProductType> TypeOfCode(const engine::SqliteStatement& statement, int column) {
    // SQLite reads non-numeric text as the integer 0, which would pass for Consumable, so the
    // stored type is checked first.
    if (statement.ColumnType(column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    switch (statement.ColumnInt(column)) {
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

}  // namespace

StoreTransactionLog::StoreTransactionLog(const std::string& path, engine::LogWriter& log)
    : _log(log), _path(path), _random(std::random_device{}()) {
    // Its version is kept under its own name in the meta table, so that a settings database
    // (which has a meta table too) is never mistaken for a transaction log.
    const engine::SqliteDatabase::Layout layout{
        kVersionName, kSchemaVersion, fmt::format("SELECT {} FROM transactions LIMIT 0", kColumns),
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
        "INSERT OR IGNORE INTO meta(name, value) VALUES('store_log_version', 1)",
        "a store transaction log"};
    _persistent = _db.OpenOrRecover(path, layout, nullptr, _log,
                                    {"Store transactions", "log", "purchases are recorded in memory only for this run",
                                     "purchases cannot be recorded"});
}

StoreTransactionLog::~StoreTransactionLog() = default;

// Pads to sixteen hex digits: 255 would give SBX-00000000000000FF. Uniqueness is not checked here;
// Begin leaves that to the UNIQUE id column.
std::string StoreTransactionLog::NewId() {
    // Random rather than counted: a log that was moved aside and started afresh must never
    // hand out an id the game has already granted.
    return fmt::format("SBX-{:016X}", _random());
}

bool StoreTransactionLog::IsDurable() const {
    // An in-memory log has no file to look for.
    if (_path == engine::DamagedFile::MemoryPath) {
        return true;
    }
    std::error_code error;
    // Looks at the disk on each call, so a file removed during the run is noticed. With the error
    // argument, a failed lookup gives false instead of throwing.
    return _persistent && std::filesystem::exists(_path, error);
}

std::optional<StoreTransaction> StoreTransactionLog::Begin(const std::string& productId, ProductType type, double price,
                                                           const std::string& currencyCode, engine::DateTime now) {
    if (!_db.IsOpen()) {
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
    const std::string sql = fmt::format("INSERT INTO transactions({}) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, '')",
                                        kColumns);
    // Only an id clash is worth another try, and id is the one UNIQUE column this insert fills.
    // Any other error, or eight clashes in a row, falls through to the log line and an empty
    // result.
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        t.Id = NewId();
        auto insert = _db.Prepare(sql.c_str());
        if (!insert.Ok()) {
            break;
        }
        insert.Bind(1, t.Id);
        insert.Bind(2, t.ProductId);
        insert.Bind(3, static_cast<int>(type));
        insert.Bind(4, state);
        insert.Bind(5, price);
        insert.Bind(6, t.CurrencyCode);
        insert.Bind(7, stamp);
        insert.Bind(8, stamp);
        const int code = insert.Step();
        if (code == SQLITE_DONE) {
            return t;
        }
        if (_db.ExtendedErrorCode() != SQLITE_CONSTRAINT_UNIQUE) {
            break;
        }
    }
    _log.Write(fmt::format("Store transactions at {}: a purchase of '{}' cannot be recorded: {}.", _path, productId,
                           _db.ErrorMessage()));
    return std::nullopt;
}

// The expected state is tested inside the UPDATE itself, so check and change are one step. Which
// moves make sense is up to the caller. The reason is overwritten each time, so the default clears
// an earlier one.
bool StoreTransactionLog::Transition(const std::string& id, TransactionState from, TransactionState to,
                                     engine::DateTime now, const std::string& reason) {
    auto update = _db.Prepare(
        "UPDATE transactions SET state = ?1, updated = ?2, reason = ?3 WHERE id = ?4 AND state = ?5");
    if (!update.Ok()) {
        _log.Write(fmt::format("Store transactions at {}: transaction {} cannot be moved to {}: {}.", _path, id,
                               TransactionStateName(to), _db.ErrorMessage()));
        return false;
    }
    const std::string toName = TransactionStateName(to);
    const std::string fromName = TransactionStateName(from);
    const std::string stamp = now.ToIso8601();
    update.Bind(1, toName);
    update.Bind(2, stamp);
    update.Bind(3, reason);
    update.Bind(4, id);
    update.Bind(5, fromName);
    if (update.Step() != SQLITE_DONE) {
        _log.Write(fmt::format("Store transactions at {}: transaction {} cannot be moved to {}: {}.", _path, id, toName,
                               _db.ErrorMessage()));
        return false;
    }
    // An UPDATE that matches nothing still ends in SQLITE_DONE, so the count decides. If two calls
    // approve the same pending purchase, the first changes 1 row and the second 0, which returns
    // false without a log line.
    return _db.Changes() == 1;
}

std::optional<StoreTransaction> StoreTransactionLog::Find(const std::string& id) const {
    const std::string sql = fmt::format("SELECT {} FROM transactions WHERE id = ?1", kColumns);
    auto found = Query(sql.c_str(), &id);
    // Empty for an unknown id, but also when the row is unreadable or the query failed.
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

std::vector<StoreTransaction> StoreTransactionLog::InState(TransactionState state) const {
    const std::string name = TransactionStateName(state);
    // Ordered by seq rather than by created, so the order of recording holds even if the device
    // clock was moved back.
    const std::string sql = fmt::format("SELECT {} FROM transactions WHERE state = ?1 ORDER BY seq", kColumns);
    return Query(sql.c_str(), &name);
}

std::vector<StoreTransaction> StoreTransactionLog::All() const {
    const std::string sql = fmt::format("SELECT {} FROM transactions ORDER BY seq", kColumns);
    return Query(sql.c_str(), nullptr);
}

// bound is the value for ?1, or null when the statement has no parameter.
std::vector<StoreTransaction> StoreTransactionLog::Query(const char* sql, const std::string* bound) const {
    std::vector<StoreTransaction> rows;
    auto select = _db.Prepare(sql);
    if (!select.Ok()) {
        _log.Write(fmt::format("Store transactions at {} cannot be read: {}.", _path, _db.ErrorMessage()));
        return rows;
    }
    if (bound != nullptr) {
        select.Bind(1, *bound);
    }
    int code = SQLITE_ROW;
    while ((code = select.Step()) == SQLITE_ROW) {
        // One unreadable row is skipped and the loop goes on to the next.
        if (auto row = ReadRow(select)) {
            rows.push_back(std::move(*row));
        }
    }
    // Rows read before the error are still returned, so the log line is the only sign that the
    // list is short.
    if (code != SQLITE_DONE) {
        _log.Write(fmt::format("Store transactions at {} cannot be read to the end: {}.", _path, _db.ErrorMessage()));
    }
    return rows;
}

// Reads the whole row first, then tests it; the first fault found is the one logged. Currency and
// reason are taken as they are. The reported ids live in memory, so a bad row is logged again
// after a restart.
std::optional<StoreTransaction> StoreTransactionLog::ReadRow(const engine::SqliteStatement& statement) const {
    StoreTransaction t;
    t.Id = statement.ColumnText(0);
    t.ProductId = statement.ColumnText(1);
    std::string fault;
    const auto type = TypeOfCode(statement, 2);
    const std::string stateText = statement.ColumnText(3);
    const auto state = StateOfName(stateText);
    // Taken before the price is read as text or number, because SQLite leaves a column's type
    // undefined after a conversion.
    const int priceType = statement.ColumnType(4);
    const auto created = engine::DateTime::ParseIso8601(statement.ColumnText(6));
    const auto updated = engine::DateTime::ParseIso8601(statement.ColumnText(7));
    if (t.Id.empty() || t.ProductId.empty()) {
        fault = "it has no id or no product";
    } else if (!type) {
        fault = fmt::format("its product type {} is unknown", engine::LogText::Quote(statement.ColumnText(2)));
    } else if (!state) {
        fault = fmt::format("its state {} is unknown", engine::LogText::Quote(stateText));
    } else if (priceType != SQLITE_FLOAT && priceType != SQLITE_INTEGER) {
        fault = fmt::format("its price {} is not a number", engine::LogText::Quote(statement.ColumnText(4)));
    } else if (!created || !updated) {
        fault = "its time stamps cannot be read";
    }
    if (!fault.empty()) {
        // The row stays on disk as it is, so a person can still see what was bought.
        if (_reportedRows.insert(t.Id).second) {
            _log.Write(
                fmt::format("Store transaction {} at {} is ignored: {}.", engine::LogText::Quote(t.Id), _path, fault));
        }
        return std::nullopt;
    }
    // The optionals may be dereferenced from here on, since an empty one has already set a fault
    // and returned.
    t.Type = *type;
    t.State = *state;
    t.Price = statement.ColumnDouble(4);
    t.CurrencyCode = statement.ColumnText(5);
    t.Created = *created;
    t.Updated = *updated;
    t.Reason = statement.ColumnText(8);
    return t;
}

}  // namespace fe::platform
