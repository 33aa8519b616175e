/*
 * Answers the HTTP API for promo codes, players, scores, boards and achievements. Handle splits
 * the target, limits the body, finds the path's shape and calls one handler, which checks its
 * input, uses the storage and returns a status with a JSON body. Handlers for a player's own
 * record pass through Refusal before they touch it, which compares the holder of the bearer token
 * with the player in the path. Times passed to the storage come from the clock given to the
 * constructor.
 */
#include "server/ApiService.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/OnlineServiceIds.h"
#include "server/Secrets.h"
#include "server/TargetSplitter.h"

namespace fe::server {
namespace {

using nlohmann::json;

ApiResponse Json(int status, const json& body) { return {status, body.dump()}; }

template <std::size_t N>
bool Known(const std::array<std::string_view, N>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 letters, would be
// negative and count as below 0x20.
bool HasControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

json EntriesJson(const std::vector<ScoreEntry>& entries) {
    json rows = json::array();
    for (const auto& e : entries)
        rows.push_back({{"rank", e.Rank}, {"playerId", e.PlayerId}, {"score", e.Score}});
    return rows;
}

// One shape of path: literal segments must match, empty ones are parameters.
bool Shape(const std::vector<std::string>& segments, std::initializer_list<const char*> shape) {
    if (segments.size() != shape.size())
        return false;
    std::size_t i = 0;
    for (const char* part : shape) {
        // An empty part accepts whatever stands in that place, so {"api", "boards", ""} matches
        // api/boards/x but not api/boards, which is one segment short.
        if (*part != '\0' && segments[i] != part)
            return false;
        ++i;
    }
    return true;
}

}  // namespace

ApiService::ApiService(IStorage& storage, std::function<std::int64_t()> nowUnixSeconds)
    : _storage(storage), _now(std::move(nowUnixSeconds)) {}

ApiResponse ApiService::Error(int status, const std::string& reason) { return Json(status, {{"error", reason}}); }

bool ApiService::IsAcceptableCode(const std::string& code) {
    return !code.empty() && code.size() <= MaxCodeBytes && !HasControl(code);
}

ApiResponse ApiService::Handle(std::string_view method, std::string_view rawTarget, std::string_view authorization,
                               std::string_view body) {
    const auto split = TargetSplitter::Split(rawTarget);
    if (!split.Ok)
        return Error(400, split.Error);
    const auto& s = split.Segments;
    // Checked before routing, so an oversized body is refused whatever the path.
    if (body.size() > MaxBodyBytes)
        return Error(413, "the body is too large");

    // Runs the handler when the method fits. The shape has matched by then, so a wrong method on a
    // known path gets 405, while an unknown path reaches the 404 at the end.
    const auto route = [&](const char* wanted, auto&& answer) -> ApiResponse {
        if (method != wanted)
            return Error(405, std::string("this path answers only ") + wanted);
        return answer();
    };
    if (Shape(s, {"api", "promocode", "", ""}))
        return route("GET", [&] { return Redeem(s[2], s[3]); });
    if (Shape(s, {"api", "players"}))
        return route("POST", [&] { return SignIn(body); });
    if (Shape(s, {"api", "players", "", "scores", ""})) {
        return route("PUT", [&] { return ReportScore(s[2], s[4], authorization, body); });
    }
    if (Shape(s, {"api", "boards", ""}))
        return route("GET", [&] { return Board(s[2], ""); });
    if (Shape(s, {"api", "boards", "", "around", ""}))
        return route("GET", [&] { return Board(s[2], s[4]); });
    if (Shape(s, {"api", "players", "", "achievements"})) {
        return route("GET", [&] { return Achievements(s[2], authorization); });
    }
    if (Shape(s, {"api", "players", "", "achievements", ""})) {
        return route("PUT", [&] { return Unlock(s[2], s[4], authorization); });
    }
    return Error(404, "no such endpoint");
}

ApiResponse ApiService::Redeem(const std::string& code, const std::string& deviceId) {
    if (!IsAcceptableCode(code))
        return Error(400, "the code is empty, too long or has a control character");
    if (deviceId.size() > MaxDeviceIdBytes || HasControl(deviceId)) {
        return Error(400, "the device id is too long or has a control character");
    }
    // Whatever the storage decides goes back as 200, with the result in Status; the 400 answers
    // above are for malformed input.
    const RedeemOutcome outcome = _storage.Redeem(code, deviceId, _now());
    return Json(200, {{"Status", static_cast<int>(outcome.Status)},
                      {"Message", outcome.Message},
                      {"Value", static_cast<double>(outcome.Coins)}});
}

ApiResponse ApiService::SignIn(std::string_view body) {
    if (!body.empty()) {
        // With false as the last argument a parse failure gives a discarded value instead of an
        // exception, and that is not an object. So {} passes, while [] and broken text get 400.
        const json parsed = json::parse(body, nullptr, false);
        if (!parsed.is_object() || !parsed.empty())
            return Error(400, "sign-in takes no body or an empty object");
    }
    const auto playerId = Secrets::NewPlayerId();
    const auto token = Secrets::NewToken();
    if (!playerId || !token)
        return Error(503, "no randomness for a new player");
    // The storage receives a hash and not the token, so the reply below is where the player gets
    // the token itself.
    if (!_storage.AddPlayer(*playerId, Secrets::Hash(*token), _now()))
        return Error(503, "the player was not stored");
    return Json(201, {{"playerId", *playerId}, {"token", *token}});
}

// Returns nothing when the caller may go on, or else the response to send. The form of the id, the
// scheme and the form of the token are checked before the storage is asked. A token without a
// holder gives 401, and one that belongs to another player gives 403.
std::optional<ApiResponse> ApiService::Refusal(const std::string& playerId, std::string_view authorization) {
    constexpr std::string_view Scheme = "Bearer ";
    if (!Secrets::IsPlayerId(playerId))
        return Error(404, "no such player");
    if (authorization.substr(0, Scheme.size()) != Scheme)
        return Error(401, "a bearer token is needed");
    // The prefix has matched, so the header is at least that long and this substr cannot throw.
    // With nothing after the prefix the token is empty and is left to IsToken.
    const std::string token(authorization.substr(Scheme.size()));
    if (!Secrets::IsToken(token))
        return Error(401, "the token is not one of ours");
    const auto holder = _storage.PlayerByTokenHash(Secrets::Hash(token));
    if (!holder)
        return Error(401, "the token is not one of ours");
    if (*holder != playerId)
        return Error(403, "a player may change only their own record");
    return std::nullopt;
}

ApiResponse ApiService::ReportScore(const std::string& playerId, const std::string& boardId,
                                    std::string_view authorization, std::string_view body) {
    if (!Known(platform::BoardIds, boardId))
        return Error(404, "no such board");
    if (auto refusal = Refusal(playerId, authorization))
        return *refusal;
    const json parsed = json::parse(body, nullptr, false);
    // The size test refuses extra members: {"score": 5, "x": 1} has two and gets 400. The key must
    // be known to exist before the lookup below.
    if (!parsed.is_object() || parsed.size() != 1 || !parsed.contains("score")) {
        return Error(400, "the body must be {\"score\": N}");
    }
    const json& score = parsed["score"];
    // Whole numbers only, from 0 to the largest 64-bit score; play time in milliseconds passes
    // 32 bits within a month.
    const bool whole = score.is_number_unsigned() || (score.is_number_integer() && score.get<std::int64_t>() >= 0);
    // The library keeps a parsed non-negative integer as unsigned, so 9223372036854775808 gets
    // this far and needs the upper check; without it the conversion to a signed value below would
    // not keep the number. 5.0 is a floating-point number and is refused.
    if (!whole || (score.is_number_unsigned() &&
                   score.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        return Error(400, "the score must be a whole number from 0 to 9223372036854775807");
    }
    const auto best = _storage.ReportScore(playerId, boardId, score.get<std::int64_t>(), _now());
    if (!best)
        return Error(503, "the score was not stored");
    return Json(200, {{"best", *best}});
}

ApiResponse ApiService::Board(const std::string& boardId, const std::string& playerId) {
    if (!Known(platform::BoardIds, boardId))
        return Error(404, "no such board");
    // An empty id means that no player was asked for; another one must have the right form before
    // it reaches the storage.
    if (!playerId.empty() && !Secrets::IsPlayerId(playerId))
        return Error(404, "no such player");
    const auto page = _storage.LoadPage(boardId, playerId);
    if (!page)
        return Error(503, "the board could not be read");
    return Json(200, {{"top", EntriesJson(page->Top)}, {"around", EntriesJson(page->Around)}});
}

ApiResponse ApiService::Achievements(const std::string& playerId, std::string_view authorization) {
    if (auto refusal = Refusal(playerId, authorization))
        return *refusal;
    const auto ids = _storage.ListAchievements(playerId);
    // A missing value is a failed read, whereas an empty list is a normal answer.
    if (!ids)
        return Error(503, "the achievements could not be read");
    return Json(200, {{"achievements", *ids}});
}

ApiResponse ApiService::Unlock(const std::string& playerId, const std::string& achievementId,
                               std::string_view authorization) {
    if (!Known(platform::StoreAchievementIds, achievementId))
        return Error(404, "no such achievement");
    if (auto refusal = Refusal(playerId, authorization))
        return *refusal;
    // A false result is still a success and goes out as newlyUnlocked false; 503 is for a missing
    // result.
    const auto unlocked = _storage.UnlockAchievement(playerId, achievementId, _now());
    if (!unlocked)
        return Error(503, "the achievement was not stored");
    return Json(200, {{"achievementId", achievementId}, {"newlyUnlocked", *unlocked}});
}

}  // namespace fe::server
