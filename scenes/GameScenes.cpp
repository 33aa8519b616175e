/*
 * Registers four scenes and builds two of them: the loading screen in one go, and the game scene
 * as a coroutine that reports its progress between steps. The game build makes the shared systems
 * first, passes them on to the feature builders, and then joins the finished panels with callbacks
 * and button connections. Order matters, since some builders look up objects by path that an
 * earlier step must have created.
 */
#include "scenes/GameScenes.h"

#include <vector>

#include "app/DisableWhenNotActiveScene.h"
#include "app/GameUI.h"
#include "app/LoadingScreen.h"
#include "app/TutorialManager.h"
#include "economy/GameManager.h"
#include "economy/InvestorView.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "progression/OnlineAchievementsView.h"
#include "progression/StoreAchievement.h"
#include "scenes/AchievementScreenBuilder.h"
#include "scenes/BadgesScreenBuilder.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/DailyBonusScreenBuilder.h"
#include "scenes/FirstTimeScreenBuilder.h"
#include "scenes/FlashSaleScreenBuilder.h"
#include "scenes/InvestorScreenBuilder.h"
#include "scenes/LeaderboardScreenBuilder.h"
#include "scenes/LocalEventsBuilder.h"
#include "scenes/LootboxScreenBuilder.h"
#include "scenes/MainScreenBuilder.h"
#include "scenes/MiniGamesScreenBuilder.h"
#include "scenes/NotificationPanelBuilder.h"
#include "scenes/OnlineAchievementsScreenBuilder.h"
#include "scenes/Palette.h"
#include "scenes/PromoCodeScreenBuilder.h"
#include "scenes/RacingGameBuilder.h"
#include "scenes/SceneIndex.h"
#include "scenes/ShopScreenBuilder.h"
#include "scenes/SlotMachineBuilder.h"
#include "scenes/SocialScreenBuilder.h"
#include "scenes/SoundBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "scenes/UiBuilder.h"
#include "scenes/UpgradeScreenBuilder.h"
#include "upgrades/UpgradeScreen.h"

namespace fe {

using engine::RectTransform;

// Only the build functions are handed over here; calling them is left to the scene manager. The
// two mini games bring builders of their own.
void GameScenes::RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(LoadingSceneIndex, "Loading", &GameScenes::BuildLoadingScene);
    scenes.Register(GameSceneIndex, "Game", &GameScenes::BuildGameScene);
    scenes.Register(SlotMachineSceneIndex, "SlotMachine", &SlotMachineBuilder::Build);
    scenes.Register(RacingGameSceneIndex, "RacingGame", &RacingGameBuilder::Build);
}

engine::SceneBuild GameScenes::BuildLoadingScene(engine::Scene& scene) {
    auto& root = scene.CreateObject("LoadingScreen");
    root.Rect() = RectTransform::Stretch();
    UiBuilder::Panel(root, "Background", RectTransform::Stretch(), Palette::Night);
    UiBuilder::Text(root, "Title", RectTransform::Centered(0, -260, 900, 160), "Fare Empire", 110, Palette::Sun);
    UiBuilder::Text(root, "Subtitle", RectTransform::Centered(0, -130, 900, 80), "Loading the depot...", 48,
                    Palette::Paper);
    auto& fill = UiBuilder::Bar(root, "ProgressBar", RectTransform::Centered(0, 80, 760, 56), Palette::Road,
                                Palette::Sun, 28);
    auto& loading = root.AddComponent<LoadingScreen>();
    loading.ProgressImage = &fill;
    // With no co_yield in the body, this statement is what makes the function a coroutine. The
    // whole screen is built in a single step.
    co_return;
}

