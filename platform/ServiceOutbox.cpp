/*
 * Keeps the account, the reports still to be sent and the accepted achievements in a SQLite
 * database. PutScore and PutAchievement queue rows, Pending reads them in seq order, and Done
 * removes a row and, for an accepted achievement, records it in the unlocked table, which
 * PutAchievement checks before queueing. With no open database, writes do nothing and reads come
 * back empty. A failed write is logged but not reported to the caller.
 */
#include "platform/ServiceOutbox.h"
#include "engine/LogWriter.h"

#include <sqlite3.h>

namespace fe::platform {

ServiceOutbox::ServiceOutbox(const std::string& path, engine::LogWriter& log) : _log(log) {
    // UNIQUE(kind, target) is what the conflict clauses in PutScore and PutAchievement depend on,
    // and CHECK(one = 1) holds the account table to one row. AUTOINCREMENT never reuses a seq, so
    // a late Done cannot hit a newer report that took over an old number.
    const engine::SqliteDatabase::Layout layout{
        "online_outbox_version", 1, "SELECT seq, kind, target, score FROM outbox LIMIT 0",
        "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS account(one INTEGER PRIMARY KEY CHECK(one = 1),"
        " player_id TEXT NOT NULL, token TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS outbox(seq INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL,"
        " target TEXT NOT NULL, score INTEGER NOT NULL, UNIQUE(kind, target));"
        "CREATE TABLE IF NOT EXISTS unlocked(achievement_id TEXT PRIMARY KEY);"
        "INSERT OR IGNORE INTO meta(name, value) VALUES('online_outbox_version', 1)",
        "an online service outbox"};
    _db.OpenOrRecover(path, layout, nullptr, _log,
                      {"Online outbox", "outbox", "unsent reports are kept in memory only for this run",
                       "unsent reports cannot be kept"});
}

void ServiceOutbox::Check(int step, const char* what) const {
    if (step != SQLITE_DONE && step != SQLITE_ROW) {
        _log.Write(std::string("Online outbox: ") + what + " failed: " + _db.ErrorMessage());
    }
}

std::optional<ServiceOutbox::Account> ServiceOutbox::LoadAccount() const {
    if (!_db.IsOpen()) {
        return std::nullopt;
    }
    auto read = _db.Prepare("SELECT player_id, token FROM account WHERE one = 1");
    // A read error ends here too and looks the same as having no account.
    if (read.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return Account{read.ColumnText(0), read.ColumnText(1)};
}

void ServiceOutbox::SaveAccount(const Account& account) {
    if (!_db.IsOpen()) {
        return;
    }
    // The key is always 1, so a new account replaces the one before it.
    auto write = _db.Prepare("INSERT OR REPLACE INTO account(one, player_id, token) VALUES(1, ?, ?)");
    write.Bind(1, account.PlayerId);
    write.Bind(2, account.Token);
    Check(write.Step(), "keeping the account");
}

void ServiceOutbox::PutScore(const std::string& boardId, std::int64_t score) {
    if (!_db.IsOpen()) {
        return;
    }
    // With 500 queued, a 300 leaves 500 and a 700 raises it to 700. The update keeps the row's
    // seq, so the board keeps its place in the queue.
    auto write = _db.Prepare(
        "INSERT INTO outbox(kind, target, score) VALUES(0, ?, ?)"
        " ON CONFLICT(kind, target) DO UPDATE SET score = MAX(score, excluded.score)");
    write.Bind(1, boardId);
    write.Bind(2, score);
    Check(write.Step(), "queueing a score");
}

void ServiceOutbox::PutAchievement(const std::string& achievementId) {
    if (!_db.IsOpen() || IsUnlocked(achievementId)) {
        return;
    }
    // A report already waiting is ignored without an error, so Check logs nothing. The fixed score
    // of 0 satisfies the score test in Done.
    auto write = _db.Prepare("INSERT OR IGNORE INTO outbox(kind, target, score) VALUES(1, ?, 0)");
    write.Bind(1, achievementId);
    Check(write.Step(), "queueing an achievement");
}

std::vector<OutboxEntry> ServiceOutbox::Pending() const {
    std::vector<OutboxEntry> entries;
    if (!_db.IsOpen()) {
        return entries;
    }
    auto read = _db.Prepare("SELECT seq, kind, target, score FROM outbox ORDER BY seq");
    while (read.Step() == SQLITE_ROW) {
        const int kind = read.ColumnInt(1);
        // Checked before the cast, so that callers only see the two known kinds. The row itself
        // stays in the table.
        if (kind != 0 && kind != 1) {
            _log.Write("Online outbox: skipped a report of unknown kind " + std::to_string(kind));
            continue;
        }
        entries.push_back(OutboxEntry{read.ColumnInt64(0), static_cast<OutboxEntry::Kind>(kind), read.ColumnText(2),
                                      read.ColumnInt64(3)});
    }
    return entries;
}

void ServiceOutbox::Done(const OutboxEntry& entry, bool accepted) {
    if (!_db.IsOpen()) {
        return;
    }
    // A score raised while this one travelled stays queued: only the row as it was sent goes.
    auto remove = _db.Prepare("DELETE FROM outbox WHERE seq = ? AND score <= ?");
    // If 500 was sent and the row has since risen to 700, 700 <= 500 is false and the row waits to
    // be sent again.
    remove.Bind(1, entry.Seq);
    remove.Bind(2, entry.Score);
    Check(remove.Step(), "clearing a report");
    // A refused achievement leaves the queue without being marked, so PutAchievement can queue it
    // again.
    if (accepted && entry.What == OutboxEntry::Kind::Achievement) {
        MarkUnlocked(entry.Target);
    }
}

bool ServiceOutbox::IsUnlocked(const std::string& achievementId) const {
    if (!_db.IsOpen()) {
        return false;
    }
    auto read = _db.Prepare("SELECT 1 FROM unlocked WHERE achievement_id = ?");
    read.Bind(1, achievementId);
    return read.Step() == SQLITE_ROW;
}

std::vector<std::string> ServiceOutbox::Unlocked() const {
    std::vector<std::string> ids;
    if (!_db.IsOpen()) {
        return ids;
    }
    auto read = _db.Prepare("SELECT achievement_id FROM unlocked ORDER BY achievement_id");
    while (read.Step() == SQLITE_ROW) {
        ids.push_back(read.ColumnText(0));
    }
    return ids;
}

void ServiceOutbox::MarkUnlocked(const std::string& achievementId) {
    if (!_db.IsOpen()) {
        return;
    }
    auto write = _db.Prepare("INSERT OR IGNORE INTO unlocked(achievement_id) VALUES(?)");
    write.Bind(1, achievementId);
    Check(write.Step(), "remembering an achievement");
}

}  // namespace fe::platform
