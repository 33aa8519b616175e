/*
 * Times saving, loading and serializing a late-game player record. OnDiskStore gives the save and
 * load benchmarks a settings database in a temporary folder, and FillLateGame supplies the
 * record's contents. Saves go through the record to the settings, whose flush count shows how
 * often data was written out. Serializing runs on a record with no store behind it.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "LateGameRecord.h"
#include "economy/PlayerData.h"
#include "engine/FlushHold.h"
#include "engine/LogWriter.h"
#include "engine/SqliteSettings.h"
#include "support/TestLog.h"

namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps simultaneous runs apart. Within one process the name
// repeats, so only one store may exist at a time.
class OnDiskStore {
public:
    OnDiskStore() {
        _dir = fs::temp_directory_path() / ("fe-bench-playerdata-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        _settings = std::make_unique<fe::engine::SqliteSettings>((_dir / "settings.db").string(), _log);
    }
    ~OnDiskStore() {
        // Closes the database before its folder is deleted.
        _settings.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    fe::engine::SqliteSettings& Settings() { return *_settings; }
    // Whether the database is on disk; the benchmark is skipped, with the reason, if not.
    bool Ready(benchmark::State& state) {
        if (!_settings->IsPersistent()) {
            // SkipWithError does not leave the benchmark function, so the caller has to return
            // when this gives false.
            state.SkipWithError("the settings database could not be opened on disk");
            return false;
        }
        return true;
    }
    fe::engine::LogWriter& Log() { return _log; }

private:
    fs::path _dir;
    fe::test::TestLog _log;
    std::unique_ptr<fe::engine::SqliteSettings> _settings;
};

void BM_SaveLateGame(benchmark::State& state) {
    OnDiskStore store;
    if (!store.Ready(state)) {
        return;
    }
    fe::PlayerData d(store.Settings(), store.Log());
    fe::bench::FillLateGame(d);
    for (auto _ : state) {
        // A changed balance, as every real save carries one.
        d.StoredBalance += 1.0e140;
        d.Save();
    }
    state.counters["document_bytes"] = static_cast<double>(d.ToJson().size());
    state.counters["flushes"] = static_cast<double>(store.Settings().FlushCount());
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMicrosecond);

// A burst of range(0) purchases, each saving the record, as a frame or a step of the simulated
// player makes them: held (range(1) = 1), the burst is written once when it ends.
void BM_SaveBurstLateGame(benchmark::State& state) {
    OnDiskStore store;
    if (!store.Ready(state)) {
        return;
    }
    fe::PlayerData d(store.Settings(), store.Log());
    fe::bench::FillLateGame(d);
    d.Save();
    // Read after the first save, so that save's flushes are left out of the average.
    const auto first = store.Settings().FlushCount();
    const auto purchases = state.range(0);
    const bool held = state.range(1) == 1;
    for (auto _ : state) {
        // Lives for one pass of the loop, so the write made when the hold ends is timed with its
        // burst. Left empty, it holds nothing back.
        std::unique_ptr<fe::engine::FlushHold> hold;
        if (held) {
            hold = std::make_unique<fe::engine::FlushHold>(store.Settings());
        }
        for (int64_t i = 0; i < purchases; ++i) {
            // A double has about 16 digits, so this step changes the balance only while it is
            // below roughly 1e156.
            d.StoredBalance += 1.0e140;
            d.Save();
        }
    }
    const auto flushes = static_cast<double>(store.Settings().FlushCount() - first);
    // Divides by the number of bursts: 500 flushes over 50 bursts show as 10.
    state.counters["flushes_per_burst"] = benchmark::Counter(flushes, benchmark::Counter::kAvgIterations);
}
// Six runs: each burst size without and with the hold. The pair with one purchase shows what the
// hold itself costs.
BENCHMARK(BM_SaveBurstLateGame)
    ->ArgsProduct({{1, 10, 50}, {0, 1}})
    ->ArgNames({"purchases", "held"})
    ->Unit(benchmark::kMicrosecond);

void BM_ToJsonLateGame(benchmark::State& state) {
    fe::PlayerData d;
    fe::bench::FillLateGame(d);
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.ToJson());
    }
}
BENCHMARK(BM_ToJsonLateGame)->Unit(benchmark::kMicrosecond);

// The record is saved once through a separate object. Each pass then builds a new one, so its
// construction is timed along with Load, but opening the database is not.
void BM_LoadLateGame(benchmark::State& state) {
    OnDiskStore store;
    {
        fe::PlayerData saved(store.Settings(), store.Log());
        fe::bench::FillLateGame(saved);
        saved.Save();
    }
    for (auto _ : state) {
        fe::PlayerData d(store.Settings(), store.Log());
        d.Load();
        benchmark::DoNotOptimize(d.StoredBalance);
    }
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMicrosecond);

}  // namespace
