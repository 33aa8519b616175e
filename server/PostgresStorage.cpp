/*
 * Keeps codes, players, scores and achievements in PostgreSQL. Each operation hands a lambda to
 * Run, which borrows a connection from a bounded pool, runs the lambda in one transaction, commits
 * it and turns exceptions into false. The lambdas leave their results in captured variables, which
 * count only when Run returned true. Score writes also keep the rank blocks in step, and LoadPage
 * relies on those counts to work out a rank. The pool's idle list and its count of open
 * connections are shared between threads under one mutex.
 */
#include "server/PostgresStorage.h"

#include <pqxx/pqxx>

#include <iostream>

#include "server/BoardRanks.h"
#include "server/RedeemRules.h"
#include "server/StorageSchema.h"

namespace fe::server {
namespace {

// Parameters are bound as values; an absent number travels as -1 and becomes NULL in the
// statement, since no count or time of ours is negative.
constexpr long long Absent = -1;
long long OrAbsent(const std::optional<std::int64_t>& value) { return value ? *value : Absent; }
std::optional<std::int64_t> OptionalInt64(const pqxx::field& field) {
    if (field.is_null())
        return std::nullopt;
    return field.as<long long>();
}

// Expects coins, max_uses, uses, expires_at and revoked as the first five columns, in that order.
// Both Redeem's query and the code listing have to keep to it.
PromoCode CodeRow(const pqxx::row& row, std::string code) {
    return {std::move(code),        row[0].as<long long>(), OptionalInt64(row[1]),
            row[2].as<long long>(), OptionalInt64(row[3]),  row[4].as<int>() != 0};
}

// Ranks run on from offset, so offset 0 numbers the rows 1, 2, 3. For the rows around a player
// these numbers are provisional, since BoardRanks::Around overwrites them.
std::vector<ScoreEntry> Entries(const pqxx::result& rows, std::int64_t offset) {
    std::vector<ScoreEntry> entries;
    for (const auto& row : rows) {
        entries.push_back(
            {offset + static_cast<std::int64_t>(entries.size()) + 1, row[0].as<std::string>(), row[1].as<long long>()});
    }
    return entries;
}

// The order has to match the one the rank blocks use, or a leader's place here would differ from
// the rank computed for the same player.
constexpr const char* RowsSql =
    "SELECT player_id, score FROM scores WHERE board_id = $1 ORDER BY score DESC, player_id LIMIT $2 OFFSET $3";

}  // namespace

// A capacity of 0 would leave Acquire waiting forever once the first connection was lost, and a
// block has to keep at least one row when it is split.
PostgresStorage::PostgresStorage(std::string uri, std::size_t connections, std::int64_t blockRows)
    : _uri(std::move(uri)), _capacity(connections == 0 ? 1 : connections), _blockRows(blockRows < 1 ? 1 : blockRows) {}

PostgresStorage::~PostgresStorage() = default;

// Prepares the tables on a first connection, which then becomes the pool's first idle one. On
// failure it returns null with the reason in error.
std::unique_ptr<PostgresStorage> PostgresStorage::Open(const std::string& uri, std::size_t connections,
                                                       std::string& error, std::int64_t blockRows) {
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage(uri, connections, blockRows));
    try {
        auto first = std::make_unique<pqxx::connection>(uri);
        {
            pqxx::work tx(*first);
            // Service processes starting together would race to create the same tables.
            tx.exec("SELECT pg_advisory_xact_lock(727001)");
            tx.exec(StorageSchema::Create("BIGINT"));
            const auto version = tx.exec(StorageSchema::ReadVersion);
            // A NULL version counts as older than any, so such a database goes through the upgrade
            // as well.
            const std::optional<std::int64_t> found = OptionalInt64(version[0][0]);
            if (found && *found > StorageSchema::Version) {
                error = "the database is of a newer service (version " + std::to_string(*found) + ")";
                // Leaving without a commit rolls back whatever the creation statements did, so a
                // newer database stays as it was.
                return nullptr;
            }
            if (!found || *found < StorageSchema::Version) {
                // Runs in the transaction that created the tables and holds the lock, so a failed
                // upgrade leaves nothing half made and a process waiting on the lock reads the
                // version only after this one has finished.
                tx.exec(StorageSchema::Upgrade(storage->_blockRows));
                std::cerr << "storage: the database tables were made or upgraded to version " << StorageSchema::Version
                          << "\n";
            }
            tx.commit();
        }
        std::lock_guard lock(storage->_mutex);
        // The connection made above takes up one place of the capacity.
        storage->_open = 1;
        storage->_idle.push_back(std::move(first));
    } catch (const std::exception& e) {
        error = std::string("cannot open the PostgreSQL database: ") + e.what();
        return nullptr;
    }
    return storage;
}

