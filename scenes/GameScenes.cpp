#include "scenes/GameScenes.h"

#include <vector>

#include "app/DisableWhenNotActiveScene.h"
#include "app/GameUI.h"
#include "app/LoadingScreen.h"
#include "economy/GameManager.h"
#include "economy/InvestorView.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "scenes/AchievementScreenBuilder.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/InvestorScreenBuilder.h"
#include "scenes/MainScreenBuilder.h"
#include "scenes/NotificationPanelBuilder.h"
#include "scenes/Palette.h"
#include "scenes/SceneIndex.h"
#include "scenes/SoundBuilder.h"
#include "scenes/UiBuilder.h"
#include "scenes/UpgradeScreenBuilder.h"
#include "upgrades/UpgradeScreen.h"

namespace fe {

using engine::RectTransform;

void GameScenes::RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(LoadingSceneIndex, "Loading", &GameScenes::BuildLoadingScene);
    scenes.Register(GameSceneIndex, "Game", &GameScenes::BuildGameScene);
    scenes.Register(SlotMachineSceneIndex, "SlotMachine", &GameScenes::BuildSlotMachineScene);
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
    co_return;
}

engine::SceneBuild GameScenes::BuildSlotMachineScene(engine::Scene& scene) {
    // Played on top of the game scene; the reels arrive with the mini-games.
    auto& root = scene.CreateObject("SlotMachine");
    root.Rect() = RectTransform::Stretch();
    UiBuilder::Panel(root, "Background", RectTransform::Stretch(), Palette::Night);
    UiBuilder::Text(root, "Title", RectTransform::Centered(0, -300, 900, 140), "Slot machine", 90, Palette::Sun);
    UiBuilder::Text(root, "Subtitle", RectTransform::Centered(0, -150, 900, 80), "The reels are being polished.", 44,
                    Palette::Paper);
    auto& leave = UiBuilder::Button(root, "LeaveButton", RectTransform::Centered(0, 200, 500, 150), Palette::Sun,
                                    "Back", 52, Palette::Night);
    auto* manager = &scene.GetEngine().Scenes();
    // The scene manager outlives every scene, so the button alone holds the handler.
    leave.GetGameObject().Keep(leave.OnClick().Connect([manager] { manager->UnloadScene(SlotMachineSceneIndex); }));
    co_return;
}

engine::SceneBuild GameScenes::BuildGameScene(engine::Scene& scene) {
    const auto systems = MainScreenBuilder::BuildSystems(scene);
    co_yield 0.1f;
    auto& main = MainScreenBuilder::BuildMainScreen(scene, systems);
    auto& list = MainScreenBuilder::BuildBusinessList(main);
    co_yield 0.2f;
    std::vector<SimpleGeneratorView*> rows;
    for (std::size_t i = 0; i < BusinessCatalog::Count; ++i) {
        rows.push_back(&MainScreenBuilder::AddBusinessRow(list, static_cast<int>(i), systems));
        co_yield 0.2f + 0.6f * static_cast<float>(i + 1) / BusinessCatalog::Count;
    }
    const auto panels = MainScreenBuilder::BuildPanels(scene, systems);
    MainScreenBuilder::Wire(main, systems, panels, rows);
    const auto progression = NotificationPanelBuilder::Build(scene, systems, rows);
    AchievementScreenBuilder::Build(scene, systems, *progression.achievements);
    auto& upgradesPanel = UpgradeScreenBuilder::Build(scene, systems);
    auto& investorsPanel = InvestorScreenBuilder::Build(scene, systems);
    auto* upgradeScreen = UpgradeScreenBuilder::ScreenOf(scene);
    auto* investorView = InvestorScreenBuilder::ViewOf(investorsPanel);
    auto* ui = systems.ui;
    ui->UpgradesScreen = &upgradesPanel;
    ui->InvestorsScreen = &investorsPanel;
    ui->InvestorsClaim = [investorView] { investorView->Claim(); };
    systems.game->CanShowUpgradeAlert = [upgradeScreen] { return upgradeScreen->CanShowUpgradeAlert(); };
    // Closing a full screen brings the parked main screen back, so the close buttons go through GameUI.
    auto& uiObject = ui->GetGameObject();
    uiObject.Keep(upgradesPanel.Find("Card/Close")->GetComponent<engine::Button>()->OnClick().Connect([ui] {
        ui->CloseUpgrades();
    }));
    uiObject.Keep(investorsPanel.Find("Card/Close")->GetComponent<engine::Button>()->OnClick().Connect([ui] {
        ui->CloseInvestors();
    }));
    UiBuilder::CloseOnBack(upgradesPanel, [ui] { ui->CloseUpgrades(); });
    UiBuilder::CloseOnBack(investorsPanel, [ui] { ui->CloseInvestors(); });
    SoundBuilder::Build(scene, systems, rows, progression);
    // The main scene's screens hide while another scene is played on top of it.
    auto& hide = systems.object->AddComponent<DisableWhenNotActiveScene>();
    hide.BelongsToScene = GameSceneIndex;
    hide.Targets = {&main, panels.root};
    co_yield 1.0f;
}

}  // namespace fe
