#include <benchmark/benchmark.h>

#include "LateGameRecord.h"
#include "economy/PlayerData.h"

namespace {

// Every purchase saves the record, and a purchase moves one business's entry in a map or two.
void BM_DocumentAfterUnitPurchase(benchmark::State& state) {
    fe::PlayerData d;
    fe::bench::FillLateGame(d);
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
    fe::PlayerData d;
    fe::bench::FillLateGame(d);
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
