#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationStateHandler.h"
#include "app/GameInitializer.h"
#include "app/GlobalRefs.h"
#include "app/IGameService.h"
#include "app/MockGameService.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "economy/BalanceManager.h"
#include "economy/GameManager.h"
#include "economy/Generator.h"
#include "economy/LocalData.h"
#include "economy/OfflineTimer.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SqliteSettings.h"
#include "monetization/IAPManager.h"
#include "platform/IAnalytics.h"
#include "platform/SimulatedClock.h"
#include "progression/StatsCollector.h"
#include "scenes/ExecutionOrder.h"
#include "support/TestDevice.h"

namespace fe::test {

// Keeps the names of the analytics events the game sent.
class RecordedAnalytics final : public platform::IAnalytics {
public:
    void CustomEvent(const std::string& name, const Parameters& /*parameters*/) override { events.push_back(name); }
    std::vector<std::string> events;
};

// One business on the screen with everything its controller talks to: the lifecycle
// fan-out and the game manager ("Systems"), the coin store ("Store"), the balance manager
// with the scene's record, and the business object ("Business": model, timer, controller)
// with its panels, labels, bars, buttons and effects as children. The clock moves only with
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

protected:
    void SetUp() override {
        ServiceLocator::SetInstance(nullptr);
        GlobalRefs::Clear();
        TransientData::Clear();
        StatsCollector::ResetInstance();
        GameInitializer::NO_PREF_SAVE = false;
        auto& locator = ServiceLocator::Instance();
        locator.Register<IGameService>(ServiceLocator::NoFactory(), std::make_shared<MockGameService>(clock));
        locator.Register<platform::IAnalytics>(ServiceLocator::NoFactory(), analytics);
        StatsCollector::Instance().Bind(settings, log);
        engine.Scenes().Register(1, "Business", [this](engine::Scene& s) -> engine::SceneBuild { return Build(s); });
    }

    void TearDown() override {
        engine.Scenes().UnloadAll();
        GameInitializer::NO_PREF_SAVE = false;
        ServiceLocator::SetInstance(nullptr);
        GlobalRefs::Clear();
        StatsCollector::ResetInstance();
    }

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
        auto& systems = s.CreateObject("Systems");
        handler = &systems.AddComponent<ApplicationStateHandler>();
        handler->SetExecutionOrder(LifecycleOrder);
        gameManager = &systems.AddComponent<GameManager>();

        iap = &s.CreateObject("Store").AddComponent<IAPManager>();

        balance = &s.CreateObject("BalanceManager").AddComponent<BalanceManager>();
        balance->SetExecutionOrder(BalanceManagerOrder);
        balance->IAPManager = iap;
        // What the start-up does at its creation: the record of this scene, read from the store.
        balance->PlayerData = std::make_unique<PlayerData>(settings, log);
        balance->PlayerData->Load();
        if (seed) {
            seed(*balance->PlayerData);
        }
        GlobalRefs::PlayerData = balance->PlayerData.get();

        auto& business = s.CreateObject("Business");
        generator = &business.AddComponent<Generator>();
        generator->Id = 0;
        generator->Name = "Rickshaws";
        generator->BaseCost = 4.0;
        generator->IncrementFactor = 1.07;
        generator->BaseGeneration = 1.0;
        generator->TimeToGenerate = 3.0f;
        generator->CoinPrice = 25;
        if (configure) {
            configure(*generator);
        }
        timer = &business.AddComponent<OfflineTimer>();
        timer->Id = generator->Id;
        view = &business.AddComponent<SimpleGeneratorView>();
        view->SetExecutionOrder(ControllerOrder);
        view->BalanceManager = balance;
        view->GameManager = gameManager;
        balance->Generators = {generator};
        transition = &business.AddComponent<engine::ParticleEffect>();
        view->TransitionFX = transition;

        auto& unlocked = business.CreateChild("Unlocked");
        view->UnlockedContainer = &unlocked;
        view->IconAnimation = &unlocked.CreateChild("Icon");
        auto& placeholder = unlocked.CreateChild("Placeholder");
        placeholder.AddComponent<engine::Image>();
        placeholder.SetActive(false);
        view->PlaceholderIcon = &placeholder;
        view->CountView = &unlocked.CreateChild("Count").AddComponent<engine::Label>();
        view->LevelProgressBar = &unlocked.CreateChild("LevelBar").AddComponent<engine::Image>();
        auto& progress = unlocked.CreateChild("Progress");
        view->ProgressBGImage = &progress.AddComponent<engine::Image>();
        view->ProgressBar = &progress.CreateChild("Fill").AddComponent<engine::Image>();
        view->GeneratorAmmountNumber = &progress.CreateChild("IncomeNumber").AddComponent<engine::Label>();
        view->GeneratorAmmountWord = &progress.CreateChild("IncomeWord").AddComponent<engine::Label>();
        view->GeneratorTimeView = &unlocked.CreateChild("Time").AddComponent<engine::Label>("00:00:00");
        auto& autoFx = unlocked.CreateChild("AutoFX");
        view->AutoGenerateParticleFX = &autoFx;
        auto& buy = unlocked.CreateChild("BuyButton");
        buy.AddComponent<engine::Image>();
        view->BuyButton = &buy.AddComponent<engine::Button>();
        view->BuyButton->OnClick().AddListener([this] { view->BuyGenerator(); });
        view->MultiplierText = &buy.CreateChild("Multiplier").AddComponent<engine::Label>();
        view->MultiplierButtonCostNumber = &buy.CreateChild("CostNumber").AddComponent<engine::Label>();
        view->MultiplierButtonCostWord = &buy.CreateChild("CostWord").AddComponent<engine::Label>();

        auto& locked = business.CreateChild("Locked");
        view->LockedContainer = &locked;
        auto& unlock = locked.CreateChild("UnlockButton");
        unlock.AddComponent<engine::Image>();
        view->UnlockButton = &unlock.AddComponent<engine::Button>();
        view->UnlockButton->OnClick().AddListener([this] { view->Unlock(); });
        view->LockedPriceNumber = &unlock.CreateChild("Price").AddComponent<engine::Label>();
        view->LockedPriceWord = &unlock.CreateChild("Name").AddComponent<engine::Label>();

        auto& research = business.CreateChild("Research");
        view->ResearchContainer = &research;
        view->ResearchButton = &research.CreateChild("ResearchButton").AddComponent<engine::Button>();
        view->ResearchButton->OnClick().AddListener([this] { view->Research(); });

        auto& notEnoughCoins = s.CreateObject("NotEnoughCoins");
        notEnoughCoins.SetActive(false);
        view->NotEnoughCoinsPopup = &notEnoughCoins;
        auto& dependentMissing = s.CreateObject("DependentMissing");
        dependentMissing.SetActive(false);
        view->DependentGeneratorMissingPopup = &dependentMissing;
        co_return;
    }

    engine::Log log;
    engine::SqliteSettings settings{":memory:", log};
    TestDevice device;
    engine::Engine engine{settings, log, device};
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
