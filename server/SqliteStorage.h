#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/IStorage.h"

struct sqlite3;

namespace fe::server {

// The storage for one machine: a SQLite file in WAL mode with full syncs, so every answered
// redemption survives a power loss. One connection serves all threads of the process, one
// transaction at a time; other processes on the file (the admin commands) wait their turn.
class SqliteStorage final : public IStorage {
public:
    // Opens or creates the file; nullptr with the reason in error when that fails.
    static std::unique_ptr<SqliteStorage> Open(const std::string& path, std::string& error);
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
    explicit SqliteStorage(sqlite3* db) : _db(db) {}
    bool Exec(const char* sql);
    // Logs the database's reason and answers FailUnknown.
    RedeemOutcome Failed();
    std::optional<std::vector<ScoreEntry>> Rows(const std::string& boardId, std::int64_t offset, std::int64_t limit);

    std::mutex _mutex;
    sqlite3* _db;
};

}  // namespace fe::server
