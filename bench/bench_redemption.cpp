#include <benchmark/benchmark.h>

#include <string>

#include "server/SqliteStorage.h"
#include "support/TempDir.h"

namespace {

using namespace fe::server;

// One redemption through the storage interface on the one-machine backend, each committed with
// a full sync: a per-device code, so every iteration records a new (code, device) pair.
void BM_RedeemDurably(benchmark::State& state) {
    fe::test::TempDir dir;
    std::string error;
    auto storage = SqliteStorage::Open((dir.Path() / "bench.db").string(), error);
    if (!storage || !storage->AddCode({"BENCH", 10, std::nullopt, 0, std::nullopt, false}, 0)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::int64_t device = 0;
    for (auto _ : state) {
        const RedeemOutcome outcome = storage->Redeem("BENCH", "device-" + std::to_string(device++), 1);
        if (outcome.Status != RedeemStatus::OK) {
            state.SkipWithError("a redemption failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RedeemDurably)->Unit(benchmark::kMicrosecond);

// A refused redemption (the device has it already) reads but writes nothing.
void BM_RedeemRefused(benchmark::State& state) {
    fe::test::TempDir dir;
    std::string error;
    auto storage = SqliteStorage::Open((dir.Path() / "bench.db").string(), error);
    if (!storage || !storage->AddCode({"BENCH", 10, 1, 0, std::nullopt, false}, 0)) {
        state.SkipWithError(error.c_str());
        return;
    }
    storage->Redeem("BENCH", "first", 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(storage->Redeem("BENCH", "first", 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RedeemRefused)->Unit(benchmark::kMicrosecond);

}  // namespace