// _open counts the connections that are idle, lent out or being opened, and never passes
// _capacity. With a capacity of 2 and both lent out, a third caller sleeps until Release returns
// one or frees its place.
std::unique_ptr<pqxx::connection> PostgresStorage::Acquire() {
    std::unique_lock lock(_mutex);
    _released.wait(lock, [this] { return !_idle.empty() || _open < _capacity; });
    if (!_idle.empty()) {
        auto connection = std::move(_idle.back());
        _idle.pop_back();
        return connection;
    }
    // The place is taken under the lock, before connecting, so other threads cannot open too many
    // meanwhile. Connecting is slow, so it happens with the lock released.
    ++_open;
    lock.unlock();
    try {
        return std::make_unique<pqxx::connection>(_uri);
    } catch (const std::exception&) {
        // Gives the reserved place back and wakes a waiter. Run still holds a null connection when
        // the exception reaches it, so the place is not given back twice.
        Release(nullptr);
        throw;
    }
}

// Null stands for a connection that is lost or was never opened: its place is freed, and the next
// caller may open a new one.
void PostgresStorage::Release(std::unique_ptr<pqxx::connection> connection) {
    {
        std::lock_guard lock(_mutex);
        if (connection) {
            _idle.push_back(std::move(connection));
        } else {
            --_open;
        }
    }
    // One connection or one place became available, so one waiter is enough.
    _released.notify_one();
}

// A lambda that returns early still commits; only an exception rolls back. Since the commit itself
// can fail after the lambda has run, callers must drop their captured results when this returns
// false.
bool PostgresStorage::Run(const std::function<void(pqxx::transaction_base&)>& work) {
    std::unique_ptr<pqxx::connection> connection;
    try {
        connection = Acquire();
        {
            // The inner scope ends the transaction before the connection goes back to the pool,
            // where another thread could pick it up at once.
            pqxx::work tx(*connection);
            work(tx);
            tx.commit();
        }
        Release(std::move(connection));
        return true;
    } catch (const pqxx::sql_error& e) {
        // Only the error's class is logged: the server's own text may quote a device id.
        std::cerr << "storage: a PostgreSQL transaction failed with SQLSTATE " << e.sqlstate() << "\n";
        // Null here means Acquire threw, and it has already settled the pool's count.
        if (connection)
            Release(nullptr);
        return false;
    } catch (const std::exception&) {
        // A connection that failed mid-transaction is not trusted again; a fresh one replaces it.
        std::cerr << "storage: the PostgreSQL connection failed\n";
        if (connection)
            Release(nullptr);
        return false;
    }
}

