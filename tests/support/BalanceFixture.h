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
#include "economy/OfflineTimer.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SqliteSettings.h"
#include "monetization/AdManager.h"
#include "platform/IRewardedVideo.h"
#include "platform/SimulatedClock.h"
#include "progression/PlayerLevelManager.h"
#include "progression/StatsCollector.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/BusinessRowBuilder.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/MainScreenBuilder.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::test {

// A rewarded-video player that shows whatever the test decides: the test finishes or closes
// the video through the listener the ad manager registered.
class ScriptedVideo final : public platform::IRewardedVideo {
public:
    void Initialize(const std::string& /*appKey*/) override {}
    void SetListener(platform::IRewardedVideoListener* listener) override { _listener = listener; }
    platform::IRewardedVideoListener* Listener() const override { return _listener; }
    bool IsRewardedVideoAvailable() const override { return available; }
    void ShowRewardedVideo() override { ++shown; }

    void WatchToTheEnd() {
        _listener->OnRewardedVideoFinished(1, "reward");
        _listener->OnRewardedVideoClosed(true);
    }
    void CloseEarly() { _listener->OnRewardedVideoClosed(false); }

    bool available = true;
    int shown = 0;

private:
    platform::IRewardedVideoListener* _listener = nullptr;
};

// One business of the test scene, with its configuration.
struct BusinessSetup {
    int id = 0;
    double baseCost = 4.0;
    double incrementFactor = 1.07;
    double baseGeneration = 5.0;
    float timeToGenerate = 4.0f;
};

// A game scene cut down to the money, wired as the game wires it: the shared components
// (lifecycle fan-out, balance, game, level, coin store and ad managers) and one row per
// business (model, timer, controller and the controls it drives, without their looks), in
// the game's execution order, over an in-memory store and a clock that moves only when
// told. Fill the record (seed) and the stored keys before Load(), then run frames. The
// process-wide registries start fresh with the scene and are reset when it goes.
class MoneyScene {
public:
    // Where the clock stands when a scene begins.
    static inline const engine::DateTime Noon = engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0);

    MoneyScene() {
        auto& locator = ServiceLocator::Instance();
        locator.Register<IGameService>(ServiceLocator::NoFactory(), std::make_shared<MockGameService>(clock));
        locator.Register<platform::IRewardedVideo>(ServiceLocator::NoFactory(), video);
        StatsCollector::Instance().Bind(settings, log);
    }
    MoneyScene(const MoneyScene&) = delete;
    MoneyScene& operator=(const MoneyScene&) = delete;
    virtual ~MoneyScene() { engine.Scenes().UnloadAll(); }

    void Own(int count, int id = 0) { Record().OwnedGenerators[id] = count; }

    // The game starts again from the stored record, with nothing seeded.
    void Restart() {
        seed = nullptr;
        generators.clear();
        timers.clear();
        views.clear();
        Load();
    }

    // Builds the scene and runs its first frame (every creation and start step).
    void Load(double firstFrame = 1.0 / 60) {
        engine.Scenes().Register(1, "Money", [this](engine::Scene& s) -> engine::SceneBuild { return Build(s); });
        engine.Scenes().LoadScene(1);
        Frame(firstFrame);
    }

    engine::SceneBuild Build(engine::Scene& s) {
        systems = MainScreenBuilder::WireSystems(s);
        handler = systems.lifecycle;
        gameManager = systems.game;
        levels = systems.level;
        ads = systems.ads;
        balance = systems.balance;
        // What the start-up does at its creation: the record of this scene, loaded from the store.
        balance->PlayerData = std::make_unique<PlayerData>(settings, log);
        balance->PlayerData->Load();
        if (seed) {
            seed(*balance->PlayerData);
        }
        GlobalRefs::PlayerData = balance->PlayerData.get();
        auto& content = s.CreateObject("Businesses");
        for (const auto& setup : businesses) {
            auto& view = BusinessRowBuilder::Wire(content, Config(setup), *balance, *gameManager);
            auto& gen = *view.GetGameObject().GetComponent<Generator>();
            balance->Generators.push_back(&gen);
            generators.push_back(&gen);
            timers.push_back(view.GetGameObject().GetComponent<OfflineTimer>());
            views.push_back(&view);
        }
        if (extra) {
            extra(s);
        }
        co_return;
    }

    // The catalog's business of that id (or the first one's looks for another id), with the
    // test's numbers, bought for cash and needing no other business.
    static BusinessConfig Config(const BusinessSetup& setup) {
        const auto& all = BusinessCatalog::All();
        BusinessConfig config = all[setup.id >= 0 && setup.id < static_cast<int>(all.size()) ? setup.id : 0];
        config.id = setup.id;
        config.baseCost = setup.baseCost;
        config.incrementFactor = setup.incrementFactor;
        config.baseGeneration = setup.baseGeneration;
        config.timeToGenerate = setup.timeToGenerate;
        config.coinPrice = 0;
        config.isDependent = false;
        config.requiredOwnedGenerator = 0;
        return config;
    }

    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        engine.Frame(seconds);
    }

    PlayerData& Record() { return *balance->PlayerData; }
    engine::TimeSpan Seconds(double s) const {
        return engine::TimeSpan(static_cast<std::int64_t>(s * engine::DateTime::TicksPerSecond));
    }
    engine::TimeSpan Hours(double h) const { return Seconds(h * 3600.0); }

    TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    TestDevice device;
    engine::Engine engine{settings, log, device};
    // Goes before the engine, so the services the registry holds never outlive it.
    ProcessStateGuard processState;
    platform::SimulatedClock clock{Noon};
    std::shared_ptr<ScriptedVideo> video = std::make_shared<ScriptedVideo>();

    // Scene contents, set before Load().
    std::vector<BusinessSetup> businesses{BusinessSetup{}};
    std::function<void(PlayerData&)> seed;
    std::function<void(engine::Scene&)> extra;

    // The scene's components, after Load().
    MainScreenBuilder::Systems systems;
    ApplicationStateHandler* handler = nullptr;
    GameManager* gameManager = nullptr;
    PlayerLevelManager* levels = nullptr;
    AdManager* ads = nullptr;
    BalanceManager* balance = nullptr;
    std::vector<Generator*> generators;
    std::vector<OfflineTimer*> timers;
    std::vector<SimpleGeneratorView*> views;
};

// The same scene as a test fixture: one scene per test.
class BalanceFixture : public ::testing::Test, public MoneyScene {};

}  // namespace fe::test
