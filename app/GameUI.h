#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CanvasRenderingHelper.h"
#include "engine/Component.h"
#include "engine/Connection.h"

namespace fe {
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class BalanceManager;
class IAPManager;

// Opens and closes the panels over the main screen, parks a covered screen out of drawing
// while a panel is over it, loads the mini-game scenes on top, runs the restart at the end
// of the game and asks for a rating at fixed start counts.
class GameUI : public engine::Component {
public:
    static constexpr const char* SUPPORT_URL_KEY = "SUPPORT_URL";
    static constexpr const char* STORE_PAGE_URL_KEY = "STORE_PAGE_URL";
    static constexpr const char* DefaultSupportUrl = "https://fare-empire.example/support";
    static constexpr const char* DefaultStorePageUrl = "https://fare-empire.example/store/com.fareempire.game";
    static constexpr double PressBackToExitSeconds = 4.0;
    static constexpr int SlotMachineSceneIndex = 2;
    static constexpr int RacingGameSceneIndex = 3;
    static constexpr int RateCoins = 10;
    static constexpr int EndgameCoins = 1000;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowUpgrades();
    void CloseUpgrades();
    void ShowManagers();
    void HideManagers();
    void ShowStore();
    void HideStore();
    void ShowIAP();
    void CloseIAP();
    void ShowWelcomeBack();
    void CloseWelcomeBack();
    void ShowInvestors();
    void CloseInvestors();
    void ClaimInvestors();
    void ShowGames();
    void HideGames();
    void ShowWatchAd();
    void CloseWatchAd();
    void ShowAchievements();
    void CloseAchievements();
    void ShowBadges();
    void CloseBadges();
    void ToggleMenu();
    void PlaySlotMachine(std::function<void()> a = {});
    // Loads the racing game's scene on top, as the slot machine's.
    void PlayRacingGame();
    void Rate();
    void CloseRate();
    void OpenSupport();
    void Quit();
    void ShowPressBackToExit();
    void ProcFinish();
    // The end-of-game button: starts over with the gift, once however often it is pressed.
    void Finish_Ok();
    void HideManagerButton();
    // The back key with nothing open (each panel and popup closes itself on it, topmost
    // first): the first press shows the press-back-to-exit hint, a second one within its time
    // ends the game.
    void OnBack();

    void DisableCanvasRendering(engine::GameObject* obj);
    void EnableCanvasRendering(engine::GameObject* obj);
    bool IsParked(const engine::GameObject* obj) const { return _disabledRenderers.count(obj) > 0; }
    bool MenuOpen() const { return _menuState; }

    // Set in the scene.
    engine::GameObject* MainScreen = nullptr;
    engine::GameObject* MainMenuPanel = nullptr;
    engine::GameObject* UpgradesScreen = nullptr;
    engine::GameObject* ManagersScreen = nullptr;
    engine::GameObject* StoreScreen = nullptr;
    engine::GameObject* IAPScreen = nullptr;
    engine::GameObject* WelcomeBackScreen = nullptr;
    engine::GameObject* InvestorsScreen = nullptr;
    engine::GameObject* GameScreen = nullptr;
    engine::GameObject* WatchAdScreen = nullptr;
    engine::GameObject* PressBackToExit = nullptr;
    engine::GameObject* AchievementScreen = nullptr;
    engine::GameObject* BadgesScreen = nullptr;
    engine::GameObject* EndgameScreen = nullptr;
    engine::GameObject* ManagersContainer = nullptr;
    engine::GameObject* RateAppScreen = nullptr;
    engine::Animator* MainMenuAnimator = nullptr;
    engine::GameObject* Dummy = nullptr;
    fe::BalanceManager* BalanceManager = nullptr;
    engine::GameObject* HireManagerButton = nullptr;
    // Runs the investors claim of the investors screen; set in the scene.
    std::function<void()> InvestorsClaim;
    // Opens the rewards lootbox panel (the main menu's rewards entry); set in the scene.
    std::function<void()> OpenRewards;

private:
    void Show(engine::GameObject* screen);
    void Hide(engine::GameObject* screen);
    engine::Routine PressBackToExitRoutine();
    engine::Routine LoadOnTop(int buildIndex, std::function<void()> a);
    std::string Setting(const char* key, const char* fallback) const;

    bool _menuState = false;
    std::map<const engine::GameObject*, CanvasRenderingHelper> _disabledRenderers;
    engine::Connection _onBack;
    std::size_t _exitRoutine = 0;
    // Set by the first press of the end-of-game button; the reload that follows brings a new
    // screen manager, so the gift and the count come once per finished game.
    bool _finishPending = false;
};

}  // namespace fe
