#include <benchmark/benchmark.h>

#include <memory>

#include "economy/PlayerData.h"
#include "engine/MemorySettings.h"
#include "engine/SqliteSettings.h"
#include "frontend/sim/DataFolderCopy.h"
#include "scenes/GameSession.h"
#include "support/TestLog.h"

namespace {

// A mid-run record, as the simulator's purchases save it.
void FillMidRun(fe::PlayerData& record) {
    for (int id = 0; id <= 9; ++id) {
        record.OwnedGenerators[id] = 100 + id;
        record.HiredManagers[id] = true;
        record.ProfitUpgradeLevel[id] = 5 + id;
    }
    for (int i = 0; i < 200; ++i) {
        record.BoughtUpgrades.push_back(i);
    }
}

void SavePurchases(benchmark::State& state, fe::PlayerData& record) {
    for (auto _ : state) {
        // A purchase always moves the balance, so every save has something to write.
        record.StoredBalance += 1.0;
        record.Save();
    }
}

// One purchase's save into a settings file in the simulator's memory folder, where the
// store's own work is all that is left of a flush. A simulated day makes tens of thousands.
void BM_SimulatedPurchaseSave(benchmark::State& state) {
    auto folder = fe::sim::DataFolderCopy::Empty();
    fe::test::TestLog log;
    fe::engine::SqliteSettings settings((folder->Path() / fe::GameSession::SettingsFileName).string(), log);
    if (!settings.IsPersistent()) {
        state.SkipWithError("the settings database could not be opened");
        return;
    }
    fe::PlayerData record(settings, log);
    FillMidRun(record);
    SavePurchases(state, record);
    state.counters["flushes"] = static_cast<double>(settings.FlushCount());
}
BENCHMARK(BM_SimulatedPurchaseSave)->Unit(benchmark::kMicrosecond);

// The same save as the simulator makes it now: its settings stay in memory for the whole run.
void BM_SimulatedPurchaseSaveInMemory(benchmark::State& state) {
    fe::engine::MemorySettings::Image image;
    fe::engine::MemorySettings settings(image);
    fe::test::TestLog log;
    fe::PlayerData record(settings, log);
    FillMidRun(record);
    SavePurchases(state, record);
    state.counters["flushes"] = static_cast<double>(settings.FlushCount());
}
BENCHMARK(BM_SimulatedPurchaseSaveInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
