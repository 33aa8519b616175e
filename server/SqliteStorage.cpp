#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <iostream>

#include "engine/SqliteStatement.h"
#include "server/RedeemRules.h"
#include "server/StorageSchema.h"

namespace fe::server {
namespace {

using engine::SqliteStatement;

// Rolls back whatever the transaction did unless Commit() succeeded.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : _db(db) {
        // IMMEDIATE takes the write lock at once, so two processes never both read a code's
        // uses and then both count one more.
        _open = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (_open)
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Open() const { return _open; }
    bool Commit() {
        if (!_open || sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        _open = false;
        return true;
    }

private:
    sqlite3* _db;
    bool _open = false;
};

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(db));
    sqlite3_busy_timeout(db, 5000);
    if (!storage->Exec("PRAGMA journal_mode=WAL") || !storage->Exec("PRAGMA synchronous=FULL") ||
        !storage->Exec("PRAGMA foreign_keys=ON") || !storage->Exec(StorageSchema::Create("INTEGER").c_str())) {
        error = "cannot prepare " + path + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return storage;
}

SqliteStorage::~SqliteStorage() { sqlite3_close(_db); }

RedeemOutcome SqliteStorage::Failed() {
    // SQLite's messages name tables and columns, never the values bound to a statement.
    std::cerr << "storage: a redemption failed: " << sqlite3_errmsg(_db) << "\n";
    return RedeemRules::StorageFailure();
}

bool SqliteStorage::Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

RedeemOutcome SqliteStorage::Redeem(const std::string& code, const std::string& deviceId, std::int64_t now) {
    std::lock_guard lock(_mutex);
    Transaction tx(_db);
    if (!tx.Open())
        return Failed();

    SqliteStatement find(_db, "SELECT coins, max_uses, uses, expires_at, revoked FROM codes WHERE code = ?1");
    find.Bind(1, code);
    std::optional<PromoCode> row;
    const int step = find.Step();
    if (step == SQLITE_ROW) {
        row = PromoCode{code,
                        find.ColumnInt64(0),
                        find.ColumnOptionalInt64(1),
                        find.ColumnInt64(2),
                        find.ColumnOptionalInt64(3),
                        find.ColumnInt64(4) != 0};
    } else if (step != SQLITE_DONE) {
        return Failed();
    }
    find.Reset();

    SqliteStatement seen(_db, "SELECT 1 FROM redemptions WHERE code = ?1 AND device_id = ?2");
    seen.Bind(1, code);
    seen.Bind(2, deviceId);
    const int seenStep = seen.Step();
    if (seenStep != SQLITE_ROW && seenStep != SQLITE_DONE)
        return Failed();
    seen.Reset();

    RedeemOutcome outcome = RedeemRules::Decide(row, seenStep == SQLITE_ROW, now);
    if (outcome.Status != RedeemStatus::OK)
        return outcome;

    // Only a code for a number of players keeps a count, as on the shared backend.
    SqliteStatement count(_db, "UPDATE codes SET uses = uses + 1 WHERE code = ?1 AND max_uses IS NOT NULL");
    count.Bind(1, code);
    SqliteStatement record(_db, "INSERT INTO redemptions (code, device_id, redeemed_at) VALUES (?1, ?2, ?3)");
    record.Bind(1, code);
    record.Bind(2, deviceId);
    record.Bind(3, now);
    if (count.Step() != SQLITE_DONE || record.Step() != SQLITE_DONE || !tx.Commit()) {
        return Failed();
    }
    return outcome;
}

bool SqliteStorage::AddCode(const PromoCode& code, std::int64_t now) {
    std::lock_guard lock(_mutex);
    SqliteStatement add(_db,
                        "INSERT INTO codes (code, coins, max_uses, uses, expires_at, revoked, created_at) "
                        "VALUES (?1, ?2, ?3, 0, ?4, 0, ?5)");
    add.Bind(1, code.Code);
    add.Bind(2, code.Coins);
    add.Bind(3, code.MaxUses);
    add.Bind(4, code.ExpiresAt);
    add.Bind(5, now);
    return add.Step() == SQLITE_DONE;
}

std::optional<std::vector<PromoCode>> SqliteStorage::ListCodes() {
    std::lock_guard lock(_mutex);
    SqliteStatement list(_db, StorageSchema::ListCodes);
    std::vector<PromoCode> codes;
    int step;
    while ((step = list.Step()) == SQLITE_ROW) {
        codes.push_back({list.ColumnText(5), list.ColumnInt64(0), list.ColumnOptionalInt64(1), list.ColumnInt64(2),
                         list.ColumnOptionalInt64(3), list.ColumnInt64(4) != 0});
    }
    if (step != SQLITE_DONE)
        return std::nullopt;
    return codes;
}

bool SqliteStorage::RevokeCode(const std::string& code) {
    std::lock_guard lock(_mutex);
    SqliteStatement revoke(_db, "UPDATE codes SET revoked = 1 WHERE code = ?1");
    revoke.Bind(1, code);
    return revoke.Step() == SQLITE_DONE && sqlite3_changes(_db) == 1;
}

bool SqliteStorage::AddPlayer(const std::string& playerId, const std::string& tokenHash, std::int64_t now) {
    std::lock_guard lock(_mutex);
    SqliteStatement add(_db, "INSERT INTO players (player_id, token_hash, created_at) VALUES (?1, ?2, ?3)");
    add.Bind(1, playerId);
    add.Bind(2, tokenHash);
    add.Bind(3, now);
    return add.Step() == SQLITE_DONE;
}

std::optional<std::string> SqliteStorage::PlayerByTokenHash(const std::string& tokenHash) {
    std::lock_guard lock(_mutex);
    SqliteStatement find(_db, "SELECT player_id FROM players WHERE token_hash = ?1");
    find.Bind(1, tokenHash);
    if (find.Step() != SQLITE_ROW)
        return std::nullopt;
    return find.ColumnText(0);
}

std::optional<std::int64_t> SqliteStorage::ReportScore(const std::string& playerId, const std::string& boardId,
                                                       std::int64_t score, std::int64_t now) {
    std::lock_guard lock(_mutex);
    SqliteStatement report(_db,
                           "INSERT INTO scores (player_id, board_id, score, updated_at) VALUES (?1, ?2, ?3, ?4) "
                           "ON CONFLICT (player_id, board_id) DO UPDATE SET "
                           "score = max(scores.score, excluded.score), "
                           "updated_at = CASE WHEN excluded.score > scores.score THEN excluded.updated_at "
                           "ELSE scores.updated_at END "
                           "RETURNING score");
    report.Bind(1, playerId);
    report.Bind(2, boardId);
    report.Bind(3, score);
    report.Bind(4, now);
    if (report.Step() != SQLITE_ROW)
        return std::nullopt;
    const std::int64_t best = report.ColumnInt64(0);
    if (report.Step() != SQLITE_DONE)
        return std::nullopt;
    return best;
}

std::optional<std::vector<ScoreEntry>> SqliteStorage::Rows(const std::string& boardId, std::int64_t offset,
                                                           std::int64_t limit) {
    SqliteStatement rows(_db,
                         "SELECT player_id, score FROM scores WHERE board_id = ?1 "
                         "ORDER BY score DESC, player_id LIMIT ?2 OFFSET ?3");
    rows.Bind(1, boardId);
    rows.Bind(2, limit);
    rows.Bind(3, offset);
    std::vector<ScoreEntry> entries;
    int step;
    while ((step = rows.Step()) == SQLITE_ROW) {
        entries.push_back(
            {offset + static_cast<std::int64_t>(entries.size()) + 1, rows.ColumnText(0), rows.ColumnInt64(1)});
    }
    if (step != SQLITE_DONE)
        return std::nullopt;
    return entries;
}

std::optional<BoardPage> SqliteStorage::LoadPage(const std::string& boardId, const std::string& playerId) {
    std::lock_guard lock(_mutex);
    // One read transaction, so the leaders and the ranks around the player come from one moment.
    if (!Exec("BEGIN"))
        return std::nullopt;
    struct EndRead {
        SqliteStorage* self;
        ~EndRead() { self->Exec("COMMIT"); }
    } end{this};

    BoardPage page;
    auto top = Rows(boardId, 0, static_cast<std::int64_t>(TopCount));
    if (!top)
        return std::nullopt;
    page.Top = std::move(*top);

    SqliteStatement rank(_db,
                         "SELECT (SELECT count(*) FROM scores o WHERE o.board_id = s.board_id AND "
                         "(o.score > s.score OR (o.score = s.score AND o.player_id < s.player_id))) + 1, "
                         "(SELECT count(*) FROM scores t WHERE t.board_id = s.board_id) "
                         "FROM scores s WHERE s.board_id = ?1 AND s.player_id = ?2");
    rank.Bind(1, boardId);
    rank.Bind(2, playerId);
    const int step = rank.Step();
    if (step == SQLITE_DONE)
        return page;
    if (step != SQLITE_ROW)
        return std::nullopt;
    const auto count = static_cast<std::int64_t>(AroundCount);
    auto around = Rows(boardId, RedeemRules::AroundOffset(rank.ColumnInt64(0), rank.ColumnInt64(1), count), count);
    if (!around)
        return std::nullopt;
    page.Around = std::move(*around);
    return page;
}

std::optional<bool> SqliteStorage::UnlockAchievement(const std::string& playerId, const std::string& achievementId,
                                                     std::int64_t now) {
    std::lock_guard lock(_mutex);
    SqliteStatement unlock(_db,
                           "INSERT INTO achievements (player_id, achievement_id, unlocked_at) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT DO NOTHING");
    unlock.Bind(1, playerId);
    unlock.Bind(2, achievementId);
    unlock.Bind(3, now);
    if (unlock.Step() != SQLITE_DONE)
        return std::nullopt;
    return sqlite3_changes(_db) == 1;
}

std::optional<std::vector<std::string>> SqliteStorage::ListAchievements(const std::string& playerId) {
    std::lock_guard lock(_mutex);
    SqliteStatement list(_db, "SELECT achievement_id FROM achievements WHERE player_id = ?1 ORDER BY achievement_id");
    list.Bind(1, playerId);
    std::vector<std::string> ids;
    int step;
    while ((step = list.Step()) == SQLITE_ROW)
        ids.push_back(list.ColumnText(0));
    if (step != SQLITE_DONE)
        return std::nullopt;
    return ids;
}

}  // namespace fe::server
