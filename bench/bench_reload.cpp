#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Signal.h"
#include "upgrades/UpgradesDB.h"

namespace {

// The signals of a screen built and torn down without ever being shown: the clicks of a long
// list's buttons and the change notices of its items, none of which gets a handler.
void BM_SignalsWithoutHandlers(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<fe::engine::Signal<>>> signals;
        signals.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            signals.push_back(std::make_unique<fe::engine::Signal<>>());
        }
        benchmark::DoNotOptimize(signals.data());
    }
}
BENCHMARK(BM_SignalsWithoutHandlers)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What every start of the game scene asks of the upgrade catalogues.
void BM_StartAsksForTheUpgradeLists(benchmark::State& state) {
    for (auto _ : state) {
        fe::UpgradesDB::LoadInternalString();
        fe::UpgradesDB::LoadInvestorStrings();
        benchmark::DoNotOptimize(fe::UpgradesDB::Upgrades());
    }
    fe::UpgradesDB::Unload();
}
BENCHMARK(BM_StartAsksForTheUpgradeLists)->Unit(benchmark::kMicrosecond);

}  // namespace
