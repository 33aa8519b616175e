#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/PromoCode.h"
#include "server/RedeemOutcome.h"
#include "server/ScoreEntry.h"

namespace fe::server {

// Everything the service keeps. Each operation is one transaction in the database, so any
// number of service processes sharing it stay correct; a failure of the database answers with
// the failure value of the operation (FailUnknown, false, nullopt) and never throws.
class IStorage {
public:
    // How many leaders a page shows and how many ranks around the player.
    static constexpr std::size_t TopCount = 25;
    static constexpr std::size_t AroundCount = 5;

    virtual ~IStorage() = default;

    // Counts one use of the code for the device and records the pair, or says why not.
    virtual RedeemOutcome Redeem(const std::string& code, const std::string& deviceId, std::int64_t now) = 0;

    // False when the code exists already or the database fails.
    virtual bool AddCode(const PromoCode& code, std::int64_t now) = 0;
    virtual std::optional<std::vector<PromoCode>> ListCodes() = 0;
    // False when there is no such code (or the database fails).
    virtual bool RevokeCode(const std::string& code) = 0;

    // Only the token's hash is stored; false when the id or the hash is taken already.
    virtual bool AddPlayer(const std::string& playerId, const std::string& tokenHash, std::int64_t now) = 0;
    // The public id of the player holding the token with this hash.
    virtual std::optional<std::string> PlayerByTokenHash(const std::string& tokenHash) = 0;

    // Keeps the better of the stored and the new score and returns it.
    virtual std::optional<std::int64_t> ReportScore(const std::string& playerId, const std::string& boardId,
                                                    std::int64_t score, std::int64_t now) = 0;
    // The leaders and, when playerId has a score on the board, the ranks around it.
    virtual std::optional<BoardPage> LoadPage(const std::string& boardId, const std::string& playerId) = 0;

    // True when newly unlocked, false when it was already; nullopt when the database fails.
    virtual std::optional<bool> UnlockAchievement(const std::string& playerId, const std::string& achievementId,
                                                  std::int64_t now) = 0;
    virtual std::optional<std::vector<std::string>> ListAchievements(const std::string& playerId) = 0;
};

}  // namespace fe::server
