#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/SqliteDatabase.h"
#include "platform/OutboxEntry.h"

namespace fe::platform {

// What the game owes the web service and what it already knows, kept in SQLite in the data
// folder: the signed-in account, the reports not yet accepted (one per board, the best score
// kept; one per achievement) and the achievements the service has accepted, which are never
// sent again. A kill between a report and its answer loses nothing: the report waits here.
class ServiceOutbox {
public:
    struct Account {
        std::string PlayerId;
        std::string Token;
    };

    ServiceOutbox(const std::string& path, engine::LogWriter& log);

    std::optional<Account> LoadAccount() const;
    void SaveAccount(const Account& account);

    // Queues a score; a lower one than the board's queued score changes nothing.
    void PutScore(const std::string& boardId, std::int64_t score);
    // Queues an achievement unless the service has it already or it waits already.
    void PutAchievement(const std::string& achievementId);
    std::vector<OutboxEntry> Pending() const;
    // The service accepted (or refused for good) the entry; an achievement accepted is remembered.
    void Done(const OutboxEntry& entry, bool accepted);

    bool IsUnlocked(const std::string& achievementId) const;
    std::vector<std::string> Unlocked() const;
    void MarkUnlocked(const std::string& achievementId);

private:
    void Check(int step, const char* what) const;

    engine::LogWriter& _log;
    engine::SqliteDatabase _db;
};

}  // namespace fe::platform
