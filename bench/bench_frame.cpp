#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "SecondFrames.h"
#include "economy/BalanceManager.h"
#include "economy/Generator.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/MemorySettings.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "frontend/sim/DataFolderCopy.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "support/TestLog.h"
#include "upgrades/UpgradeScreen.h"

namespace {

using fe::bench::Loaded;
using fe::bench::SecondFrames;

// One steady one-second frame: every business pays, the cards refresh, the trackers and readouts
// look at what moved. The argument is the units owned of every business.
void BM_SteadySecondFrame(benchmark::State& state) {
    SecondFrames game(static_cast<int>(state.range(0)));
    if (!Loaded(game, state)) {
        return;
    }
    for (auto _ : state) {
        game.Frame(1.0);
    }
}
BENCHMARK(BM_SteadySecondFrame)->Arg(25)->Arg(400)->Unit(benchmark::kMicrosecond);

// One unit bought on a business card, as the greedy player presses it, and the second of play
// that follows: the price checked, the balance and the record changed, the record and the
// statistics saved, the card refreshed, then what the purchase set off shown in the next frame
// (without frames the notices it raises would pile up). Less BM_SteadySecondFrame/25, the
// purchase's own cost.
void BM_UnitPurchase(benchmark::State& state) {
    SecondFrames game(25);
    if (!Loaded(game, state)) {
        return;
    }
    auto* balance = game.Scene()->FindComponent<fe::BalanceManager>();
    auto* card = game.Scene()->FindComponents<fe::SimpleGeneratorView>().front();
    fe::PlayerData& record = *balance->PlayerData;
    const int id = card->Model()->Id;
    for (auto _ : state) {
        // The count goes back after each purchase, so every one pays the same price.
        record.OwnedGenerators[id] = 30;
        balance->Balance = 1e12;
        card->BuyGenerator();
        game.Frame(1.0);
    }
    state.counters["units"] = record.OwnedGenerators[id];
}
BENCHMARK(BM_UnitPurchase)->Unit(benchmark::kMicrosecond);

// One cash upgrade bought from the upgrade screen's list, the cheapest first, and the second of
// play that follows: the record saved with it and its entry taken out of the list. The list holds
// a few hundred, so the runs are few.
void BM_CashUpgradePurchase(benchmark::State& state) {
    SecondFrames game(25);
    if (!Loaded(game, state)) {
        return;
    }
    auto* balance = game.Scene()->FindComponent<fe::BalanceManager>();
    auto* screen = game.Scene()->FindComponent<fe::UpgradeScreen>();
    for (auto _ : state) {
        const auto& listed = screen->CashSource()->Items();
        if (listed.empty()) {
            state.SkipWithError("every upgrade is bought");
            return;
        }
        balance->Balance = 1e300;
        screen->BuyUpgrade(*listed.front());
        game.Frame(1.0);
    }
}
BENCHMARK(BM_CashUpgradePurchase)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
