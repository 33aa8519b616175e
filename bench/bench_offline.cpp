/*
 * Times two money operations on a late-game world: the payout for a long absence, and a run of
 * purchases saved to disk. TenBusinesses registers a mock game service, binds the statistics, then
 * loads a scene whose Build makes the balance manager, its player record and ten wired businesses.
 * The benchmarks then call the balance manager directly, without running frames. The payout uses
 * an in-memory database, while the purchases use a file in a temporary folder.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/MockGameService.h"
#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "economy/BalanceManager.h"
#include "economy/GameManager.h"
#include "economy/Generator.h"
#include "economy/OfflineTimer.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SqliteSettings.h"
#include "platform/SimulatedClock.h"
#include "progression/PlayerLevelManager.h"
#include "progression/StatsCollector.h"
#include "scenes/ExecutionOrder.h"
#include "support/TestLog.h"

namespace {

namespace fs = std::filesystem;

// Stands in for a machine with no network: nothing is reachable, opening a link reports failure
// and no quit is ever requested.
class NoDevice final : public fe::engine::IDevice {
public:
    std::string UniqueIdentifier() const override { return "bench"; }
    fe::engine::InternetReachability Reachability() const override {
        return fe::engine::InternetReachability::NotReachable;
    }
    bool OpenUrl(const std::string&) override { return false; }
    void Quit() override {}
    bool QuitRequested() const override { return false; }
};

// A folder of its own under the system's temp folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // then holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "fare-empire-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        _path = pattern;
    }
    ~TempFolder() {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// The money side of the game scene with all ten businesses, late in a run: every business
// owned by the hundreds and run by a manager.
class TenBusinesses {
public:
    explicit TenBusinesses(const std::string& settingsPath)
        : settings(settingsPath, log), engine(settings, log, device) {
        // The service and the statistics binding are in place before the scene loads, so
        // components can find them as they start.
        fe::ServiceLocator::Instance().Register<fe::IGameService>(fe::ServiceLocator::NoFactory(),
                                                                  std::make_shared<fe::MockGameService>(clock));
        fe::StatsCollector::Instance().Bind(settings, log);
        engine.Scenes().Register(1, "Money", [this](fe::engine::Scene& s) { return Build(s); });
        engine.Scenes().LoadScene(1);
        // Runs one frame up front, so first-frame work does not land in the timed loops.
        engine.Frame(1.0 / 60);
    }
    // Unloads the scene while the settings, log and engine members still exist, since the player
    // record in it was built on the settings and log.
    ~TenBusinesses() { engine.Scenes().UnloadAll(); }

    fe::engine::SceneBuild Build(fe::engine::Scene& s) {
        auto& systems = s.CreateObject("Systems");
        systems.AddComponent<fe::ApplicationStateHandler>().SetExecutionOrder(fe::LifecycleOrder);
        auto& game = systems.AddComponent<fe::GameManager>();
        systems.AddComponent<fe::PlayerLevelManager>();
        balance = &s.CreateObject("BalanceManager").AddComponent<fe::BalanceManager>();
        balance->SetExecutionOrder(fe::BalanceManagerOrder);
        // The balance manager owns the record. The global reference set below is a plain pointer
        // to it, so it is valid only as long as that manager keeps this record.
        balance->PlayerData = std::make_unique<fe::PlayerData>(settings, log);
        auto& pd = *balance->PlayerData;
        // Far more than the purchases can use up: at this size a double cannot even register the
        // loss of a price of a few units.
        pd.StoredBalance = 1e300;
        pd.Investors = 1e6;
        for (int id = 0; id < 10; ++id) {
            pd.OwnedGenerators[id] = 100 + 37 * id;
            pd.HiredManagers[id] = true;
            pd.ProfitMultipliers[id] = 3.0 * (id + 1);
            pd.TimeMultipliers[id] = 1.5;
        }
        fe::GlobalRefs::PlayerData = &pd;
        // Businesses are added in id order, so Generators[0] is business 0. Business 9, for
        // example, has 433 units, a base cost of 40 and a cycle of 6 seconds.
        for (int id = 0; id < 10; ++id) {
            auto& obj = s.CreateObject("Business" + std::to_string(id));
            auto& gen = obj.AddComponent<fe::Generator>();
            gen.Id = id;
            gen.BaseCost = 4.0 * (id + 1);
            // Gentle enough that ten thousand more units still have a finite price.
            gen.IncrementFactor = 1.0001;
            gen.BaseGeneration = 1.0 + id;
            gen.TimeToGenerate = 0.6f * static_cast<float>(id + 1);
            obj.AddComponent<fe::OfflineTimer>().Id = id;
            auto& view = obj.AddComponent<fe::SimpleGeneratorView>();
            view.SetExecutionOrder(fe::ControllerOrder);
            view.BalanceManager = balance;
            view.GameManager = &game;
            balance->Generators.push_back(&gen);
        }
        co_return;
    }

    // Members are built in this order: settings takes the log, and the engine takes settings, log
    // and device, so each has to stay above its users.
    fe::test::TestLog log{256};
    fe::engine::SqliteSettings settings;
    NoDevice device;
    fe::engine::Engine engine;
    // Goes before the engine, so the services the registry holds never outlive it.
    fe::ProcessStateGuard processState;
    fe::platform::SimulatedClock clock{fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0)};
    fe::BalanceManager* balance = nullptr;
};

// The offline payout at the start of a game that was away for 30 days.
void BM_GenerateOffline30Days(benchmark::State& state) {
    TenBusinesses world(":memory:");
    const auto span = fe::engine::TimeSpan(30 * fe::engine::DateTime::TicksPerDay);
    for (auto _ : state) {
        // The same world is asked for the full 30 days on each pass; building it is not timed.
        benchmark::DoNotOptimize(world.balance->GenerateOffline(span));
    }
}
BENCHMARK(BM_GenerateOffline30Days);

// A burst of single-unit purchases, each saving the record and the statistics to a settings
// file on disk, as tapping the buy button does.
void BM_BuyOneUnitWithSaveOnDisk(benchmark::State& state) {
    // Declared before the world, so it is destroyed after it and the folder is removed once the
    // database is no longer in use.
    TempFolder folder;
    TenBusinesses world((folder.Path() / "settings.db").string());
    fe::Generator& gen = *world.balance->Generators[0];
    for (auto _ : state) {
        world.balance->BuyGenerator(gen, false);
    }
    state.counters["purchases"] = static_cast<double>(state.iterations());
    // Shows whether the purchases went through, as the call's outcome is not checked in the loop:
    // from 100 units, 10,000 purchases should end at 10,100.
    state.counters["owned"] = world.balance->PlayerData->OwnedGenerators[0];
}
// The count is fixed because each purchase changes the world, so runs of different lengths would
// measure different states.
BENCHMARK(BM_BuyOneUnitWithSaveOnDisk)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
