#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/MainThreadLane.h"
#include "platform/IGameServicesClient.h"
#include "platform/IHttpClient.h"
#include "platform/OutboxEntry.h"
#include "platform/ServiceOutbox.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// Game services on the game's own web service. Sign-in makes a player once and keeps its
// public id and token in the outbox's database; scores and achievements go into the outbox
// first and leave it one at a time once the service accepted them, so a report made offline
// or cut short by a kill is sent later. An achievement the service has is never sent again.
// The token and the device id are never written to the log.
class OnlineGameServices final : public IGameServicesClient {
public:
    OnlineGameServices(engine::MainThreadQueue& mainThread, IHttpClient& http, engine::LogWriter& log,
                       std::string baseUrl, const std::string& outboxPath);

    void Authenticate(Finished done) override;
    bool IsAuthenticated() const override { return _account.has_value(); }
    std::string LocalUserId() const override { return _account ? _account->PlayerId : std::string(); }

    void ReportScore(const std::string& boardId, std::int64_t score, Finished done) override;
    void LoadScores(const std::string& boardId, ScoresLoaded done) override;
    void ReportProgress(const std::string& achievementId, double percent, Finished done) override;
    void LoadAchievements(AchievementsLoaded done) override;

    // Sends what waits in the outbox, one report at a time; a transfer that fails leaves the
    // rest for the next sign-in or report.
    void Flush();
    std::size_t PendingReports() const { return _outbox.Pending().size(); }

private:
    struct Waiter {
        OutboxEntry::Kind What;
        std::string Target;
        Finished Done;
    };
    void SendNext(std::vector<OutboxEntry> queue);
    void Answer(const OutboxEntry& entry, bool accepted);
    void Later(Finished done, bool success);
    std::string Url(std::initializer_list<std::string_view> segments) const;

    engine::MainThreadLane _lane;
    IHttpClient& _http;
    engine::LogWriter& _log;
    std::string _baseUrl;
    ServiceOutbox _outbox;
    std::optional<ServiceOutbox::Account> _account;
    bool _signingIn = false;
    bool _flushing = false;
    std::vector<Finished> _signInWaiters;
    std::vector<Waiter> _waiters;
    // Guards answers that arrive after the client went: the lambdas hold it weakly.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace fe::platform
