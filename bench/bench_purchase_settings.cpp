#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/MemorySettings.h"
#include "engine/SqliteSettings.h"
#include "support/TestLog.h"

namespace {

// The keys of a late run's stored item order: one per upgrade item, with the long shared
// start the order's keys have.
std::vector<std::string> OrderKeys(int count) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys.push_back("UpgradeItemPosition_" + std::to_string(i % 10) + "_item" + std::to_string(i) + "_Balance");
    }
    return keys;
}

// What an item purchase leaves the settings to do: the record's text written again, the
// places of the items the move shifted (range(0) of them) written, and one flush. The keys
// are the same from one purchase to the next, as the same lists are bought from all day.
void PurchaseWrites(benchmark::State& state, fe::engine::ISettings& settings) {
    const auto keys = OrderKeys(600);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        settings.SetInt(keys[i], static_cast<int>(i));
    }
    const std::string record(10000, 'r');
    settings.Flush();
    const auto shifted = static_cast<std::size_t>(state.range(0));
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        settings.SetString("PlayerData", record);
        for (std::size_t i = 0; i < shifted; ++i) {
            settings.SetInt(keys[keys.size() - 1 - i], turn + static_cast<int>(i));
        }
        settings.Flush();
        benchmark::ClobberMemory();
    }
}

void BM_PurchaseWritesInMemory(benchmark::State& state) {
    fe::engine::MemorySettings::Image image;
    fe::engine::MemorySettings settings(image);
    PurchaseWrites(state, settings);
}
BENCHMARK(BM_PurchaseWritesInMemory)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_PurchaseWritesToDatabase(benchmark::State& state) {
    fe::test::TestLog log;
    fe::engine::SqliteSettings settings(":memory:", log);
    PurchaseWrites(state, settings);
}
BENCHMARK(BM_PurchaseWritesToDatabase)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
