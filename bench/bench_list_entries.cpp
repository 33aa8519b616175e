#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "economy/BalanceManager.h"
#include "engine/Engine.h"
#include "mvvm/ListView.h"
#include "upgrades/UpgradeScreen.h"

namespace {

using fe::bench::BenchGame;

// The cash upgrade list of the real game, every business owned, and its entry template either
// copied from one built entry, as the game does, or built by its recipe for every entry.
void BuildCashEntries(benchmark::State& state, bool copied) {
    BenchGame game("list-entries", [](fe::PlayerData& record, fe::LocalData&, auto&) {
        BenchGame::OwnManaged(record, 25);
        record.StoredBalance = 1e300;
    });
    auto* scene = game.Scene();
    auto* screen = scene != nullptr ? scene->FindComponent<fe::UpgradeScreen>() : nullptr;
    if (screen == nullptr || screen->CashUpgradeListView == nullptr) {
        state.SkipWithError("the game scene has no upgrade screen");
        return;
    }
    fe::ListView& list = *screen->CashUpgradeListView;
    std::vector<fe::TypeTemplateMapping> mapping = list.TemplateMapping();
    for (auto& type : mapping) {
        type.Template.Copied = copied;
    }
    list.SetTemplateMapping(std::move(mapping));
    for (auto _ : state) {
        list.SetDataSource(screen->CashSource());
        game.Frame();
    }
    state.counters["entries"] = static_cast<double>(list.Items().size());
}

// Every cash entry made again and the frame that takes them in and frees the old ones.
void BM_CashEntriesCopied(benchmark::State& state) { BuildCashEntries(state, true); }
void BM_CashEntriesByRecipe(benchmark::State& state) { BuildCashEntries(state, false); }
BENCHMARK(BM_CashEntriesCopied)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashEntriesByRecipe)->Unit(benchmark::kMillisecond);

}  // namespace