// Each co_yield suspends the build and hands out the share done so far, rising from 0.1 to 1.0.
// The investor and leaderboard builders look up buttons on the main screen and in the main menu
// and leave out that wiring when they find none, so moving them ahead of those objects would lose
// it without an error.
engine::SceneBuild GameScenes::BuildGameScene(engine::Scene& scene) {
    const auto systems = MainScreenBuilder::BuildSystems(scene);
    co_yield 0.1f;
    auto& main = MainScreenBuilder::BuildMainScreen(scene, systems);
    auto& list = MainScreenBuilder::BuildBusinessList(main);
    co_yield 0.2f;
    std::vector<SimpleGeneratorView*> rows;
    for (std::size_t i = 0; i < BusinessCatalog::Count; ++i) {
        rows.push_back(&MainScreenBuilder::AddBusinessRow(list, static_cast<int>(i), systems));
        // The rows take the share from 0.2 to 0.8: halfway through gives 0.5, and the last row
        // gives 0.2 + 0.6. The cast to float comes before the division, so the fraction is not cut
        // to a whole number.
        co_yield 0.2f + 0.6f * static_cast<float>(i + 1) / BusinessCatalog::Count;
    }
    // From here to the final yield everything is built in one step, so progress goes straight from
    // 0.8 to 1.0.
    const auto panels = MainScreenBuilder::BuildPanels(scene, systems);
    MainScreenBuilder::Wire(main, systems, panels, rows);
    const auto lootboxes = LootboxScreenBuilder::Build(scene, systems, main);
    DailyBonusScreenBuilder::Build(scene, systems, main, *lootboxes.daily);
    const auto progression = NotificationPanelBuilder::Build(scene, systems, rows);
    AchievementScreenBuilder::Build(scene, systems, *progression.achievements);
    PromoCodeScreenBuilder::Build(scene, systems);
    LeaderboardScreenBuilder::Build(scene, systems);
    auto& trophies = OnlineAchievementsScreenBuilder::Build(scene, systems);
    SocialScreenBuilder::Build(scene, systems);
    // The panel is switched on before its view is refreshed. The view is used without a null
    // check, so the trophies builder must keep it on the very object it returns.
    systems.object->AddComponent<StoreAchievement>().OnShowAchievementUI = [&trophies] {
        trophies.SetActive(true);
        trophies.GetComponent<OnlineAchievementsView>()->Refresh();
    };
    BadgesScreenBuilder::Build(scene, systems);
    auto& upgradesPanel = UpgradeScreenBuilder::Build(scene, systems);
    auto& investorsPanel = InvestorScreenBuilder::Build(scene, systems);
    LocalEventsBuilder::Build(scene, systems);
    MiniGamesScreenBuilder::Build(scene, main, systems);
    // Both pointers are captured below and used unchecked, so these lookups must stay after the
    // two builds that create the components.
    auto* upgradeScreen = UpgradeScreenBuilder::ScreenOf(scene);
    auto* investorView = InvestorScreenBuilder::ViewOf(investorsPanel);
    auto* ui = systems.ui;
    ui->UpgradesScreen = &upgradesPanel;
    ui->InvestorsScreen = &investorsPanel;
    ui->InvestorsClaim = [investorView] { investorView->Claim(); };
    systems.game->CanShowUpgradeAlert = [upgradeScreen] { return upgradeScreen->CanShowUpgradeAlert(); };
    // Closing a full screen brings the parked main screen back, so the close buttons go through GameUI.
    auto& uiObject = ui->GetGameObject();
    // The button is found by the names the panel's builder gave it, so renaming the card or the
    // button there breaks this line. On the investors panel the same button already has a handler
    // that just hides the panel; a press runs both.
    uiObject.Keep(upgradesPanel.Find("Card/Close")->GetComponent<engine::Button>()->OnClick().Connect([ui] {
        ui->CloseUpgrades();
    }));
    uiObject.Keep(investorsPanel.Find("Card/Close")->GetComponent<engine::Button>()->OnClick().Connect([ui] {
        ui->CloseInvestors();
    }));
    UiBuilder::CloseOnBack(upgradesPanel, [ui] { ui->CloseUpgrades(); });
    UiBuilder::CloseOnBack(investorsPanel, [ui] { ui->CloseInvestors(); });
    ShopScreenBuilder::Build(scene, systems, rows);
    SoundBuilder::Build(scene, systems, rows, progression);
    // The main scene's screens hide while another scene is played on top of it.
    auto& hide = systems.object->AddComponent<DisableWhenNotActiveScene>();
    hide.BelongsToScene = GameSceneIndex;
    hide.Targets = {&main, panels.root};
    FlashSaleScreenBuilder::Build(scene, main, systems);
    FirstTimeScreenBuilder::Build(*panels.root);
    // Last, so the guide's notes draw over every panel and every panel counts as covering.
    auto& tutorial = TutorialBuilder::Build(scene, systems);
    // The guide did not exist when the list was first set, so it is appended here as a target of
    // its own.
    hide.Targets.push_back(&tutorial.GetGameObject());
    co_yield 1.0f;
}

}  // namespace fe
