#include <benchmark/benchmark.h>

#include "frontend/sim/DataFolderCopy.h"
#include "frontend/sim/Simulator.h"

namespace {

// Hours of greedy play in frames of up to a second, from a new game: the cost of the
// simulator's runs that tune the economy (a day should take well under a second).
void BM_GreedyHours(benchmark::State& state) {
    for (auto _ : state) {
        auto folder = fe::sim::DataFolderCopy::Empty();
        fe::sim::Simulator::Options o;
        o.hours = static_cast<double>(state.range(0));
        o.dataFolder = folder->Path();
        fe::sim::Simulator simulator(o);
        simulator.Run();
        benchmark::DoNotOptimize(simulator.SimulatedSeconds());
    }
}
BENCHMARK(BM_GreedyHours)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
