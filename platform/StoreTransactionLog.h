#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqliteStatement.h"
#include "platform/StoreTransaction.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// The sandbox store's own record of every purchase, one row per transaction in a SQLite
// database of its own (WAL; every change is its own transaction, so a kill leaves either
// the old state or the new one). ":memory:" gives the same log in memory for tests.
class StoreTransactionLog {
public:
    // Opens (creating if needed) the database at path; its folder must exist. A damaged
    // file, or one that is not a transaction log, is logged in one line, renamed to
    // "<path>.damaged-<n>" and replaced by a fresh log. When even that fails the log runs
    // in memory; IsPersistent() then says false.
    StoreTransactionLog(const std::string& path, engine::LogWriter& log);
    ~StoreTransactionLog();
    StoreTransactionLog(const StoreTransactionLog&) = delete;
    StoreTransactionLog& operator=(const StoreTransactionLog&) = delete;

    bool IsPersistent() const { return _persistent; }
    // Whether what the log records will still be found later: false when it fell back to memory,
    // or when its file was removed (the folder is gone) and writes only reach a file nobody
    // can open again. An in-memory log asked for (tests) counts as durable.
    bool IsDurable() const;
    const std::string& Path() const { return _path; }

    // Records a new pending purchase under a fresh id that no log of any device reuses.
    std::optional<StoreTransaction> Begin(const std::string& productId, ProductType type, double price,
                                          const std::string& currencyCode, engine::DateTime now);
    // Moves a transaction from one state to another; false (and nothing changed) when it
    // is not in `from` any more or the write fails.
    bool Transition(const std::string& id, TransactionState from, TransactionState to, engine::DateTime now,
                    const std::string& reason = {});

    std::optional<StoreTransaction> Find(const std::string& id) const;
    // The transactions in a state, oldest first. Rows that cannot be read are logged once
    // and left out, untouched on disk.
    std::vector<StoreTransaction> InState(TransactionState state) const;
    std::vector<StoreTransaction> All() const;

private:
    std::string NewId();
    std::vector<StoreTransaction> Query(const char* sql, const std::string* bound) const;
    std::optional<StoreTransaction> ReadRow(const engine::SqliteStatement& statement) const;

    engine::LogWriter& _log;
    std::string _path;
    engine::SqliteDatabase _db;
    bool _persistent = false;
    std::mt19937_64 _random;
    // Ids of bad rows already reported, so each is logged once rather than at every read.
    mutable std::set<std::string> _reportedRows;
};

}  // namespace fe::platform