// Decides first on a plain read, and for a limited code once more under the row lock. Say a code
// allows 100 uses and has 99, and two devices arrive together: both may pass the first read, but
// the second waits at the lock and is then judged on 100 uses.
RedeemOutcome PostgresStorage::Redeem(const std::string& code, const std::string& deviceId, std::int64_t now) {
    RedeemOutcome outcome = RedeemRules::StorageFailure();
    const bool ran = Run([&](pqxx::transaction_base& tx) {
        constexpr const char* Find = "SELECT coins, max_uses, uses, expires_at, revoked FROM codes WHERE code = $1";
        // Reads the code and whether this device has used it, stores the verdict in outcome and
        // returns the row. Called again under the lock, it also sees a redemption by the same
        // device that committed in between.
        const auto decide = [&](const pqxx::result& found) {
            std::optional<PromoCode> row;
            if (!found.empty())
                row = CodeRow(found[0], code);
            const auto seen = tx.exec_params("SELECT 1 FROM redemptions WHERE code = $1 AND device_id = $2", code,
                                             deviceId);
            outcome = RedeemRules::Decide(row, !seen.empty(), now);
            return row;
        };
        // A refusal read without a lock is final: uses, redemptions and revocation only grow.
        std::optional<PromoCode> row = decide(tx.exec_params(Find, code));
        if (outcome.Status != RedeemStatus::OK)
            return;
        // A code for a number of players is counted under its row lock, which makes every other
        // redemption of it that could still succeed wait until this one commits. A code for every
        // device needs no count and no lock: the (code, device) key alone lets each device in
        // once, so a campaign's code does not make all its players queue.
        const bool limited = row->MaxUses.has_value();
        // Reading row here relies on Decide never answering OK for a code that was not found.
        if (limited) {
            row = decide(tx.exec_params(std::string(Find) + " FOR UPDATE", code));
            if (outcome.Status != RedeemStatus::OK)
                return;
            // The count and the redemption below commit together, so a use is never counted
            // without its device on record.
            tx.exec_params("UPDATE codes SET uses = uses + 1 WHERE code = $1", code);
        }
        // If another transaction is inserting the same pair, this statement waits for it: it
        // inserts nothing when that one commits and goes ahead when it rolls back.
        const auto recorded = tx.exec_params(
            "INSERT INTO redemptions (code, device_id, redeemed_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING", code,
            deviceId, static_cast<long long>(now));
        // The same device racing itself for a code without a count: the other attempt won.
        if (recorded.affected_rows() == 0)
            outcome = RedeemRules::Decide(row, true, now);
    });
    // An outcome of OK must not survive a failed commit, because nothing was recorded then.
    return ran ? outcome : RedeemRules::StorageFailure();
}

// A duplicate code inserts no row, so added stays false although the transaction succeeds. Run is
// evaluated first, so added is final when it is read.
bool PostgresStorage::AddCode(const PromoCode& code, std::int64_t now) {
    bool added = false;
    return Run([&](pqxx::transaction_base& tx) {
               const auto r = tx.exec_params(
                   "INSERT INTO codes (code, coins, max_uses, uses, expires_at, revoked, created_at) "
                   "VALUES ($1, $2, NULLIF($3::bigint, -1), 0, NULLIF($4::bigint, -1), 0, $5) ON CONFLICT DO NOTHING",
                   code.Code, static_cast<long long>(code.Coins), OrAbsent(code.MaxUses), OrAbsent(code.ExpiresAt),
                   static_cast<long long>(now));
               added = r.affected_rows() == 1;
           }) &&
           added;
}

// An empty list means there are no codes; nullopt means the read failed.
std::optional<std::vector<PromoCode>> PostgresStorage::ListCodes() {
    std::vector<PromoCode> codes;
    const bool ran = Run([&](pqxx::transaction_base& tx) {
        const auto rows = tx.exec(StorageSchema::ListCodes);
        // The listing has to supply the code's text as a sixth column, after the five that CodeRow
        // reads.
        for (const auto& row : rows)
            codes.push_back(CodeRow(row, row[5].as<std::string>()));
    });
    if (!ran)
        return std::nullopt;
    return codes;
}

bool PostgresStorage::RevokeCode(const std::string& code) {
    bool revoked = false;
    return Run([&](pqxx::transaction_base& tx) {
               // PostgreSQL counts matched rows, changed or not, so revoking a code a second time
               // also returns true.
               revoked = tx.exec_params("UPDATE codes SET revoked = 1 WHERE code = $1", code).affected_rows() == 1;
           }) &&
           revoked;
}

// ON CONFLICT names no column, so a clash on any unique key leaves the table alone and returns
// false.
bool PostgresStorage::AddPlayer(const std::string& playerId, const std::string& tokenHash, std::int64_t now) {
    bool added = false;
    return Run([&](pqxx::transaction_base& tx) {
               added = tx.exec_params(
                             "INSERT INTO players (player_id, token_hash, created_at) VALUES ($1, $2, $3) "
                             "ON CONFLICT DO NOTHING",
                             playerId, tokenHash, static_cast<long long>(now))
                           .affected_rows() == 1;
           }) &&
           added;
}

// An unknown hash and a failed database both give nullopt, so the caller cannot tell them apart.
std::optional<std::string> PostgresStorage::PlayerByTokenHash(const std::string& tokenHash) {
    std::optional<std::string> player;
    const bool ran = Run([&](pqxx::transaction_base& tx) {
        const auto r = tx.exec_params("SELECT player_id FROM players WHERE token_hash = $1", tokenHash);
        if (!r.empty())
            player = r[0][0].as<std::string>();
    });
    return ran ? player : std::nullopt;
}

