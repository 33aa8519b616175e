/*
 * Keeps codes, players, scores and achievements in one SQLite file, over one connection that the
 * public methods take turns on under _mutex. Open readies the connection and the tables before
 * anyone gets the object. Redeem and ReportScore read, decide and write inside a Transaction, so
 * an early return undoes everything. Each board is also cut into blocks that carry a count of
 * their players; ReportScore keeps these counts in step with the scores, and LoadPage adds them up
 * to find a rank without counting the whole board.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <iostream>

#include "engine/SqliteStatement.h"
#include "server/BoardRanks.h"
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
    // Runs on each early return of the methods below. Their return value is built first, so an
    // error message is read before the rollback can replace it.
    ~Transaction() {
        if (_open)
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // A copy would roll back the same transaction a second time.
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Open() const { return _open; }
    bool Commit() {
        // A failed COMMIT can leave the transaction open, so _open stays true and the destructor
        // still rolls back.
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

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, std::string& error,
                                                   std::int64_t blockRows) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands out a handle even when opening fails, and it must be closed too;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the storage owns the connection, so the failure return below closes it through the
    // destructor.
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage(db, blockRows));
    // Set before the first statement, so that a lock held by another process is waited for, up to
    // 5 seconds, instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    if (!storage->Exec("PRAGMA journal_mode=WAL") || !storage->Exec("PRAGMA synchronous=FULL") ||
        !storage->Exec("PRAGMA foreign_keys=ON") || !storage->Prepare(error)) {
        if (error.empty())
            error = sqlite3_errmsg(db);
        error = "cannot prepare " + path + ": " + error;
        return nullptr;
    }
    return storage;
}

bool SqliteStorage::Prepare(std::string& error) {
    // One transaction makes the tables and upgrades them, so a second process opening the file
    // at the same moment finds them either untouched or complete.
    Transaction tx(_db);
    // Creation runs on each start, before the version is read, because that read needs its table
    // to exist.
    if (!tx.Open() || !Exec(StorageSchema::Create("INTEGER").c_str()))
        return false;
    SqliteStatement version(_db, StorageSchema::ReadVersion);
    if (version.Step() != SQLITE_ROW)
        return false;
    // Copied out before Finalize, after which the statement's columns are gone. Empty means that
    // no version has been recorded yet.
    const std::optional<std::int64_t> found = version.ColumnOptionalInt64(0);
    version.Finalize();
    // Tables of a newer version are refused rather than altered; returning without Commit also
    // undoes the creation above.
    if (found && *found > StorageSchema::Version) {
        error = "the database is of a newer service (version " + std::to_string(*found) + ")";
        return false;
    }
    if (!found || *found < StorageSchema::Version) {
        if (!Exec(StorageSchema::Upgrade(_blockRows).c_str()))
            return false;
        std::cerr << "storage: the database tables were made or upgraded to version " << StorageSchema::Version << "\n";
    }
    return tx.Commit();
}

SqliteStorage::~SqliteStorage() { sqlite3_close(_db); }

// Call it right after the failing step and with _mutex held: the message belongs to the
// connection, and another statement would replace it.
RedeemOutcome SqliteStorage::Failed() {
    // SQLite's messages name tables and columns, never the values bound to a statement.
    std::cerr << "storage: a redemption failed: " << sqlite3_errmsg(_db) << "\n";
    return RedeemRules::StorageFailure();
}

bool SqliteStorage::Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Reads the code's row and the device's earlier use, lets RedeemRules decide, and writes only on
// OK. With MaxUses 1, the first device finds Uses 0 and raises it to 1; the next finds 1 >= 1 and
// is refused.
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
        // An error must not pass for a missing row, or a busy database would tell the player that
        // the code does not exist.
        return Failed();
    }
    find.Reset();

    SqliteStatement seen(_db, "SELECT 1 FROM redemptions WHERE code = ?1 AND device_id = ?2");
    seen.Bind(1, code);
    seen.Bind(2, deviceId);
    const int seenStep = seen.Step();
    // The same distinction matters here: a failed read taken for "not redeemed" could lead to a
    // second payment.
    if (seenStep != SQLITE_ROW && seenStep != SQLITE_DONE)
        return Failed();
    seen.Reset();

    RedeemOutcome outcome = RedeemRules::Decide(row, seenStep == SQLITE_ROW, now);
    // Nothing has been written yet, so the rollback on this return only gives the write lock back.
    if (outcome.Status != RedeemStatus::OK)
        return outcome;

    // Only a code for a number of players keeps a count, as on the shared backend.
    SqliteStatement count(_db, "UPDATE codes SET uses = uses + 1 WHERE code = ?1 AND max_uses IS NOT NULL");
    // For a code without a limit this matches no row, which still steps to SQLITE_DONE and so
    // counts as success.
    count.Bind(1, code);
    SqliteStatement record(_db, "INSERT INTO redemptions (code, device_id, redeemed_at) VALUES (?1, ?2, ?3)");
    record.Bind(1, code);
    record.Bind(2, deviceId);
    record.Bind(3, now);
    // The use, the record and the commit stand or fall together: if one fails, the rollback takes
    // back the others and no coins are reported.
    if (count.Step() != SQLITE_DONE || record.Step() != SQLITE_DONE || !tx.Commit()) {
        return Failed();
    }
    return outcome;
}

// Uses and Revoked of the argument are ignored: a new code starts unused and valid. A row that
// breaks a constraint of the table gives false, just like a database failure.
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
        // The column numbers follow the SELECT in StorageSchema::ListCodes, where the code itself
        // comes last, at 5; change the two together.
        codes.push_back({list.ColumnText(5), list.ColumnInt64(0), list.ColumnOptionalInt64(1), list.ColumnInt64(2),
                         list.ColumnOptionalInt64(3), list.ColumnInt64(4) != 0});
    }
    // A loop that ended on an error gives no list at all, rather than a shortened one that looks
    // complete.
    if (step != SQLITE_DONE)
        return std::nullopt;
    return codes;
}

bool SqliteStorage::RevokeCode(const std::string& code) {
    std::lock_guard lock(_mutex);
    SqliteStatement revoke(_db, "UPDATE codes SET revoked = 1 WHERE code = ?1");
    revoke.Bind(1, code);
    // sqlite3_changes counts matched rows, not altered values: revoking twice gives true both
    // times, an unknown code gives false. The lock keeps another thread's statement from changing
    // the number in between.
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

// Returns the player's best score, which may be higher than the one reported. With 500 stored, a
// report of 300 returns 500 and touches no block; 700 moves the player from the block of 500 to
// the block of 700.
std::optional<std::int64_t> SqliteStorage::ReportScore(const std::string& playerId, const std::string& boardId,
                                                       std::int64_t score, std::int64_t now) {
    std::lock_guard lock(_mutex);
    // The score and the counts of the board's blocks change in one transaction.
    Transaction tx(_db);
    if (!tx.Open())
        return BoardFailed("a score");
    // Runs before any BlockOf, which treats a board without a matching block as an error.
    SqliteStatement first(_db, BoardRanks::ForSqlite(BoardRanks::AddFirstBlock).c_str());
    first.Bind(1, boardId);
    bool ok = first.Step() == SQLITE_DONE;
    std::optional<std::int64_t> old;
    // Must be read before the upsert overwrites it: the old score is the key to the block the
    // player leaves.
    ok = ok && ScoreOf(boardId, playerId, old);

    // An equal or lower score keeps the old time as well, so updated_at tells when the best was
    // reached.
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
    if (!ok || report.Step() != SQLITE_ROW)
        return BoardFailed("a score");
    const std::int64_t best = report.ColumnInt64(0);
    // Steps the statement to its end: SQLite refuses to commit while a writing statement is still
    // under way.
    if (report.Step() != SQLITE_DONE)
        return BoardFailed("a score");
    // Leaving comes before entering. Within one block the count then goes down and up again; the
    // other way round, a full block would be cut for a player it already held. A first score has
    // no block to leave.
    if (!old || best > *old) {
        if (old)
            ok = MoveOutOfBlock(boardId, *old, playerId);
        ok = ok && MoveIntoBlock(boardId, best, playerId);
    }
    if (!ok || !tx.Commit())
        return BoardFailed("a score");
    return best;
}

// Returns nullopt_t so that callers with different optional types can return it directly. Like
// Failed, it must run before another statement replaces the message.
std::nullopt_t SqliteStorage::BoardFailed(const char* what) {
    std::cerr << "storage: " << what << " on a board failed: " << sqlite3_errmsg(_db) << "\n";
    return std::nullopt;
}

// The result says whether the read worked, and score whether the player has one: true with score
// left empty means not on this board. Takes no lock, since its callers already hold _mutex.
bool SqliteStorage::ScoreOf(const std::string& boardId, const std::string& playerId,
                            std::optional<std::int64_t>& score) {
    SqliteStatement find(_db, BoardRanks::ForSqlite(BoardRanks::PlayerScore).c_str());
    find.Bind(1, boardId);
    find.Bind(2, playerId);
    const int step = find.Step();
    if (step == SQLITE_ROW)
        score = find.ColumnInt64(0);
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

// Players in the result is the count at this moment; a later CountInto does not update the copy.
std::optional<BoardRanks::Block> SqliteStorage::BlockOf(const std::string& boardId, std::int64_t score,
                                                        const std::string& playerId) {
    SqliteStatement find(_db, BoardRanks::ForSqlite(BoardRanks::FindBlock).c_str());
    find.Bind(1, boardId);
    find.Bind(2, score);
    find.Bind(3, playerId);
    if (find.Step() != SQLITE_ROW) {
        std::cerr << "storage: a board's row has no rank block\n";
        return std::nullopt;
    }
    return BoardRanks::Block{find.ColumnInt64(0), find.ColumnText(1), find.ColumnInt64(2)};
}

// A block is identified by the score and player it starts at. The change is signed: 1 or -1 for
// one player, a larger negative number when a block is cut.
bool SqliteStorage::CountInto(const std::string& boardId, const BoardRanks::Block& block, std::int64_t change) {
    SqliteStatement count(_db, BoardRanks::ForSqlite(BoardRanks::CountIntoBlock).c_str());
    count.Bind(1, boardId);
    count.Bind(2, block.StartScore);
    count.Bind(3, block.StartPlayer);
    count.Bind(4, change);
    return count.Step() == SQLITE_DONE;
}

bool SqliteStorage::MoveOutOfBlock(const std::string& boardId, std::int64_t score, const std::string& playerId) {
    const auto block = BlockOf(boardId, score, playerId);
    if (!block || !CountInto(boardId, *block, -1))
        return false;
    // Runs after the count went down, so that it sees a block whose last player has just left.
    SqliteStatement drop(_db, BoardRanks::ForSqlite(BoardRanks::DropEmptyBlock).c_str());
    drop.Bind(1, boardId);
    drop.Bind(2, block->StartScore);
    drop.Bind(3, block->StartPlayer);
    return drop.Step() == SQLITE_DONE;
}

// Expects the player's score to be in the table already, because a cut picks its starting row from
// the rows themselves.
bool SqliteStorage::MoveIntoBlock(const std::string& boardId, std::int64_t score, const std::string& playerId) {
    const auto block = BlockOf(boardId, score, playerId);
    if (!block || !CountInto(boardId, *block, 1))
        return false;
    // The block was read before CountInto, so the new player is added by hand.
    const std::int64_t players = block->Players + 1;
    // Cutting only above twice the size leaves both halves with at least _blockRows players, so
    // the next few reports do not cut again.
    if (players <= 2 * _blockRows)
        return true;
    // The block keeps its first rows; a new block starts at the row after them.
    SqliteStatement cut(_db, BoardRanks::ForSqlite(BoardRanks::RowsFrom).c_str());
    cut.Bind(1, boardId);
    cut.Bind(2, block->StartScore);
    cut.Bind(3, block->StartPlayer);
    cut.Bind(4, _blockRows + 1);
    // Skips the rows that stay. With _blockRows 100, the 201st player causes a cut and the row at
    // position 101 starts the new block.
    cut.Bind(5, _blockRows);
    if (cut.Step() != SQLITE_ROW)
        return false;
    SqliteStatement add(_db, BoardRanks::ForSqlite(BoardRanks::AddBlock).c_str());
    add.Bind(1, boardId);
    add.Bind(2, cut.ColumnInt64(1));
    add.Bind(3, cut.ColumnText(0));
    add.Bind(4, players - _blockRows);
    // The new block takes 201 - 100 = 101 players and the old one changes by 100 - 201 = -101,
    // which leaves it 100. The sum stays 201, as the ranks of all later blocks need.
    return add.Step() == SQLITE_DONE && CountInto(boardId, *block, _blockRows - players);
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
        // The rank is the position itself: with offset 0 the first row is 1. Ties are ordered by
        // player id, so no two players share a rank.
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
        return BoardFailed("a page");
    // Ends the read on each return path. The statements below are declared later and so are
    // destroyed first, before the COMMIT runs.
    struct EndRead {
        SqliteStorage* self;
        ~EndRead() { self->Exec("COMMIT"); }
    } end{this};

    BoardPage page;
    auto top = Rows(boardId, 0, static_cast<std::int64_t>(TopCount));
    if (!top)
        return BoardFailed("a page");
    page.Top = std::move(*top);

    std::optional<std::int64_t> score;
    if (!ScoreOf(boardId, playerId, score))
        return BoardFailed("a page");
    // A player without a score still gets the leaders, with Around left empty.
    if (!score)
        return page;
    const auto block = BlockOf(boardId, *score, playerId);
    // BlockOf has already logged the reason.
    if (!block)
        return std::nullopt;

    SqliteStatement totals(_db, BoardRanks::ForSqlite(BoardRanks::Totals).c_str());
    totals.Bind(1, boardId);
    totals.Bind(2, block->StartScore);
    totals.Bind(3, block->StartPlayer);
    // If the block starts at the player's own score, the rows between differ only by player id, so
    // a query on that one score is enough. Otherwise the range spans several scores and needs the
    // player's score as a further parameter.
    const bool same = block->StartScore == *score;
    SqliteStatement inside(
        _db, BoardRanks::ForSqlite(same ? BoardRanks::CountWithinScore : BoardRanks::CountAcrossScores).c_str());
    inside.Bind(1, boardId);
    inside.Bind(2, block->StartScore);
    inside.Bind(3, block->StartPlayer);
    if (same) {
        inside.Bind(4, playerId);
    } else {
        inside.Bind(4, *score);
        inside.Bind(5, playerId);
    }
    if (totals.Step() != SQLITE_ROW || inside.Step() != SQLITE_ROW)
        return BoardFailed("a page");
    // Players in earlier blocks, plus those ahead inside this block, plus one: 200 and 37 give
    // rank 238.
    const std::int64_t rank = totals.ColumnInt64(1) + inside.ColumnInt64(0) + 1;

    const auto count = static_cast<std::int64_t>(AroundCount);
    // Enough rows for either end of the board: the last player may need count - 1 rows ahead, the
    // first needs count rows starting with their own.
    auto before = Near(BoardRanks::RowsBefore, boardId, *score, playerId, count - 1);
    auto from = Near(BoardRanks::RowsFrom, boardId, *score, playerId, count);
    if (!before || !from)
        return BoardFailed("a page");
    // The rows come without ranks, so the player's rank and the board's total go along to place
    // the window.
    page.Around = BoardRanks::Around(rank, totals.ColumnInt64(0), std::move(*before), *from, count);
    return page;
}

// Serves both directions, depending on the query passed in. Rank stays 0 in these entries because
// only the caller knows the player's rank.
std::optional<std::vector<ScoreEntry>> SqliteStorage::Near(const char* sql, const std::string& boardId,
                                                           std::int64_t score, const std::string& playerId,
                                                           std::int64_t limit) {
    SqliteStatement rows(_db, BoardRanks::ForSqlite(sql).c_str());
    rows.Bind(1, boardId);
    rows.Bind(2, score);
    rows.Bind(3, playerId);
    rows.Bind(4, limit);
    // Only a query with a fifth parameter takes a number of rows to skip, which is 0 here;
    // MoveIntoBlock uses it to reach the row of its cut.
    if (sqlite3_bind_parameter_count(rows.Get()) >= 5)
        rows.Bind(5, std::int64_t{0});
    std::vector<ScoreEntry> entries;
    int step;
    while ((step = rows.Step()) == SQLITE_ROW)
        entries.push_back({0, rows.ColumnText(0), rows.ColumnInt64(1)});
    if (step != SQLITE_DONE)
        return std::nullopt;
    return entries;
}

// True means newly unlocked, false already held, and empty that the database failed. A repeat
// keeps the first unlock time.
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
    // DO NOTHING leaves the count at 0 when the row exists, which tells a repeat from a new unlock
    // without a separate read.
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
    // Keeps a failed read apart from a player with no achievements, who gets an empty list.
    if (step != SQLITE_DONE)
        return std::nullopt;
    return ids;
}

}  // namespace fe::server
