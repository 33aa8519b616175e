#include <benchmark/benchmark.h>

#include <memory>

#include "economy/PlayerData.h"
#include "engine/SqliteSettings.h"
#include "frontend/sim/DataFolderCopy.h"
#include "scenes/GameSession.h"
#include "support/TestLog.h"

namespace {

// One purchase's save as the simulator makes it: a mid-run record written to the settings
// store in the simulator's memory folder, where the store's own work is all that is left of a
// flush. A simulated day makes tens of thousands of these.
void BM_SimulatedPurchaseSave(benchmark::State& state) {
    auto folder = fe::sim::DataFolderCopy::Empty();
    fe::test::TestLog log;
    fe::engine::SqliteSettings settings((folder->Path() / fe::GameSession::SettingsFileName).string(), log);
    if (!settings.IsPersistent()) {
        state.SkipWithError("the settings database could not be opened");
        return;
    }
    fe::PlayerData record(settings, log);
    for (int id = 0; id <= 9; ++id) {
        record.OwnedGenerators[id] = 100 + id;
        record.HiredManagers[id] = true;
        record.ProfitUpgradeLevel[id] = 5 + id;
    }
    for (int i = 0; i < 200; ++i) {
        record.BoughtUpgrades.push_back(i);
    }
    for (auto _ : state) {
        // A purchase always moves the balance, so every save has something to write.
        record.StoredBalance += 1.0;
        record.Save();
    }
    state.counters["flushes"] = static_cast<double>(settings.FlushCount());
}
BENCHMARK(BM_SimulatedPurchaseSave)->Unit(benchmark::kMicrosecond);

}  // namespace