// Stores the better score and, when the player's place in the order changes, moves the row's count
// from its old block to its new one. Scores and counts change in one transaction, so the sum of a
// board's block counts stays equal to its number of rows.
std::optional<std::int64_t> PostgresStorage::ReportScore(const std::string& playerId, const std::string& boardId,
                                                         std::int64_t score, std::int64_t now) {
    std::optional<std::int64_t> best;
    const bool ran = Run([&](pqxx::transaction_base& tx) {
        // Every writer of a board holds its first block's row lock to the end of its
        // transaction, so no two processes count into or split the board's blocks at once;
        // each statement after the lock reads what the previous holder committed.
        tx.exec_params(BoardRanks::AddFirstBlock, boardId);
        tx.exec_params(
            "SELECT 1 FROM rank_blocks WHERE board_id = $1 AND start_score = 9223372036854775807 "
            "AND start_player = '' FOR UPDATE",
            boardId);
        // Has to be read before the upsert, which returns only the resulting score. The old score
        // is needed to find the block that still counts this player.
        const auto old = tx.exec_params(BoardRanks::PlayerScore, boardId, playerId);
        const auto r = tx.exec_params(
            "INSERT INTO scores (player_id, board_id, score, updated_at) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (player_id, board_id) DO UPDATE SET "
            "score = GREATEST(scores.score, EXCLUDED.score), "
            "updated_at = CASE WHEN EXCLUDED.score > scores.score THEN EXCLUDED.updated_at "
            "ELSE scores.updated_at END "
            "RETURNING score",
            playerId, boardId, static_cast<long long>(score), static_cast<long long>(now));
        best = r[0][0].as<long long>();
        // Without an improvement the row keeps its place, so no block changes: with 500 stored, a
        // report of 300 returns 500 and stops here.
        if (!old.empty() && *best <= old[0][0].as<long long>())
            return;
        if (!old.empty()) {
            const BoardRanks::Block from = BlockOf(tx, boardId, old[0][0].as<long long>(), playerId);
            CountInto(tx, boardId, from, -1);
            // The drop has to come before the next lookup. A block looked up earlier could be the
            // one deleted here, and the count added to it would be lost.
            tx.exec_params(BoardRanks::DropEmptyBlock, boardId, static_cast<long long>(from.StartScore),
                           from.StartPlayer);
        }
        const BoardRanks::Block into = BlockOf(tx, boardId, *best, playerId);
        CountInto(tx, boardId, into, 1);
        // into was read after the old row was counted out and before this one was counted in, so
        // adding one is right even when both lie in the same block.
        const std::int64_t players = into.Players + 1;
        // With 256 rows to a block, 512 are still left whole; the 513th causes a split into 256
        // and 257.
        if (players <= 2 * _blockRows)
            return;
        // The block keeps its first rows; a new block starts at the row after them.
        const auto cut = tx.exec_params(BoardRanks::RowsFrom, boardId, static_cast<long long>(into.StartScore),
                                        into.StartPlayer, static_cast<long long>(_blockRows + 1),
                                        static_cast<long long>(_blockRows));
        // The first row returned, after skipping _blockRows, opens the new block. Should there be
        // none, at throws and the whole report is rolled back.
        tx.exec_params(BoardRanks::AddBlock, boardId, cut.at(0)[1].as<long long>(), cut.at(0)[0].as<std::string>(),
                       static_cast<long long>(players - _blockRows));
        // Takes away exactly what the new block received: 256 - 513 = -257.
        CountInto(tx, boardId, into, _blockRows - players);
    });
    return ran ? best : std::nullopt;
}

// Finds the block by key alone, so it also works for a place the player has just left. With starts
// at the first block and at (500, k), the key (500, a) belongs to the first block, while (500, m)
// and (400, a) belong to the second.
BoardRanks::Block PostgresStorage::BlockOf(pqxx::transaction_base& tx, const std::string& boardId, std::int64_t score,
                                           const std::string& playerId) {
    const auto found = tx.exec_params(BoardRanks::FindBlock, boardId, static_cast<long long>(score), playerId);
    // Failing the transaction keeps a board without blocks from answering wrong ranks.
    if (found.empty()) {
        // The cause is printed here because Run does not log the exception's text.
        std::cerr << "storage: a board's row has no rank block\n";
        throw std::runtime_error("a board's row has no rank block");
    }
    return {found[0][0].as<long long>(), found[0][1].as<std::string>(), found[0][2].as<long long>()};
}

