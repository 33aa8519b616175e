#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/SqliteSettings.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "support/TestLog.h"

namespace {

// What one purchase does to the statistics (one counter added, then saved), with a stored
// record of range(0) names loaded first: the cost must not grow with that record.
void BM_StatsWriteAfterLoadingNames(benchmark::State& state) {
    fe::test::TestLog log;
    fe::engine::SqliteSettings settings(":memory:", log);
    nlohmann::json names = nlohmann::json::object();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        names["custom" + std::to_string(i)] = static_cast<double>(i);
    }
    settings.SetString(fe::StatsCollector::KEY, nlohmann::json{{"Stats", names}}.dump());
    fe::StatsCollector::ResetInstance();
    auto& stats = fe::StatsCollector::Instance();
    stats.Bind(settings, log);
    stats.Load();
    for (auto _ : state) {
        stats.Add(fe::Stats::UNITS_BOUGHT, 1.0);
        stats.Save();
        benchmark::ClobberMemory();
    }
    state.counters["names"] = static_cast<double>(stats.All().size());
    fe::StatsCollector::ResetInstance();
}
BENCHMARK(BM_StatsWriteAfterLoadingNames)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
