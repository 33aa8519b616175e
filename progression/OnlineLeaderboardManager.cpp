/*
 * Sends the player's level and play time to the game-services client and turns loaded score pages
 * into leaderboard entries. Both queries go through Load, which picks the board's converter, asks
 * the client and raises the matching event when the answer arrives. Top3Of and AroundOf do the
 * selection without touching the client or any member, and both build their result through Window
 * and Entry.
 */
#include "progression/OnlineLeaderboardManager.h"

#include <algorithm>
#include <limits>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/LogWriter.h"
#include "platform/IGameServicesClient.h"
#include "progression/LeaderboardConstants.h"
#include "progression/LeaderboardWindow.h"
#include "progression/PlayTimeCount.h"

namespace fe {
namespace {

LeaderboardScore Entry(const platform::BoardScore& score, const IValueConverter& converter) {
    LeaderboardScore entry;
    // The rank is narrowed to int, so one beyond its range is held at the largest int instead of
    // wrapping.
    entry.Rank = static_cast<int>(std::min<std::int64_t>(score.Rank, std::numeric_limits<int>::max()));
    entry.UserId = score.PlayerId;
    entry.FormattedValue = converter.ConvertFrom(score.Value, BaseLeaderboardManager::DisplayMultiplier);
    return entry;
}

// Expects a range that lies within scores: First is included and End is not, so First 2 and End 5
// yield the entries at 2, 3 and 4.
LeaderboardScoreEventArgs Window(const std::vector<platform::BoardScore>& scores, LeaderboardWindow::Range range,
                                 const IValueConverter& converter) {
    LeaderboardScoreEventArgs args;
    args.Success = true;
    for (std::size_t i = range.First; i < range.End; ++i) {
        args.Data.push_back(Entry(scores[i], converter));
    }
    return args;
}

}  // namespace

OnlineLeaderboardManager::OnlineLeaderboardManager(std::shared_ptr<IGameService> gameService,
                                                   std::shared_ptr<platform::IGameServicesClient> client,
                                                   engine::LogWriter& log)
    : BaseLeaderboardManager(std::move(gameService), log), _client(std::move(client)) {}

void OnlineLeaderboardManager::SubmitLevel() {
    // Without a player record or a client there is nothing to send, and the call quietly does
    // nothing.
    if (!GlobalRefs::PlayerData || !_client) {
        return;
    }
    _client->ReportScore(LeaderboardConstants::leaderboard_level, GlobalRefs::PlayerData->Level, nullptr);
}

void OnlineLeaderboardManager::SubmitTimeSpent(engine::TimeSpan /*timeSpent*/) {
    if (!_gameService || !_client) {
        return;
    }
    // Measured here, as the caller's span is the same time taken a moment earlier.
    const double total = PlayTimeCount::CountUntilNow(*_gameService);
    // The total is in milliseconds and goes out with a multiplier of 1. Counting it also restarts
    // the running count, so calling this twice does not add the same stretch twice.
    _client->ReportScore(LeaderboardConstants::leaderboard_time_played, _identityConverter.ConvertTo(total, 1),
                         nullptr);
}

LeaderboardScoreEventArgs OnlineLeaderboardManager::Top3Of(const std::vector<platform::BoardScore>& scores,
                                                           const IValueConverter& converter) {
    if (scores.empty()) {
        // An empty page counts as a failure with a reason, so listeners never get a success
        // without entries from here.
        return {false, {}, NoScoresReason, {}};
    }
    // Sorts a copy, since the page belongs to the caller; entries of equal rank keep the order
    // they came in.
    auto sorted = scores;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const platform::BoardScore& a, const platform::BoardScore& b) { return a.Rank < b.Rank; });
    return Window(sorted, LeaderboardWindow::Top3(sorted.size()), converter);
}

LeaderboardScoreEventArgs OnlineLeaderboardManager::AroundOf(const std::vector<platform::BoardScore>& scores,
                                                             const std::string& localUserId,
                                                             const IValueConverter& converter) {
    if (scores.empty()) {
        return {false, {}, NoScoresReason, {}};
    }
    const auto found = std::find_if(scores.begin(), scores.end(), [&](const platform::BoardScore& s) {
        // An empty local id matches nobody, even a score whose own player id is empty.
        return !localUserId.empty() && s.PlayerId == localUserId;
    });
    // A player who is not on the page is treated as index 0, so the window is taken around the
    // first entry. The page's own order is used here, without sorting.
    const std::size_t index = found == scores.end() ? 0 : static_cast<std::size_t>(found - scores.begin());
    return Window(scores, LeaderboardWindow::AroundPlayer(scores.size(), index), converter);
}

void OnlineLeaderboardManager::GetTop3(const std::string& leaderboardId) { Load(leaderboardId, true); }

void OnlineLeaderboardManager::Get5AroundPlayer(const std::string& leaderboardId) { Load(leaderboardId, false); }

void OnlineLeaderboardManager::Load(const std::string& leaderboardId, bool top3) {
    const IValueConverter* converter = GetConverter(leaderboardId);
    if (!converter || !_client) {
        // No converter means no way to show the entries: answer at once rather than never.
        LeaderboardScoreEventArgs args{false, {}, "Unknown leaderboard id: " + leaderboardId, leaderboardId};
        _log.Write("Leaderboard: " + args.Reason);
        top3 ? RaiseTop3(_log, args) : RaiseGet5(_log, args);
        return;
    }
    // Lets the callback notice that the manager was destroyed while the request was under way; it
    // must check this before using any member.
    std::weak_ptr<bool> alive = _alive;
    _client->LoadScores(leaderboardId,
                        [this, alive, leaderboardId, converter, top3](const platform::BoardScoresAnswer& answer) {
                            if (alive.expired()) {
                                return;
                            }
                            LeaderboardScoreEventArgs args;
                            if (!answer.Success) {
                                // A failed answer without a reason of its own gets the general
                                // one, so the event does not carry an empty text.
                                args.Reason = answer.Reason.empty() ? NoScoresReason : answer.Reason;
                            } else if (top3) {
                                args = Top3Of(answer.Scores, *converter);
                            } else {
                                args = AroundOf(answer.Scores, _client->LocalUserId(), *converter);
                            }
                            // Has to follow the branches above: Top3Of and AroundOf replace args
                            // whole and leave the id empty.
                            args.LeaderboardId = leaderboardId;
                            top3 ? RaiseTop3(_log, args) : RaiseGet5(_log, args);
                        });
}

}  // namespace fe
