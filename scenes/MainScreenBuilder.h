#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace fe {

class AdManager;
class GameUI;
class ApplicationStateHandler;
class BalanceManager;
class GameManager;
class IAPManager;
class PlayerLevelManager;
class SimpleGeneratorView;

// Builds the game scene's main screen: the services object, the top bar with balance,
// coins and level, the scrolling list of businesses, the bottom bar and the panels.
class MainScreenBuilder {
public:
    // The game scene's shared components, made first so the rest can point at them.
    struct Systems {
        engine::GameObject* object = nullptr;
        ApplicationStateHandler* lifecycle = nullptr;
        BalanceManager* balance = nullptr;
        GameManager* game = nullptr;
        PlayerLevelManager* level = nullptr;
        IAPManager* iap = nullptr;
        AdManager* ads = nullptr;
        GameUI* ui = nullptr;
    };
    // The panels over the main screen, closed at start.
    struct Panels {
        engine::GameObject* root = nullptr;
        engine::GameObject* managers = nullptr;
        engine::GameObject* boost = nullptr;
        engine::GameObject* welcomeBack = nullptr;
        engine::GameObject* noAds = nullptr;
        engine::GameObject* purchaseLoading = nullptr;
        engine::GameObject* notEnoughCoins = nullptr;
        engine::GameObject* dependentMissing = nullptr;
        engine::GameObject* coinStore = nullptr;
        engine::GameObject* mainMenu = nullptr;
        engine::GameObject* endgame = nullptr;
        engine::GameObject* rateApp = nullptr;
        engine::GameObject* pressBackToExit = nullptr;
        engine::GameObject* dummy = nullptr;
    };

    // The game scene's services object: the shared components, the start-up and the screens' controller.
    static Systems BuildSystems(engine::Scene& scene);
    // The shared components and their links without the start-up and the screens' controller,
    // so a test scene can stand in for the start-up and still run the game's own links.
    static Systems WireSystems(engine::Scene& scene);
    static engine::GameObject& BuildMainScreen(engine::Scene& scene, const Systems& systems);
    // The scrolling list; rows are added one by one so the load can show progress.
    static engine::GameObject& BuildBusinessList(engine::GameObject& main);
    static SimpleGeneratorView& AddBusinessRow(engine::GameObject& list, int index, const Systems& systems);
    static Panels BuildPanels(engine::Scene& scene, const Systems& systems);
    // Connects what needs both the rows and the panels.
    static void Wire(engine::GameObject& main, const Systems& systems, const Panels& panels,
                     const std::vector<SimpleGeneratorView*>& rows);
};

}  // namespace fe
