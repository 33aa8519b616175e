#include "scenes/GameScenes.h"

#include "app/ApplicationStateHandler.h"
#include "app/GameInitializer.h"
#include "app/LoadingScreen.h"
#include "economy/BalanceManager.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/SceneIndex.h"
#include "scenes/UiBuilder.h"

namespace fe {

namespace {

using engine::Color;
using engine::RectTransform;

constexpr Color Night = Color::FromHex(0x1B2A41);
constexpr Color Road = Color::FromHex(0x324A5F);
constexpr Color Sun = Color::FromHex(0xF4B942);
constexpr Color Paper = Color::FromHex(0xF7F3E9);

}  // namespace

void GameScenes::RegisterAll(engine::SceneManager& scenes) {
    scenes.Register(LoadingSceneIndex, "Loading", &GameScenes::BuildLoadingScene);
    scenes.Register(GameSceneIndex, "Game", &GameScenes::BuildGameScene);
}

engine::SceneBuild GameScenes::BuildLoadingScene(engine::Scene& scene) {
    auto& root = scene.CreateObject("LoadingScreen");
    root.Rect() = RectTransform::Stretch();
    UiBuilder::Panel(root, "Background", RectTransform::Stretch(), Night);
    UiBuilder::Text(root, "Title", RectTransform::Centered(0, -260, 900, 160), "Fare Empire", 110, Sun);
    UiBuilder::Text(root, "Subtitle", RectTransform::Centered(0, -130, 900, 80), "Loading the depot...", 48, Paper);
    auto& bar = UiBuilder::Panel(root, "ProgressBar", RectTransform::Centered(0, 80, 760, 56), Road, 28);
    auto& fill = UiBuilder::Panel(bar.GetGameObject(), "Fill", RectTransform::Stretch(), Sun, 28);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    auto& loading = root.AddComponent<LoadingScreen>();
    loading.ProgressImage = &fill;
    co_return;
}

engine::SceneBuild GameScenes::BuildGameScene(engine::Scene& scene) {
    auto& systems = scene.CreateObject("Systems");
    auto& lifecycle = systems.AddComponent<ApplicationStateHandler>();
    lifecycle.SetExecutionOrder(LifecycleOrder);
    auto& balance = systems.AddComponent<BalanceManager>();
    balance.SetExecutionOrder(BalanceManagerOrder);
    auto& startUp = systems.AddComponent<GameInitializer>();
    startUp.SetExecutionOrder(StartUpOrder);
    startUp.BalanceManager = &balance;
    co_yield 0.5f;

    auto& main = scene.CreateObject("MainScreen");
    main.Rect() = RectTransform::Stretch();
    UiBuilder::Panel(main, "Background", RectTransform::Stretch(), Paper);
    UiBuilder::Text(main, "Title", RectTransform::TopLeft(40, 40, 1000, 120), "Fare Empire", 72, Night,
                    engine::HorizontalAlign::Left);
    co_yield 1.0f;
}

}  // namespace fe