// Only the stored count changes, and block.Players keeps the value it was read with. A negative
// change takes rows out.
void PostgresStorage::CountInto(pqxx::transaction_base& tx, const std::string& boardId, const BoardRanks::Block& block,
                                std::int64_t change) {
    tx.exec_params(BoardRanks::CountIntoBlock, boardId, static_cast<long long>(block.StartScore), block.StartPlayer,
                   static_cast<long long>(change));
}

std::optional<BoardPage> PostgresStorage::LoadPage(const std::string& boardId, const std::string& playerId) {
    BoardPage page;
    const bool ran = Run([&](pqxx::transaction_base& tx) {
        // One snapshot for all reads, so the leaders, the blocks and the ranks around the player agree.
        tx.exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY");
        page.Top = Entries(tx.exec_params(RowsSql, boardId, static_cast<long long>(TopCount), 0LL), 0);
        const auto mine = tx.exec_params(BoardRanks::PlayerScore, boardId, playerId);
        // A player without a score on this board gets the leaders alone, which is a success and
        // not a failure.
        if (mine.empty())
            return;
        const long long score = mine[0][0].as<long long>();
        const BoardRanks::Block block = BlockOf(tx, boardId, score, playerId);
        const long long start = block.StartScore;
        const auto totals = tx.exec_params(BoardRanks::Totals, boardId, start, block.StartPlayer);
        // The second form adds three ranges: the rest of the start's score, the scores in between,
        // and the player's own score up to their id. When both scores are equal the first and last
        // range would overlap and count rows twice, hence the separate form.
        const auto inside = start == score ? tx.exec_params(BoardRanks::CountWithinScore, boardId, start,
                                                            block.StartPlayer, playerId)
                                           : tx.exec_params(BoardRanks::CountAcrossScores, boardId, start,
                                                            block.StartPlayer, score, playerId);
        // Rows in earlier blocks, plus rows ahead inside this block, plus one: 256 and 10 give
        // rank 267.
        const std::int64_t rank = totals[0][1].as<long long>() + inside[0][0].as<long long>() + 1;
        const auto count = static_cast<long long>(AroundCount);
        // RowsFrom begins with the player's own row, so 4 rows before and 5 from there on cover a
        // window of 5 wherever the player falls in it.
        page.Around = BoardRanks::Around(
            rank, totals[0][0].as<long long>(),
            Entries(tx.exec_params(BoardRanks::RowsBefore, boardId, score, playerId, count - 1), 0),
            Entries(tx.exec_params(BoardRanks::RowsFrom, boardId, score, playerId, count, 0LL), 0), count);
    });
    if (!ran)
        return std::nullopt;
    // Reached only after a commit; a page partly filled before a failure is dropped above.
    return page;
}

// Unlocking again inserts nothing and keeps the first unlock time.
std::optional<bool> PostgresStorage::UnlockAchievement(const std::string& playerId, const std::string& achievementId,
                                                       std::int64_t now) {
    bool unlocked = false;
    const bool ran = Run([&](pqxx::transaction_base& tx) {
        unlocked = tx.exec_params(
                         "INSERT INTO achievements (player_id, achievement_id, unlocked_at) "
                         "VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                         playerId, achievementId, static_cast<long long>(now))
                       .affected_rows() == 1;
    });
    if (!ran)
        return std::nullopt;
    return unlocked;
}

// A player with nothing unlocked gets an empty list, which stays distinct from the nullopt of a
// failed read.
std::optional<std::vector<std::string>> PostgresStorage::ListAchievements(const std::string& playerId) {
    std::vector<std::string> ids;
    const bool ran = Run([&](pqxx::transaction_base& tx) {
        const auto r = tx.exec_params(
            "SELECT achievement_id FROM achievements WHERE player_id = $1 ORDER BY achievement_id", playerId);
        for (const auto& row : r)
            ids.push_back(row[0].as<std::string>());
    });
    if (!ran)
        return std::nullopt;
    return ids;
}

}  // namespace fe::server
