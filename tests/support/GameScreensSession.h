#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "economy/BalanceManager.h"
#include "economy/GameManager.h"
#include "economy/InvestorView.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/SqliteSettings.h"
#include "monetization/AdManager.h"
#include "monetization/IAPManager.h"
#include "platform/SimulatedClock.h"
#include "progression/PlayerLevelManager.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSession.h"
#include "scenes/InvestorScreenBuilder.h"
#include "scenes/MainScreenBuilder.h"
#include "scenes/SceneIndex.h"
#include "scenes/UpgradeScreenBuilder.h"
#include "support/GuidesSeen.h"
#include "support/TempDir.h"
#include "support/TestLog.h"
#include "upgrades/UpgradeScreen.h"

namespace fe::test {

// The game's own scenes in a session over a temporary data folder, with the upgrade and the
// investor screens in the game scene (added after the game scene's own build when it does not
// make them itself). Kill() ends the process without a pause or quit notice: what was not
// flushed is lost, as on a phone. OnDisk() reads what a new process would find.
class GameScreensSession : public ::testing::Test {
public:
    static inline const engine::DateTime Noon = engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0);

protected:
    void TearDown() override { session.reset(); }

    void Boot() {
        if (guidesSeen) {
            PresetGuidesSeen(dir.Path());
        }
        GameSession::Options o;
        o.dataFolder = dir.Path();
        session = std::make_unique<GameSession>(o, clock, log);
        session->Engine().Scenes().Register(GameSceneIndex, "Game", &GameScreensSession::BuildGame);
        RunUntilGame();
    }
    void Kill() { session.reset(); }

    static engine::SceneBuild BuildGame(engine::Scene& scene) {
        auto game = GameScenes::BuildGameScene(scene);
        while (game.Step()) {
            co_yield game.Progress();
        }
        const MainScreenBuilder::Systems systems = SystemsOf(scene);
        if (scene.Find("Panels/Upgrades") == nullptr) {
            UpgradeScreenBuilder::Build(scene, systems);
        }
        if (scene.Find("Panels/Investors") == nullptr) {
            InvestorScreenBuilder::Build(scene, systems);
        }
    }

    static MainScreenBuilder::Systems SystemsOf(engine::Scene& scene) {
        MainScreenBuilder::Systems s;
        s.object = scene.Find("Systems");
        s.lifecycle = s.object->GetComponent<ApplicationStateHandler>();
        s.balance = s.object->GetComponent<BalanceManager>();
        s.game = s.object->GetComponent<GameManager>();
        s.level = s.object->GetComponent<PlayerLevelManager>();
        s.iap = s.object->GetComponent<IAPManager>();
        s.ads = s.object->GetComponent<AdManager>();
        return s;
    }

    void RunUntilGame() {
        for (int i = 0; i < 200 && !InGame(); ++i) {
            Frame();
        }
        ASSERT_TRUE(InGame());
        Frame();
    }
    bool InGame() {
        auto* active = session->Engine().Scenes().ActiveScene();
        return active && active->BuildIndex() == GameSceneIndex && active->IsActivated();
    }
    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        session->Frame(seconds);
    }

    engine::Scene& Game() { return *session->Engine().Scenes().ActiveScene(); }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* o = Game().Find(path);
        if (o == nullptr) {
            throw std::runtime_error("no object " + path);
        }
        return *o;
    }
    // Presses a button as the player would; false when it was not pressable.
    bool Click(const std::string& path) { return Find(path).GetComponent<engine::Button>()->Click(); }
    std::string Text(const std::string& path) { return Find(path).GetComponent<engine::Label>()->Text(); }

    BalanceManager& Balance() { return *GlobalRefs::BalanceManager; }
    PlayerData& Record() { return *GlobalRefs::PlayerData; }
    IAPManager& Store() { return *GlobalRefs::IAP; }
    UpgradeScreen& OpenUpgrades() {
        Find("Panels/Upgrades").SetActive(true);
        Frame();
        return *UpgradeScreenBuilder::ScreenOf(Game());
    }
    InvestorView& OpenInvestors() {
        Find("Panels/Investors").SetActive(true);
        Frame();
        return *InvestorScreenBuilder::ViewOf(Find("Panels/Investors"));
    }

    // The record as a new process would read it from the device now.
    PlayerData OnDisk() {
        TestLog otherLog;
        engine::SqliteSettings disk((dir.Path() / GameSession::SettingsFileName).string(), otherLog);
        PlayerData pd(disk, otherLog);
        pd.Load();
        std::string error;
        auto copy = PlayerData::FromJson(pd.ToJson(), error);
        return std::move(*copy);
    }
    int CoinsOnDisk() { return IntOnDisk(IAPManager::COINS_KEY, IAPManager::StartingCoins); }
    // A stored integer as a new process would read it from the device now.
    int IntOnDisk(const std::string& key, int defaultValue = 0) {
        TestLog otherLog;
        engine::SqliteSettings disk((dir.Path() / GameSession::SettingsFileName).string(), otherLog);
        return disk.GetInt(key, defaultValue);
    }
    std::string AnalyticsText() {
        std::ifstream in(dir.Path() / GameSession::AnalyticsFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir dir;
    TestLog log;
    platform::SimulatedClock clock{Noon};
    std::unique_ptr<GameSession> session;
    // Cleared by tests of the first-run guide, which start from a store the game never used.
    bool guidesSeen = true;
};

}  // namespace fe::test
