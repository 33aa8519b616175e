#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchGame.h"

namespace {

using fe::bench::BenchGame;

// One frame of the whole game scene; the argument is the units owned of every business
// (25 keeps cycles longer than a frame, 400 makes the fast ones pay continuously).
void BM_GameSceneFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    // All ten businesses owned and managed, played at 60 frames a second.
    BenchGame game("frame-" + std::to_string(units), [units](fe::PlayerData& record, fe::LocalData&, auto&) {
        BenchGame::OwnManaged(record, units);
        record.StoredBalance = 1e12;
    });
    if (!game.InGame()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_GameSceneFrame)->Arg(25)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
