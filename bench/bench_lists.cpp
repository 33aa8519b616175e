#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchGame.h"
#include "economy/BalanceManager.h"
#include "engine/Engine.h"
#include "mvvm/ListView.h"
#include "upgrades/UpgradeScreen.h"

namespace {

using fe::bench::BenchGame;

// The real game with every business owned and money for every cash upgrade, so that each list
// entry is a real upgrade entry with its sound, bindings and buy control.
BenchGame RichGame(const std::string& name) {
    return BenchGame(name, [](fe::PlayerData& record, fe::LocalData&, auto&) {
        BenchGame::OwnManaged(record, 25);
        record.StoredBalance = 1e300;
    });
}

fe::UpgradeScreen* ScreenOf(BenchGame& game) {
    auto* scene = game.Scene();
    return scene != nullptr ? scene->FindComponent<fe::UpgradeScreen>() : nullptr;
}

// Every cash upgrade entry dropped and built again, as each load of the game scene builds them,
// and the frame that takes the new objects in and sweeps away the old ones.
void BM_BuildCashEntries(benchmark::State& state) {
    BenchGame game = RichGame("lists-build");
    auto* screen = ScreenOf(game);
    if (screen == nullptr || screen->CashUpgradeListView == nullptr) {
        state.SkipWithError("the game scene has no upgrade screen");
        return;
    }
    for (auto _ : state) {
        screen->CashUpgradeListView->SetDataSource(screen->CashSource());
        game.Frame();
    }
    state.counters["entries"] = static_cast<double>(screen->CashUpgradeListView->Items().size());
}
BENCHMARK(BM_BuildCashEntries)->Unit(benchmark::kMillisecond);

// One cash upgrade bought from the full list: its entry is removed, the entries below close the
// gap and the window is bound again. A fixed run of purchases, since each one shortens the list.
void BM_BuyCashUpgrade(benchmark::State& state) {
    BenchGame game = RichGame("lists-buy");
    auto* screen = ScreenOf(game);
    if (screen == nullptr || screen->CashSource() == nullptr || screen->CashSource()->Count() < 400) {
        state.SkipWithError("the game scene has too few cash upgrades");
        return;
    }
    for (auto _ : state) {
        screen->BuyUpgrade(*screen->CashSource()->Items().front());
    }
    state.counters["left"] = static_cast<double>(screen->CashSource()->Count());
}
BENCHMARK(BM_BuyCashUpgrade)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
