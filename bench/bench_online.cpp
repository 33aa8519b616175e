#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BoardPageBench.h"
#include "economy/PlayerData.h"
#include "platform/BoardPageParser.h"
#include "platform/OnlineServiceIds.h"
#include "progression/IdentityConverter.h"
#include "progression/OnlineLeaderboardManager.h"
#include "progression/StatsCollector.h"
#include "progression/StoreAchievementCheck.h"
#include "progression/StoreAchievementDB.h"
#include "server/SqliteStorage.h"
#include "support/TempDir.h"
#include "upgrades/CashUpgradeViewModel.h"

namespace {

constexpr int Players = 100000;

std::string PlayerId(int k) { return fmt::format("p{:016x}", k + 1); }

// A board of 100,000 players written in one transaction, so the setup takes seconds, not hours.
bool FillBoard(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* player = nullptr;
    sqlite3_stmt* score = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO players(player_id, token_hash, created_at) VALUES(?, ?, 0)", -1, &player,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO scores(player_id, board_id, score, updated_at) VALUES(?, ?, ?, 0)", -1, &score,
                       nullptr);
    const std::string board(fe::platform::TimePlayedBoardId);
    for (int k = 0; ok && k < Players; ++k) {
        const std::string id = PlayerId(k);
        const std::string hash = fmt::format("{:064x}", k);
        sqlite3_bind_text(player, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(player, 2, hash.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(player) == SQLITE_DONE;
        sqlite3_reset(player);
        sqlite3_bind_text(score, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(score, 2, board.c_str(), -1, SQLITE_TRANSIENT);
        // Play times past 2^31 ms, spread so ranks are all different.
        sqlite3_bind_int64(score, 3, 3'000'000'000LL + 7919LL * k);
        ok = ok && sqlite3_step(score) == SQLITE_DONE;
        sqlite3_reset(score);
    }
    sqlite3_finalize(player);
    sqlite3_finalize(score);
    // Written straight into the tables, the board is as a database kept before rank blocks:
    // without a version, so the next open cuts it into blocks.
    ok = ok && sqlite3_exec(db, "DELETE FROM schema_version; COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A page for a player in the middle of 100,000. Target: under 5 ms.
void BM_BoardPageOutOf100000Scores(benchmark::State& state) {
    fe::test::TempDir dir;
    const std::string path = (dir.Path() / "board.db").string();
    std::string error;
    if (!fe::server::SqliteStorage::Open(path, error) || !FillBoard(path)) {
        state.SkipWithError("the board could not be filled");
        return;
    }
    auto storage = fe::server::SqliteStorage::Open(path, error);
    if (!storage) {
        state.SkipWithError(error.c_str());
        return;
    }
    fe::bench::LoadBoardPages(state, *storage, PlayerId(Players / 2));
}
BENCHMARK(BM_BoardPageOutOf100000Scores)->Unit(benchmark::kMillisecond);

// The game's share of the same page: reading the service's answer and picking what is shown.
void BM_BoardPageReadByTheGame(benchmark::State& state) {
    std::string body = R"({"top":[)";
    for (int k = 0; k < 25; ++k) {
        body += fmt::format(R"({}{{"rank":{},"playerId":"{}","score":{}}})", k ? "," : "", k + 1, PlayerId(k),
                            9'000'000'000LL - k);
    }
    body += R"(],"around":[)";
    for (int k = 0; k < 5; ++k) {
        body += fmt::format(R"({}{{"rank":{},"playerId":"{}","score":{}}})", k ? "," : "", 49999 + k,
                            PlayerId(49998 + k), 3'000'000'000LL - k);
    }
    body += "]}";
    const std::string me = PlayerId(50000);
    const fe::IdentityConverter converter;
    std::string error;
    for (auto _ : state) {
        auto page = fe::platform::BoardPageParser::Parse(body, error);
        if (!page) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(fe::OnlineLeaderboardManager::Top3Of(*page, converter));
        benchmark::DoNotOptimize(fe::OnlineLeaderboardManager::AroundOf(*page, me, converter));
    }
}
BENCHMARK(BM_BoardPageReadByTheGame)->Unit(benchmark::kMicrosecond);

// The once-a-second check late in a game: every business past 5000 units, every cash and
// investor upgrade but the last of each bought, so no entry is met and all 87 are walked.
// Target: under 100 us.
void BM_StoreAchievementCheckLateGame(benchmark::State& state) {
    fe::PlayerData player;
    std::vector<std::unique_ptr<fe::CashUpgradeViewModel>> cash;
    std::vector<fe::CashUpgradeViewModel*> cashPointers;
    for (int id = 0; id < 429; ++id) {
        auto vm = std::make_unique<fe::CashUpgradeViewModel>();
        vm->Id = id;
        vm->GeneratorIdToUpgrade = id % 10;
        cashPointers.push_back(vm.get());
        cash.push_back(std::move(vm));
        if (id < 428) {
            player.BoughtUpgrades.push_back(id);
        }
    }
    for (int k = 0; k < 193; ++k) {
        player.BoughtUpgrades.push_back(99900 + k);
    }
    for (int b = 0; b < 10; ++b) {
        player.OwnedGenerators[b] = 4999;
    }
    player.LifetimeEarnings = 1e300;
    player.Investors = 1e23;
    player.Level = 49;
    auto& stats = fe::StatsCollector::Instance();
    stats.Set("slotsWon", 0);
    const auto table = fe::StoreAchievementDB::Table();
    for (auto _ : state) {
        const fe::StoreAchievementCheck check({&player, &stats, 19, &cashPointers, 194});
        int met = 0;
        for (const auto& item : table) {
            met += check.Check(item) ? 1 : 0;
        }
        benchmark::DoNotOptimize(met);
    }
}
BENCHMARK(BM_StoreAchievementCheckLateGame)->Unit(benchmark::kMicrosecond);

}  // namespace
