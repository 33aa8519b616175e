#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/BoardRanks.h"
#include "server/IStorage.h"

struct sqlite3;

namespace fe::server {

// The storage for one machine: a SQLite file in WAL mode with full syncs, so every answered
// redemption survives a power loss. One connection serves all threads of the process, one
// transaction at a time; other processes on the file (the admin commands) wait their turn.
class SqliteStorage final : public IStorage {
public:
    // Opens or creates the file; nullptr with the reason in error when that fails.
    // blockRows is how many rows a board's rank blocks are cut to.
    static std::unique_ptr<SqliteStorage> Open(const std::string& path, std::string& error,
                                               std::int64_t blockRows = BoardRanks::DefaultBlockRows);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    RedeemOutcome Redeem(const std::string& code, const std::string& deviceId, std::int64_t now) override;
    bool AddCode(const PromoCode& code, std::int64_t now) override;
    std::optional<std::vector<PromoCode>> ListCodes() override;
    bool RevokeCode(const std::string& code) override;
    bool AddPlayer(const std::string& playerId, const std::string& tokenHash, std::int64_t now) override;
    std::optional<std::string> PlayerByTokenHash(const std::string& tokenHash) override;
    std::optional<std::int64_t> ReportScore(const std::string& playerId, const std::string& boardId, std::int64_t score,
                                            std::int64_t now) override;
    std::optional<BoardPage> LoadPage(const std::string& boardId, const std::string& playerId) override;
    std::optional<bool> UnlockAchievement(const std::string& playerId, const std::string& achievementId,
                                          std::int64_t now) override;
    std::optional<std::vector<std::string>> ListAchievements(const std::string& playerId) override;

private:
    SqliteStorage(sqlite3* db, std::int64_t blockRows) : _db(db), _blockRows(blockRows < 1 ? 1 : blockRows) {}
    bool Exec(const char* sql);
    // Makes the tables and brings an older database to the current version.
    bool Prepare(std::string& error);
    // Logs the database's reason and answers FailUnknown.
    RedeemOutcome Failed();
    std::optional<std::vector<ScoreEntry>> Rows(const std::string& boardId, std::int64_t offset, std::int64_t limit);
    // Logs the database's reason for a failed score write or page.
    std::nullopt_t BoardFailed(const char* what);
    // False when the database fails; score stays empty when the player has no row.
    bool ScoreOf(const std::string& boardId, const std::string& playerId, std::optional<std::int64_t>& score);
    std::optional<BoardRanks::Block> BlockOf(const std::string& boardId, std::int64_t score,
                                             const std::string& playerId);
    bool CountInto(const std::string& boardId, const BoardRanks::Block& block, std::int64_t change);
    bool MoveOutOfBlock(const std::string& boardId, std::int64_t score, const std::string& playerId);
    // Counts the row in its block and splits the block when it grew past twice its size.
    bool MoveIntoBlock(const std::string& boardId, std::int64_t score, const std::string& playerId);
    // Rows next to the player's key, without ranks, by one of the BoardRanks statements.
    std::optional<std::vector<ScoreEntry>> Near(const char* sql, const std::string& boardId, std::int64_t score,
                                                const std::string& playerId, std::int64_t limit);

    std::mutex _mutex;
    sqlite3* _db;
    std::int64_t _blockRows;
};

}  // namespace fe::server
