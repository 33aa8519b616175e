#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ApiResponse.h"
#include "server/IStorage.h"

namespace fe::server {

// The service's endpoints, apart from any HTTP library: a method, the raw request target, the
// Authorization header and the body go in, a status and a JSON body come out.
//
//   GET  /api/promocode/{code}/{device}                 redeem a promo code
//   POST /api/players                                   sign in as a new player
//   PUT  /api/players/{player}/scores/{board}           report a score (own only)
//   GET  /api/boards/{board}                            the leaders
//   GET  /api/boards/{board}/around/{player}            the leaders and the ranks around a player
//   GET  /api/players/{player}/achievements             the player's unlocked achievements
//   PUT  /api/players/{player}/achievements/{id}        unlock one
class ApiService {
public:
    static constexpr std::size_t MaxCodeBytes = 64;
    static constexpr std::size_t MaxDeviceIdBytes = 128;
    static constexpr std::size_t MaxBodyBytes = 4096;

    ApiService(IStorage& storage, std::function<std::int64_t()> nowUnixSeconds);

    ApiResponse Handle(std::string_view method, std::string_view rawTarget, std::string_view authorization,
                       std::string_view body);

    // A promo code's text is acceptable when it has 1 to MaxCodeBytes bytes and no control character.
    static bool IsAcceptableCode(const std::string& code);
    static ApiResponse Error(int status, const std::string& reason);

private:
    ApiResponse Redeem(const std::string& code, const std::string& deviceId);
    ApiResponse SignIn(std::string_view body);
    ApiResponse ReportScore(const std::string& playerId, const std::string& boardId, std::string_view authorization,
                            std::string_view body);
    ApiResponse Board(const std::string& boardId, const std::string& playerId);
    ApiResponse Achievements(const std::string& playerId, std::string_view authorization);
    ApiResponse Unlock(const std::string& playerId, const std::string& achievementId, std::string_view authorization);
    // Empty when the header carries the token of playerId; else the refusal to answer with.
    std::optional<ApiResponse> Refusal(const std::string& playerId, std::string_view authorization);

    IStorage& _storage;
    std::function<std::int64_t()> _now;
};

}  // namespace fe::server
