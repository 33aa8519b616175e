/*
 * Talks to an online service over HTTP for sign-in, scores and achievements, and keeps reports in
 * an outbox until the service accepts or refuses them. ReportScore and ReportProgress store the
 * report, remember the caller as a waiter and call Flush, which has SendNext send the pending
 * entries one at a time; Answer then tells the waiters. Sending needs an account, either loaded
 * from the outbox or made by Authenticate, and a successful sign-in flushes what was stored before
 * it.
 */
#include "platform/OnlineGameServices.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LogWriter.h"
#include "platform/BoardPageParser.h"
#include "platform/UrlBuilder.h"

namespace fe::platform {
namespace {

using nlohmann::json;

// The service's own reason for a refusal, or the status when it gave none.
std::string Reason(const HttpResponse& response) {
    if (!response.Completed) {
        return response.Error;
    }
    const json body = json::parse(response.Body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return "HTTP " + std::to_string(response.Status) + ": " + body["error"].get<std::string>();
    }
    return "HTTP " + std::to_string(response.Status);
}

// Accepts 1 to maxBytes visible ASCII characters, 0x21 to 0x7E, so no blanks. The player id goes
// into request addresses and the token into BearerToken, so other bytes are stopped here.
bool Printable(const std::string& text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) {
        return false;
    }
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

OnlineGameServices::OnlineGameServices(engine::MainThreadQueue& mainThread, IHttpClient& http, engine::LogWriter& log,
                                       std::string baseUrl, const std::string& outboxPath)
    : _lane(mainThread), _http(http), _log(log), _baseUrl(std::move(baseUrl)), _outbox(outboxPath, log) {
    _account = _outbox.LoadAccount();
}

std::string OnlineGameServices::Url(std::initializer_list<std::string_view> segments) const {
    return UrlBuilder::Join(_baseUrl, segments);
}

// The answer is posted to _lane, so done does not run inside the call that asked; an empty done
// posts nothing.
void OnlineGameServices::Later(Finished done, bool success) {
    if (done) {
        _lane.Post([done = std::move(done), success] { done(success); });
    }
}

void OnlineGameServices::Authenticate(Finished done) {
    if (_account) {
        Later(std::move(done), true);
        Flush();
        return;
    }
    _signInWaiters.push_back(std::move(done));
    // Callers that arrive during a sign-in share its request and its answer, so they do not each
    // ask for a new player.
    if (_signingIn) {
        return;
    }
    _signingIn = true;
    HttpRequest request{"POST", Url({"api", "players"}), "{}", ""};
    // The answer may come after this object is gone; the weak pointer has then expired and the
    // callback leaves before it uses any member.
    std::weak_ptr<bool> alive = _alive;
    _http.Send(std::move(request), [this, alive](const HttpResponse& response) {
        if (alive.expired()) {
            return;
        }
        _signingIn = false;
        bool ok = false;
        if (response.Completed && response.Status == 201) {
            const json body = json::parse(response.Body, nullptr, false);
            if (body.is_object() && body.contains("playerId") && body["playerId"].is_string() &&
                body.contains("token") && body["token"].is_string() &&
                Printable(body["playerId"].get<std::string>(), BoardPageParser::MaxPlayerIdBytes) &&
                Printable(body["token"].get<std::string>(), 256)) {
                _account = ServiceOutbox::Account{body["playerId"].get<std::string>(),
                                                  body["token"].get<std::string>()};
                _outbox.SaveAccount(*_account);
                ok = true;
            } else {
                _log.Write("Online service: sign-in answer is not {playerId, token}");
            }
        } else {
            _log.Write("Online service: sign-in failed (" + Reason(response) + ")");
        }
        // The list is moved out first, because a waiter may call Authenticate again and add to
        // _signInWaiters during the loop.
        auto waiters = std::move(_signInWaiters);
        _signInWaiters.clear();
        for (auto& waiter : waiters) {
            if (waiter) {
                waiter(ok);
            }
        }
        if (ok) {
            Flush();
        }
    });
}

void OnlineGameServices::ReportScore(const std::string& boardId, std::int64_t score, Finished done) {
    if (score < 0) {
        _log.Write("Online service: a negative score for " + boardId + " is not reported");
        Later(std::move(done), false);
        return;
    }
    _outbox.PutScore(boardId, score);
    if (done) {
        _waiters.push_back(Waiter{OutboxEntry::Kind::Score, boardId, std::move(done)});
    }
    if (!_account) {
        // The caller hears false, yet the score stays in the outbox for the flush after sign-in.
        // Answer looks only at kind and target, so the leading 0 plays no part.
        Answer(OutboxEntry{0, OutboxEntry::Kind::Score, boardId, score}, false);
        return;
    }
    Flush();
}

void OnlineGameServices::ReportProgress(const std::string& achievementId, double percent, Finished done) {
    // Written as a negation so that NaN is turned away too: 99.9 is answered false, 100 goes on.
    if (!(percent >= 100.0)) {
        // The service knows only whole achievements; partial progress stays on the device.
        Later(std::move(done), false);
        return;
    }
    if (_outbox.IsUnlocked(achievementId)) {
        Later(std::move(done), true);
        return;
    }
    _outbox.PutAchievement(achievementId);
    if (done) {
        _waiters.push_back(Waiter{OutboxEntry::Kind::Achievement, achievementId, std::move(done)});
    }
    if (!_account) {
        Answer(OutboxEntry{0, OutboxEntry::Kind::Achievement, achievementId, 0}, false);
        return;
    }
    Flush();
}

// Takes the waiters for this kind and target out of the list and posts them the same answer.
// Scores are not compared, so two reports waiting on one board are both answered by the first
// result for it.
void OnlineGameServices::Answer(const OutboxEntry& entry, bool accepted) {
    std::vector<Finished> ready;
    for (auto it = _waiters.begin(); it != _waiters.end();) {
        if (it->What == entry.What && it->Target == entry.Target) {
            ready.push_back(std::move(it->Done));
            it = _waiters.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : ready) {
        Later(std::move(done), accepted);
    }
}

// One chain of requests runs at a time: _flushing is set here and cleared when the chain runs out
// or stops on an error.
void OnlineGameServices::Flush() {
    if (_flushing || !_account) {
        return;
    }
    auto queue = _outbox.Pending();
    if (queue.empty()) {
        return;
    }
    _flushing = true;
    SendNext(std::move(queue));
}

// Sends the first entry and passes the rest on from the callback, so with entries A, B and C, B is
// sent only after A was accepted or refused. The account is used unchecked because Flush has
// already tested it.
void OnlineGameServices::SendNext(std::vector<OutboxEntry> queue) {
    if (queue.empty()) {
        // Cleared before the call to Flush, which returns at once while the flag is set.
        _flushing = false;
        // Reports queued while the last ones travelled go out now.
        if (!_outbox.Pending().empty()) {
            Flush();
        }
        return;
    }
    const OutboxEntry entry = queue.front();
    queue.erase(queue.begin());
    HttpRequest request;
    request.Method = "PUT";
    request.BearerToken = _account->Token;
    if (entry.What == OutboxEntry::Kind::Score) {
        request.Url = Url({"api", "players", _account->PlayerId, "scores", entry.Target});
        request.Body = json{{"score", entry.Score}}.dump();
    } else {
        request.Url = Url({"api", "players", _account->PlayerId, "achievements", entry.Target});
    }
    std::weak_ptr<bool> alive = _alive;
    _http.Send(std::move(request), [this, alive, entry, queue = std::move(queue)](const HttpResponse& response) {
        if (alive.expired()) {
            return;
        }
        if (response.Completed && response.Status == 200) {
            _outbox.Done(entry, true);
            Answer(entry, true);
            SendNext(queue);
            return;
        }
        if (response.Completed && response.Status >= 400 && response.Status < 500) {
            // Refused for good (an unknown board or achievement, a score out of range): sending
            // it again would be refused again.
            _log.Write("Online service: dropped a report for " + entry.Target + " (" + Reason(response) + ")");
            _outbox.Done(entry, false);
            Answer(entry, false);
            SendNext(queue);
            return;
        }
        // Reached on a failed connection, a 5xx or another unexpected status. Done is not called,
        // so this entry and those behind it wait for a later Flush: with three entries and a 503
        // on the second, the first is finished and two remain.
        _log.Write("Online service: a report for " + entry.Target + " waits (" + Reason(response) + ")");
        Answer(entry, false);
        _flushing = false;
    });
}

void OnlineGameServices::LoadScores(const std::string& boardId, ScoresLoaded done) {
    HttpRequest request;
    // With an account the request asks for the board around that player, without one for the plain
    // board.
    request.Url = _account ? Url({"api", "boards", boardId, "around", _account->PlayerId})
                           : Url({"api", "boards", boardId});
    std::weak_ptr<bool> alive = _alive;
    _http.Send(std::move(request), [this, alive, boardId, done = std::move(done)](const HttpResponse& response) {
        if (alive.expired() || !done) {
            return;
        }
        BoardScoresAnswer answer;
        if (!response.Completed || response.Status != 200) {
            answer.Reason = "The board could not be loaded (" + Reason(response) + ")";
            _log.Write("Online service: board " + boardId + " not loaded (" + Reason(response) + ")");
            done(answer);
            return;
        }
        std::string error;
        auto scores = BoardPageParser::Parse(response.Body, error);
        if (!scores) {
            _log.Write("Online service: board " + boardId + " refused: " + error);
            answer.Reason = "The board's answer was not understood";
            done(answer);
            return;
        }
        answer.Success = true;
        answer.Scores = std::move(*scores);
        done(answer);
    });
}

void OnlineGameServices::LoadAchievements(AchievementsLoaded done) {
    if (!_account) {
        // Copied now, so the posted answer gives the unlocks known at the call. It comes with
        // false because the service was not asked.
        auto known = _outbox.Unlocked();
        _lane.Post([done = std::move(done), known = std::move(known)] {
            if (done) {
                done(false, known);
            }
        });
        return;
    }
    HttpRequest request;
    request.Url = Url({"api", "players", _account->PlayerId, "achievements"});
    request.BearerToken = _account->Token;
    std::weak_ptr<bool> alive = _alive;
    _http.Send(std::move(request), [this, alive, done = std::move(done)](const HttpResponse& response) {
        if (alive.expired() || !done) {
            return;
        }
        bool ok = false;
        if (response.Completed && response.Status == 200) {
            const json body = json::parse(response.Body, nullptr, false);
            if (body.is_object() && body.contains("achievements") && body["achievements"].is_array()) {
                ok = true;
                for (const json& id : body["achievements"]) {
                    // An unusable id is skipped alone; the others still count.
                    if (id.is_string() && Printable(id.get<std::string>(), 64)) {
                        _outbox.MarkUnlocked(id.get<std::string>());
                    }
                }
            } else {
                _log.Write("Online service: the achievements answer is not {achievements: [...]}");
            }
        } else {
            _log.Write("Online service: achievements not loaded (" + Reason(response) + ")");
        }
        // Gives the outbox's whole list, so unlocks already recorded there reach the caller even
        // when ok is false.
        done(ok, _outbox.Unlocked());
    });
}

}  // namespace fe::platform
