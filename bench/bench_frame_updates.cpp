#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

#include "SecondFrames.h"
#include "economy/BalanceManager.h"
#include "economy/Generator.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/MemorySettings.h"

namespace {

// The stored places of a late run's upgrade items: one key per item, all with the long start
// the list's keys share.
std::vector<std::string> PlaceKeys(int count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys.push_back("upgradeView_siblingIndex_" + std::to_string(i % 10) + "_Upgrade item number " +
                       std::to_string(i) + "_Balance");
    }
    return keys;
}

// What an upgrade list does with the settings after a purchase, less the flush: every item's
// stored place read, and the places the move shifted (range(0) of the 22 items) written.
void BM_ListPlacesReadAndWritten(benchmark::State& state) {
    fe::engine::MemorySettings::Image image;
    fe::engine::MemorySettings settings(image);
    const auto keys = PlaceKeys(600);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        settings.SetInt(keys[i], static_cast<int>(i % 22));
    }
    const int shifted = static_cast<int>(state.range(0));
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        for (int place = 0; place < 22; ++place) {
            const std::string& key = keys[static_cast<std::size_t>(place)];
            const int stored = settings.GetInt(key, std::numeric_limits<int>::min());
            if (place >= 22 - shifted) {
                settings.SetInt(key, stored + turn);
            }
        }
        benchmark::DoNotOptimize(settings.Revision());
    }
}
BENCHMARK(BM_ListPlacesReadAndWritten)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

// A burst of range(0) single units bought on one card at one moment, as the greedy player buys
// after a claim, and the second of play that follows: each purchase awards XP, which the main
// screen's flash shows, saves the record and refreshes the card.
void BM_UnitBurst(benchmark::State& state) {
    fe::bench::SecondFrames game(25);
    if (!fe::bench::Loaded(game, state)) {
        return;
    }
    auto* balance = game.Scene()->FindComponent<fe::BalanceManager>();
    fe::SimpleGeneratorView& card = *game.Scene()->FindComponents<fe::SimpleGeneratorView>().front();
    fe::PlayerData& record = *balance->PlayerData;
    const int id = card.Model()->Id;
    const int burst = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The count goes back before each burst, so every burst pays the same prices.
        record.OwnedGenerators[id] = 30;
        balance->Balance = 1e12;
        for (int i = 0; i < burst; ++i) {
            card.BuyGenerator();
        }
        game.Frame(1.0);
    }
    state.counters["units"] = record.OwnedGenerators[id];
}
BENCHMARK(BM_UnitBurst)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
