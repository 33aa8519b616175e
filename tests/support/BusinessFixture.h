#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/IGameService.h"
#include "app/MockGameService.h"
#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "economy/BalanceManager.h"
#include "economy/GameManager.h"
#include "economy/Generator.h"
#include "economy/LocalData.h"
#include "economy/OfflineTimer.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SqliteSettings.h"
#include "monetization/IAPManager.h"
#include "platform/IAnalytics.h"
#include "platform/SimulatedClock.h"
#include "progression/StatsCollector.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/BusinessRowBuilder.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/MainScreenBuilder.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::test {

// Keeps the names of the analytics events the game sent.
class RecordedAnalytics final : public platform::IAnalytics {
public:
    void CustomEvent(const std::string& name, const Parameters& /*parameters*/) override { events.push_back(name); }
    std::vector<std::string> events;
};

// One business on the screen with everything its controller talks to, wired as the game
// wires them: the shared components ("Systems": lifecycle fan-out, balance manager with the
// scene's record, game, level, coin store and ad managers) and the business's row
// ("Businesses/Rickshaws": model, timer, controller) with its panels, labels, bars, buttons
// and effects, without the row's looks. The clock moves only with
// the frames and when told; the store is in memory and outlives scene loads, so a second
// Load() is the next start of the game.
//
// Before Load(): configure the business (`configure`), fill the record (`seed`) and write
// stored keys straight into `settings`.
class BusinessFixture : public ::testing::Test {
public:
    static inline const engine::DateTime Noon = engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0);
    // Frames of an exactly representable length keep the refresh gate and the timer exact.
    static constexpr double Dt = 0.125;
    // The first business with a slower cycle than the game's, so a cycle spans many frames,
    // and a coin price for its research.
    static inline const BusinessConfig Business = [] {
        BusinessConfig config = BusinessCatalog::All()[0];
        config.timeToGenerate = 3.0f;
        config.coinPrice = 25;
        return config;
    }();

protected:
    void SetUp() override {
        auto& locator = ServiceLocator::Instance();
        locator.Register<IGameService>(ServiceLocator::NoFactory(), std::make_shared<MockGameService>(clock));
        locator.Register<platform::IAnalytics>(ServiceLocator::NoFactory(), analytics);
        StatsCollector::Instance().Bind(settings, log);
        engine.Scenes().Register(1, "Business", [this](engine::Scene& s) -> engine::SceneBuild { return Build(s); });
    }

    void TearDown() override { engine.Scenes().UnloadAll(); }

    // Builds the scene (again: the next start of the game) and runs its first frame.
    void Load(double firstFrame = Dt) {
        engine.Scenes().LoadScene(1);
        Frame(firstFrame);
    }

    // The game goes away without a quit notice: the scene is gone, the store stays.
    void EndProcess() { engine.Scenes().UnloadAll(); }

    void Frame(double seconds = Dt) {
        clock.Advance(seconds);
        engine.Frame(seconds);
    }
    void Frames(int count, double seconds = Dt) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
    // The next frame refreshes the controller, whatever the gate had gathered.
    void Refresh(double seconds = Dt) {
        view->frameTime = SimpleGeneratorView::RefreshInterval;
        Frame(seconds);
    }

    // The pause stamp the start-up would store at a pause.
    void StampPause(engine::DateTime at) { Local().SetLastPauseTime(at); }
    LocalData Local() { return LocalData(settings, balance ? balance->PlayerData.get() : nullptr, &log); }
    PlayerData& Record() { return *balance->PlayerData; }
    double Income() const { return view->Income(); }

    engine::SceneBuild Build(engine::Scene& s) {
        const auto systems = MainScreenBuilder::WireSystems(s);
        handler = systems.lifecycle;
        gameManager = systems.game;
        iap = systems.iap;
        balance = systems.balance;
        // What the start-up does at its creation: the record of this scene, read from the store.
        balance->PlayerData = std::make_unique<PlayerData>(settings, log);
        balance->PlayerData->Load();
        if (seed) {
            seed(*balance->PlayerData);
        }
        GlobalRefs::PlayerData = balance->PlayerData.get();

        view = &BusinessRowBuilder::Wire(s.CreateObject("Businesses"), Business, *balance, *gameManager);
        generator = view->GetGameObject().GetComponent<Generator>();
        if (configure) {
            configure(*generator);
        }
        timer = view->GetGameObject().GetComponent<OfflineTimer>();
        transition = view->TransitionFX;
        balance->Generators = {generator};

        auto& notEnoughCoins = s.CreateObject("NotEnoughCoins");
        notEnoughCoins.SetActive(false);
        view->NotEnoughCoinsPopup = &notEnoughCoins;
        auto& dependentMissing = s.CreateObject("DependentMissing");
        dependentMissing.SetActive(false);
        view->DependentGeneratorMissingPopup = &dependentMissing;
        co_return;
    }

    TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    TestDevice device;
    engine::Engine engine{settings, log, device};
    // Goes before the engine, so the services the registry holds never outlive it.
    ProcessStateGuard processState;
    platform::SimulatedClock clock{Noon};
    std::shared_ptr<RecordedAnalytics> analytics = std::make_shared<RecordedAnalytics>();

    // Scene contents, set before Load().
    std::function<void(Generator&)> configure;
    std::function<void(PlayerData&)> seed;

    // The scene's components, after Load().
    ApplicationStateHandler* handler = nullptr;
    GameManager* gameManager = nullptr;
    IAPManager* iap = nullptr;
    BalanceManager* balance = nullptr;
    Generator* generator = nullptr;
    OfflineTimer* timer = nullptr;
    SimpleGeneratorView* view = nullptr;
    engine::ParticleEffect* transition = nullptr;
};

}  // namespace fe::test
