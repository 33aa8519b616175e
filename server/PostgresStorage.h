#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/BoardRanks.h"
#include "server/IStorage.h"

#include <pqxx/connection>
#include <pqxx/transaction_base>

namespace fe::server {

// The storage for when players outgrow one machine: a PostgreSQL database that any number of
// service processes share. A redemption locks its code's row for the length of its transaction,
// and the (code, device) pair is a unique key, so a code is paid exactly once however many
// processes race for it.
class PostgresStorage final : public IStorage {
public:
    // connections bounds this process's share of the database's connections; blockRows is how
    // many rows a board's rank blocks are cut to.
    static std::unique_ptr<PostgresStorage> Open(const std::string& uri, std::size_t connections, std::string& error,
                                                 std::int64_t blockRows = BoardRanks::DefaultBlockRows);
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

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
    PostgresStorage(std::string uri, std::size_t connections, std::int64_t blockRows);
    // The block holding a key; throws when there is none, which fails the transaction.
    static BoardRanks::Block BlockOf(pqxx::transaction_base& tx, const std::string& boardId, std::int64_t score,
                                     const std::string& playerId);
    static void CountInto(pqxx::transaction_base& tx, const std::string& boardId, const BoardRanks::Block& block,
                          std::int64_t change);
    // Runs work in one transaction on a pooled connection and commits it; false when the
    // database failed, after which the connection is dropped rather than reused.
    bool Run(const std::function<void(pqxx::transaction_base&)>& work);
    std::unique_ptr<pqxx::connection> Acquire();
    void Release(std::unique_ptr<pqxx::connection> connection);

    std::string _uri;
    std::size_t _capacity;
    std::int64_t _blockRows;
    std::size_t _open = 0;
    std::vector<std::unique_ptr<pqxx::connection>> _idle;
    std::mutex _mutex;
    std::condition_variable _released;
};

}  // namespace fe::server
