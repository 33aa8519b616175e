#include <benchmark/benchmark.h>

#include <string>

#include "economy/PlayerData.h"

namespace {

// A record of a run in full swing: ten businesses in every map, each with its multipliers and
// item levels, and a few hundred upgrades bought.
fe::PlayerData RunInFullSwing() {
    fe::PlayerData d;
    for (int id = 0; id <= 9; ++id) {
        d.ResearchedGenerators[id] = true;
        d.OwnedGenerators[id] = 400 + id * 13;
        d.TimeMultipliers[id] = 2.0 * (id + 1);
        d.ProfitMultipliers[id] = 3.0e9 * (id + 1) / 7.0;
        d.PermanentTimeMultipliers[id] = 1.1 + id / 3.0;
        d.PermanentProfitMultipliers[id] = 2.0 + id / 9.0;
        d.HiredManagers[id] = true;
        d.HiredManagerType[id] = id % 3;
        d.ProfitUpgradeLevel[id] = 3 + id;
        d.SpeedUpgradeLevel[id] = 2 + id;
    }
    for (int i = 0; i < 300; ++i) {
        d.BoughtUpgrades.push_back(i * 2 + 1);
    }
    d.Investors = 1.25e9;
    d.LifetimeEarnings = 7.5e30;
    d.StoredBalance = 3.0e28;
    return d;
}

// Every purchase saves the record, and a purchase moves one business's entry in a map or two.
void BM_DocumentAfterUnitPurchase(benchmark::State& state) {
    fe::PlayerData d = RunInFullSwing();
    int business = 0;
    for (auto _ : state) {
        ++d.OwnedGenerators[business];
        d.StoredBalance *= 0.97;
        business = (business + 1) % 10;
        benchmark::DoNotOptimize(d.ToJson());
    }
}
BENCHMARK(BM_DocumentAfterUnitPurchase)->Unit(benchmark::kMicrosecond);

void BM_DocumentAfterItemPurchase(benchmark::State& state) {
    fe::PlayerData d = RunInFullSwing();
    int business = 0;
    int level = 0;
    for (auto _ : state) {
        // A new level of a business's profit item: its multiplier and its level move.
        level = (level + 1) % 97;
        d.ProfitMultipliers[business] = 3.0e9 * (level + 1);
        d.ProfitUpgradeLevel[business] = level;
        d.StoredBalance *= 0.97;
        business = (business + 1) % 10;
        benchmark::DoNotOptimize(d.ToJson());
    }
}
BENCHMARK(BM_DocumentAfterItemPurchase)->Unit(benchmark::kMicrosecond);

}  // namespace
