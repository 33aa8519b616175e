#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Connection.h"
#include "engine/Signal.h"
#include "support/TestLog.h"

namespace {

// A click or a timer tick: one invocation reaching a few handlers, the common case every frame.
void BM_InvokeThreeHandlers(benchmark::State& state) {
    fe::test::TestLog log;
    fe::engine::Signal<int> signal;
    int sum = 0;
    std::vector<fe::engine::Connection> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(signal.Connect([&sum](int v) { sum += v; }));
    }
    for (auto _ : state) {
        signal.Invoke(log, "Bench", 1);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_InvokeThreeHandlers);

// A list entry bound and unbound: connect, then the connection goes.
void BM_ConnectAndDisconnect(benchmark::State& state) {
    fe::engine::Signal<int> signal;
    std::vector<fe::engine::Connection> others;
    for (int i = 0; i < state.range(0); ++i) {
        others.push_back(signal.Connect([](int) {}));
    }
    for (auto _ : state) {
        auto c = signal.Connect([](int) {});
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ConnectAndDisconnect)->Arg(1)->Arg(64);

}  // namespace
