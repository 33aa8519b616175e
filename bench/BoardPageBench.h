#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/BoardPageParser.h"
#include "platform/OnlineServiceIds.h"
#include "progression/IdentityConverter.h"
#include "progression/OnlineLeaderboardManager.h"
#include "server/ApiService.h"
#include "server/IStorage.h"

namespace fe::bench {

// The page the leaderboard screen asks for: the service reads the leaders and the ranks around
// the player, and the game reads the page and picks the top three and the neighbourhood.
inline void LoadBoardPages(benchmark::State& state, fe::server::IStorage& storage, const std::string& me) {
    fe::server::ApiService api(storage, [] { return std::int64_t{0}; });
    const std::string target = "/api/boards/" + std::string(fe::platform::TimePlayedBoardId) + "/around/" + me;
    const fe::IdentityConverter converter;
    std::string error;
    for (auto _ : state) {
        const auto response = api.Handle("GET", target, "", "");
        auto page = fe::platform::BoardPageParser::Parse(response.Body, error);
        const auto mine = [&](const fe::platform::BoardScore& row) { return row.PlayerId == me; };
        if (!page || std::none_of(page->begin(), page->end(), mine)) {
            state.SkipWithError(page ? "the player is not on the page" : error.c_str());
            break;
        }
        benchmark::DoNotOptimize(fe::OnlineLeaderboardManager::Top3Of(*page, converter));
        benchmark::DoNotOptimize(fe::OnlineLeaderboardManager::AroundOf(*page, me, converter));
    }
}

}  // namespace fe::bench
