#include <benchmark/benchmark.h>

#include "frontend/sim/DataFolderCopy.h"
#include "frontend/sim/Simulator.h"

namespace {

// Hours of greedy play in frames of up to a second, from a new game, on one seed: the cost of
// the simulator's runs that tune the economy (a day should take well under a second). Seeds
// differ in when the investors' growth takes the balance past the double range, after which
// the greedy player buys at most one thing a look.
void BM_GreedyHours(benchmark::State& state) {
    double purchases = 0.0;
    for (auto _ : state) {
        auto folder = fe::sim::DataFolderCopy::Empty();
        fe::sim::Simulator::Options o;
        o.hours = static_cast<double>(state.range(0));
        o.seed = static_cast<unsigned>(state.range(1));
        o.dataFolder = folder->Path();
        fe::sim::Simulator simulator(o);
        simulator.Run();
        benchmark::DoNotOptimize(simulator.SimulatedSeconds());
        purchases = simulator.Record().Summary(simulator.SimulatedSeconds())["purchases"].get<double>();
    }
    state.counters["purchases"] = purchases;
}
BENCHMARK(BM_GreedyHours)
    ->ArgNames({"hours", "seed"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({2, 2})
    // The day the speed target is set on: the seed with the most resets and purchases.
    ->Args({24, 1})
    ->Args({24, 2})
    ->Args({24, 3})
    ->Unit(benchmark::kMillisecond);

}  // namespace
