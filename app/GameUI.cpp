/*
 * Switches screens on and off and keeps the little state this needs: which screens are parked,
 * whether the menu is open, and whether an exit hint is counting down. Full panels such as
 * upgrades and the store park the screen beneath them under Dummy, and closing them puts it back.
 * Mini-games load additively through a routine. Rating and the end-of-game restart change the
 * player record and save it as their last step.
 */
#include "app/GameUI.h"

#include <exception>
#include <functional>

#include "app/GlobalRefs.h"
#include "app/TransientData.h"
#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "engine/Routine.h"
#include "engine/Saturate.h"
#include "monetization/IAPManager.h"
#include "progression/Analytics.h"
#include "progression/AnalyticsStrings.h"

namespace fe {

void GameUI::Awake() {
    _onBack = GetEngine().Events().OnBack().Connect([this] { OnBack(); });
}

void GameUI::OnDestroy() { _onBack.Disconnect(); }

// Puts the panels into their starting state; WelcomeBackScreen is not in the list and keeps the
// state it has.
void GameUI::Start() {
    for (auto* screen : {MainMenuPanel, UpgradesScreen, ManagersScreen, StoreScreen, IAPScreen, InvestorsScreen,
                         GameScreen, WatchAdScreen, PressBackToExit, AchievementScreen, BadgesScreen, EndgameScreen}) {
        Hide(screen);
    }
    const auto* pdata = GlobalRefs::PlayerData;
    // The count was already raised for this session in GameInitializer::Awake, so the seventh
    // start compares as 7. A player who has rated is not asked again.
    if (pdata && !pdata->UserRated &&
        (pdata->SessionCount == 7 || pdata->SessionCount == 15 || pdata->SessionCount == 25)) {
        Show(RateAppScreen);
    } else {
        Hide(RateAppScreen);
    }
}

void GameUI::Show(engine::GameObject* screen) {
    if (screen) {
        screen->SetActive(true);
    }
}

void GameUI::Hide(engine::GameObject* screen) {
    if (screen) {
        screen->SetActive(false);
    }
}

// Parks a screen by moving it under Dummy, leaving its active flag alone. Without Dummy nothing is
// parked.
void GameUI::DisableCanvasRendering(engine::GameObject* obj) {
    if (!obj || !Dummy) {
        return;
    }
    // A second parking would record Dummy as the parent, and the real place would be lost.
    if (_disabledRenderers.count(obj)) {
        GetEngine().GetLog().Write("GameUI: " + obj->Name() + " is already parked; nothing changes");
        return;
    }
    // The place is read before SetParent, which changes the parent it describes.
    _disabledRenderers[obj] = CanvasRenderingHelper{obj->SiblingIndex(), obj->Parent()};
    obj->SetParent(Dummy);
}

void GameUI::EnableCanvasRendering(engine::GameObject* obj) {
    if (!obj) {
        return;
    }
    auto it = _disabledRenderers.find(obj);
    if (it == _disabledRenderers.end()) {
        GetEngine().GetLog().Write("GameUI: " + obj->Name() + " is not parked; nothing changes");
        return;
    }
    obj->SetParent(it->second.Parent);
    // The index counts among the parent's children, so the old parent has to be restored first.
    obj->SetSiblingIndex(it->second.SiblingIndex);
    _disabledRenderers.erase(it);
}

void GameUI::ShowUpgrades() {
    DisableCanvasRendering(MainScreen);
    Show(UpgradesScreen);
}

void GameUI::CloseUpgrades() {
    EnableCanvasRendering(MainScreen);
    Hide(UpgradesScreen);
}

void GameUI::ShowManagers() {
    DisableCanvasRendering(MainScreen);
    Show(ManagersScreen);
}

void GameUI::HideManagers() {
    EnableCanvasRendering(MainScreen);
    Hide(ManagersScreen);
}

void GameUI::ShowStore() {
    DisableCanvasRendering(MainScreen);
    Show(StoreScreen);
}

void GameUI::HideStore() {
    EnableCanvasRendering(MainScreen);
    Hide(StoreScreen);
}

void GameUI::ShowIAP() {
    // The coin shop opens over the store, so the store is parked here and not the main screen.
    // Closing the shop brings the store back while the main screen stays parked until HideStore.
    DisableCanvasRendering(StoreScreen);
    Show(IAPScreen);
    Analytics::CustomEvent(AnalyticsStrings::COIN_SHOP_OPEN);
}

void GameUI::CloseIAP() {
    EnableCanvasRendering(StoreScreen);
    Hide(IAPScreen);
}

void GameUI::ShowWelcomeBack() { Show(WelcomeBackScreen); }
void GameUI::CloseWelcomeBack() { Hide(WelcomeBackScreen); }

void GameUI::ShowInvestors() {
    Show(InvestorsScreen);
    Analytics::CustomEvent(AnalyticsStrings::INVESTORS_OPEN);
}

void GameUI::CloseInvestors() { Hide(InvestorsScreen); }

void GameUI::ClaimInvestors() {
    if (InvestorsClaim) {
        InvestorsClaim();
    }
}

void GameUI::ShowGames() { Show(GameScreen); }
void GameUI::HideGames() { Hide(GameScreen); }
void GameUI::ShowWatchAd() { Show(WatchAdScreen); }
void GameUI::CloseWatchAd() { Hide(WatchAdScreen); }
void GameUI::ShowAchievements() { Show(AchievementScreen); }
void GameUI::CloseAchievements() { Hide(AchievementScreen); }
void GameUI::ShowBadges() { Show(BadgesScreen); }
void GameUI::CloseBadges() { Hide(BadgesScreen); }

// Flips the menu between open and closed. The opposite trigger is reset each time so that one left
// over from a quick double press cannot fire later.
void GameUI::ToggleMenu() {
    if (!_menuState) {
        Show(MainMenuPanel);
        if (MainMenuAnimator) {
            MainMenuAnimator->SetTrigger("EnterTrigger");
            MainMenuAnimator->ResetTrigger("ExitTrigger");
        }
    } else {
        if (MainMenuAnimator) {
            MainMenuAnimator->ResetTrigger("EnterTrigger");
            MainMenuAnimator->SetTrigger("ExitTrigger");
        }
        // Our menu has no closing animation that hides it at its end, so it is hidden here.
        Hide(MainMenuPanel);
    }
    _menuState = !_menuState;
}

void GameUI::PlaySlotMachine(std::function<void()> a) { StartRoutine(LoadOnTop(SlotMachineSceneIndex, std::move(a))); }

void GameUI::PlayRacingGame() { StartRoutine(LoadOnTop(RacingGameSceneIndex, {})); }

// Loads a scene beside the current one, waits until it is done, makes it active and then calls the
// callback. The callback is taken by value because the routine outlives the call that started it.
engine::Routine GameUI::LoadOnTop(int buildIndex, std::function<void()> a) {
    const auto op = GetEngine().Scenes().LoadSceneAsync(buildIndex, engine::LoadSceneMode::Additive);
    // The routine's frame keeps the operation alive; the wait looks at it through a plain pointer.
    const auto* load = op.get();
    co_await engine::WaitUntil{[load] { return load->IsDone(); }};
    // The switch of active scene is what DisableWhenNotActiveScene reacts to, and it can only
    // follow a finished load.
    GetEngine().Scenes().SetActiveScene(buildIndex);
    if (a) {
        a();
    }
}

// Returns the stored text only when the key holds a string; a key of another type gives the
// fallback.
std::string GameUI::Setting(const char* key, const char* fallback) const {
    auto& settings = GetEngine().GetSettings();
    return settings.TypeOf(key) == engine::ISettings::ValueType::String ? settings.GetString(key) : fallback;
}

void GameUI::Rate() {
    auto* pdata = GlobalRefs::PlayerData;
    // A player already marked as rated only has the popup closed, so the coins are not paid twice.
    if (!pdata || pdata->UserRated) {
        Hide(RateAppScreen);
        return;
    }
    GetEngine().GetDevice().OpenUrl(Setting(STORE_PAGE_URL_KEY, DefaultStorePageUrl));
    pdata->UserRated = true;
    Hide(RateAppScreen);
    if (GlobalRefs::IAP) {
        GlobalRefs::IAP->AddCoins(RateCoins, true);
    }
    // The flag and the coins are kept together at once, so neither is lost to a kill.
    pdata->Save();
}

void GameUI::CloseRate() { Hide(RateAppScreen); }

void GameUI::OpenSupport() { GetEngine().GetDevice().OpenUrl(Setting(SUPPORT_URL_KEY, DefaultSupportUrl)); }

void GameUI::Quit() { GetEngine().GetDevice().Quit(); }

void GameUI::ShowPressBackToExit() {
    Show(PressBackToExit);
    TransientData::CanExit = true;
    // Ends the earlier countdown. If the hint were shown at 0 s and again at 3 s, the old routine
    // would otherwise clear CanExit at 4 s, one second into the new hint.
    StopRoutine(_exitRoutine);
    _exitRoutine = StartRoutine(PressBackToExitRoutine());
}

// Closes the exit window: after four seconds the flag drops and the hint goes, so the next back
// press shows the hint again.
engine::Routine GameUI::PressBackToExitRoutine() {
    co_await engine::WaitForSeconds{PressBackToExitSeconds};
    TransientData::CanExit = false;
    Hide(PressBackToExit);
}

void GameUI::OnBack() {
    // Open panels and popups take the back key themselves, topmost first; it reaches here only
    // when nothing is open.
    if (TransientData::CanExit) {
        Quit();
    } else {
        ShowPressBackToExit();
    }
}

void GameUI::ProcFinish() { Show(EndgameScreen); }

// Resets the balance and the record's multipliers and investors, counts the finished game, pays
// the gift and saves. Without a BalanceManager or a player record it does nothing, and the button
// can still be used later.
void GameUI::Finish_Ok() {
    auto* pdata = GlobalRefs::PlayerData;
    if (!BalanceManager || !pdata) {
        return;
    }
    if (_finishPending) {
        GetEngine().GetLog().Write("The game is already starting over; the end-of-game gift is not paid again.");
        return;
    }
    // Set before the reset and the gift, so a repeated press stops at the check above.
    _finishPending = true;
    BalanceManager->Reset();
    if (ManagersContainer) {
        // Entries that were switched off during the last game are shown again for the new one.
        for (auto* child : ManagersContainer->Children()) {
            child->SetActive(true);
        }
    }
    pdata->Investors = 0;
    // The multipliers go back to 1, the value that leaves a product unchanged, while investors go
    // to 0.
    pdata->GlobalProfitMultiplier = 1;
    pdata->GlobalSpeedMultiplier = 1;
    pdata->PermanentProfitMultiplier = 1;
    pdata->PermanentSpeedMultiplier = 1;
    pdata->GameFinished = engine::SaturateToInt(static_cast<std::int64_t>(pdata->GameFinished) + 1);
    LocalData(GetEngine().GetSettings(), pdata, &GetEngine().GetLog()).SetLifetimeSavings(0);
    if (GlobalRefs::IAP) {
        GlobalRefs::IAP->AddCoins(EndgameCoins, false);
    }
    // Saving last puts the cleared values and the raised count into one save.
    pdata->Save();
}

void GameUI::HideManagerButton() { Hide(HireManagerButton); }

}  // namespace fe
