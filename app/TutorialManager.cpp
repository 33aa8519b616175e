/*
 * Runs the guides as a small state machine over overlays and button connections. Start reads the
 * stored progress and either removes the introduction or shows the overlay it had reached; the
 * step taps then run routines that lead to RemoveIntroduction. Only after that can Update start
 * the managers or the investors phase. A phase is a chain of clicks: each handler takes its own
 * action off and the first one adds the next, until the last stores the completion and sets
 * _phasePlaying back to None.
 */
#include "app/TutorialManager.h"

#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScrollView.h"

namespace fe {

namespace {

// Missing and destroyed objects are passed over, so callers need not know which overlays the scene
// has or which are already gone.
void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && !object->IsDestroyed()) {
        object->SetActive(shown);
    }
}

// Takes the pointer by reference to null the field itself, so a later Show or Destroy on that
// field does nothing.
void Destroy(engine::GameObject*& object) {
    if (object != nullptr && !object->IsDestroyed()) {
        object->Destroy();
    }
    object = nullptr;
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

engine::Animator* AnimatorOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::Animator>() : nullptr;
}

void Exit(engine::Animator* animator) {
    if (animator != nullptr) {
        animator->SetTrigger("exit");
    }
}

// Adds a click action to a button; the returned connection takes it off again.
engine::Connection AddClick(engine::Button* button, const std::function<void()>& action) {
    if (button == nullptr) {
        return {};
    }
    return button->OnClick().Connect(action);
}

}  // namespace

// Built afresh for each use; without a BalanceManager the record is null.
LocalData TutorialManager::Local() const {
    PlayerData* record = BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
    return LocalData(GetEngine().GetSettings(), record, &GetEngine().GetLog());
}

void TutorialManager::Start() {
    auto local = Local();
    // The welcome belongs to the guide: it greets a first run that has not been guided yet.
    Show(FirstTimeScreen, local.IsFirstTimeLaunch() && !local.TutorialIntroComplete());

    _menuClick = [this] { OnMenuClick(); };
    _managersClick = [this] { OnManagersClick(); };
    _upgradesClick = [this] { Tutorial_UpgradesTap(); };
    _investorMenuClick = [this] { OnInvestorMenuClick(); };
    _investorClick = [this] { OnInvestorClick(); };
    _step1Animator = AnimatorOf(Step1);
    _step2Animator = AnimatorOf(Step2);
    _step3Animator = AnimatorOf(Step3);
    if (MainScrollRect != nullptr) {
        // Scrolling stays locked until RemoveIntroduction turns it on again, so each way out of
        // the introduction has to go through that method.
        MainScrollRect->SetVertical(false);
    }

    // A hired first manager or a reset done marks the managers phase complete; nothing ever
    // clears a completion already stored, or the phase would run again at every start.
    const PlayerData* record = BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
    bool firstManagerHired = false;
    if (record != nullptr) {
        // An entry that exists but holds false still counts as not hired.
        const auto hired = record->HiredManagers.find(0);
        firstManagerHired = hired != record->HiredManagers.end() && hired->second;
    }
    if (firstManagerHired || local.Resets() > 0) {
        local.SetTutorialManagersComplete(true);
    }
    local.SetTutorialUpgradesComplete(true);
    // A phase that was completed starts out as triggered and does not run again. One left halfway
    // in an earlier run has no stored completion, so it starts over from its first click.
    _phase2Triggered = local.TutorialManagersComplete();
    _phase3Triggered = local.TutorialInvestorsComplete();

    // The completions are written to the store, so the guides stay finished even if a later run
    // has the flag off.
    if (ForceTutorialSeen) {
        local.SetTutorialIntroComplete(true);
        local.SetTutorialManagersComplete(true);
        local.SetTutorialInvestorsComplete(true);
        _phase2Triggered = true;
        _phase3Triggered = true;
        _stopped = true;
    }

    if (ForceTutorialSeen || local.TutorialIntroComplete()) {
        Show(Step1, false);
        RemoveIntroduction();
    } else {
        // The step routines store 2, 3 and 4 in turn, so a restart shows the overlay that was
        // reached; 0 and 1 both mean the first. A 4 without the stored completion falls to the
        // default and ends the introduction.
        switch (local.CurrentTutorialStep()) {
            case 0:
            case 1:
                Show(Step1, true);
                Show(Step2_Arrow, true);
                Show(Step2, false);
                Show(Step3, false);
                Show(Step3_Arrow, false);
                break;
            case 2:
                Show(Step2, true);
                Show(Step2_Arrow, true);
                Show(Step1, false);
                Show(Step3, false);
                Show(Step3_Arrow, false);
                break;
            case 3:
                Show(Step3, true);
                Show(Step3_Arrow, true);
                Show(Step1, false);
                Show(Step2, false);
                Show(Step2_Arrow, false);
                break;
            default:
                RemoveIntroduction();
                break;
        }
    }

    // Overlays of a phase that may still run are kept; only those of a completed one go.
    if (_phase2Triggered && local.TutorialManagersComplete()) {
        Destroy(ManagerStep1);
        Destroy(ManagerStep2);
    }
    if (_phase3Triggered && local.TutorialInvestorsComplete()) {
        Destroy(InvestorsStep1);
        Destroy(InvestorsStep2);
    }
    Destroy(UpgradesStep1);
}

// Besides removing the overlays this sets _destroyed, which makes further step taps do nothing,
// stops a step routine after its wait and lets the phases begin. A repeated call finds the fields
// null and changes nothing more.
void TutorialManager::RemoveIntroduction() {
    Destroy(Step1);
    Destroy(Step2);
    Destroy(Step3);
    Destroy(Step2_Arrow);
    Destroy(Step3_Arrow);
    if (MainScrollRect != nullptr) {
        MainScrollRect->SetVertical(true);
    }
    _destroyed = true;
}

bool TutorialManager::AnyCoveringPanelOpen() const {
    for (const auto* panel : ObjectsThatNeedToBeInactive) {
        // A panel under a hidden parent counts as closed, whatever its own flag says.
        if (panel != nullptr && !panel->IsDestroyed() && panel->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

TutorialManager::Guide TutorialManager::ActiveGuide() const {
    if (!_destroyed) {
        return Guide::Introduction;
    }
    return _phasePlaying;
}

void TutorialManager::Update() {
    if (_stopped) {
        return;
    }
    // While a phase plays, its clicks move it on; Update only watches for the menu being closed
    // too early.
    if (_phasePlaying != Guide::None) {
        ReturnToPhaseStartWhenMenuClosed();
        return;
    }
    // One guide at a time: a phase waits for the introduction and for the other phase.
    if (ActiveGuide() != Guide::None) {
        return;
    }
    // The limit itself counts: a balance of 749.99 waits, 750 starts the phase. When both phases
    // are due the managers come first, and the investors wait until that phase has ended.
    if (!_phase2Triggered && BalanceManager != nullptr && BalanceManager->Balance >= ManagersPhaseBalance &&
        !AnyCoveringPanelOpen()) {
        // Set at the start of the phase, not at its end, so Update starts it once per run; going
        // back to its first click does not pass through here.
        _phase2Triggered = true;
        StartManagersPhase();
        return;
    }
    if (!_phase3Triggered && !AnyCoveringPanelOpen() && Local().LifetimeSavings() >= InvestorsPhaseSavings) {
        _phase3Triggered = true;
        StartInvestorsPhase();
    }
}

void TutorialManager::ReturnToPhaseStartWhenMenuClosed() {
    // The back key closes the menu too; without this the guide would point into a closed
    // menu while the menu button stays locked.
    auto closed = [](const engine::Button* button) {
        return button == nullptr || !button->GetGameObject().ActiveInHierarchy();
    };
    // The held connection tells which click the phase waits for. If neither is held, the phase is
    // still at its first click and there is nothing to take back.
    if (_managersClickOn.Connected() && closed(MenuHireManagerButton)) {
        _managersClickOn.Disconnect();
        // OnMenuClick locked the menu button, and the phase starts over with a click on that
        // button, so it must work again first.
        SetMenuInteractable(true);
        Show(ManagerStep2, false);
        StartManagersPhase();
    } else if (_investorClickOn.Connected() && closed(MenuInvestorsButton)) {
        // Nothing to unlock here: the investors phase does not lock the menu on its way in.
        _investorClickOn.Disconnect();
        Show(InvestorsStep2, false);
        StartInvestorsPhase();
    }
}

void TutorialManager::RunStep(engine::Routine (TutorialManager::*step)()) {
    if (_destroyed || _stepRunning) {
        return;
    }
    // Set before the routine starts, so a second tap during the wait is ignored. Each routine
    // clears it right after its wait, ahead of the _destroyed test, so an early end leaves no step
    // marked as running.
    _stepRunning = true;
    StartRoutine((this->*step)());
}

void TutorialManager::Step1_Tap() { RunStep(&TutorialManager::Step1Routine); }
void TutorialManager::Step2_Tap() { RunStep(&TutorialManager::Step2Routine); }
void TutorialManager::Step3_Tap() { RunStep(&TutorialManager::Step3Routine); }

engine::Routine TutorialManager::Step1Routine() {
    Exit(_step1Animator);
    // The second overlay comes up before the first is hidden, so the two overlap for the one frame
    // waited.
    Show(Step2, true);
    co_await engine::NextFrame{};
    _stepRunning = false;
    // A reset or a restart may have removed the overlays during the wait.
    if (_destroyed) {
        co_return;
    }
    Show(Step1, false);
    Show(Step2_Arrow, true);
    // Stored only after the wait: a game that ends during it shows the first overlay again next
    // time.
    Local().SetCurrentTutorialStep(2);
}

engine::Routine TutorialManager::Step2Routine() {
    Exit(_step2Animator);
    // The old overlay stays up for half a second so that its exit animation can be seen; only then
    // is it swapped for the next.
    co_await engine::WaitForSeconds{StepExitSeconds};
    _stepRunning = false;
    if (_destroyed) {
        co_return;
    }
    Show(Step3, true);
    Show(Step2, false);
    Show(Step3_Arrow, true);
    Show(Step2_Arrow, false);
    Local().SetCurrentTutorialStep(3);
}

engine::Routine TutorialManager::Step3Routine() {
    Exit(_step3Animator);
    co_await engine::WaitForSeconds{StepExitSeconds};
    _stepRunning = false;
    if (_destroyed) {
        co_return;
    }
    Show(Step3, false);
    auto local = Local();
    local.SetCurrentTutorialStep(4);
    // From here on ActiveGuide no longer reports the introduction, so the next Update may start a
    // phase.
    RemoveIntroduction();
    local.SetTutorialIntroComplete(true);
}

void TutorialManager::Tutorial_UpgradesTap() { Destroy(UpgradesStep1); }

// The hire and investors buttons are not in this list, so the button a phase points to stays
// clickable while the rest of the menu is locked.
void TutorialManager::SetMenuInteractable(bool interactable) {
    SetInteractable(MenuButton, interactable);
    SetInteractable(MenuCloseButton, interactable);
    SetInteractable(MenuShopButton, interactable);
    SetInteractable(MenuUpgradeButton, interactable);
}

// Entered both from Update and when the menu was closed too early, so it sets up the whole first
// stage again. The games and ad buttons stay off until the menu is clicked.
void TutorialManager::StartManagersPhase() {
    _phasePlaying = Guide::Managers;
    Show(ManagerStep1, true);
    SetInteractable(GamesButton, false);
    SetInteractable(WatchAdButton, false);
    _menuClickOn = AddClick(MenuButton, _menuClick);
}

void TutorialManager::OnMenuClick() {
    Show(ManagerStep1, false);
    SetInteractable(GamesButton, true);
    SetInteractable(WatchAdButton, true);
    SetMenuInteractable(false);
    // Without this, later clicks on the menu button would run this stage again.
    _menuClickOn.Disconnect();
    Show(ManagerStep2, true);
    // The hire button has to be visible by the next Update, or ReturnToPhaseStartWhenMenuClosed
    // takes the phase back to its first click.
    _managersClickOn = AddClick(MenuHireManagerButton, _managersClick);
}

void TutorialManager::OnManagersClick() {
    SetMenuInteractable(true);
    _managersClickOn.Disconnect();
    Show(ManagerStep2, false);
    // The click on the hire button completes the phase; whether a manager was hired is not
    // checked.
    Local().SetTutorialManagersComplete(true);
    _phasePlaying = Guide::None;
}

// Unlike the managers phase, this one leaves the games and ad buttons usable.
void TutorialManager::StartInvestorsPhase() {
    _phasePlaying = Guide::Investors;
    Show(InvestorsStep1, true);
    _investorMenuClickOn = AddClick(MenuButton, _investorMenuClick);
}

void TutorialManager::OnInvestorMenuClick() {
    Show(InvestorsStep1, false);
    _investorMenuClickOn.Disconnect();
    Show(InvestorsStep2, true);
    // As with the hire button, this connection is also what lets Update notice that the menu was
    // closed before the click.
    _investorClickOn = AddClick(MenuInvestorsButton, _investorClick);
}

void TutorialManager::OnInvestorClick() {
    SetMenuInteractable(true);
    _investorClickOn.Disconnect();
    Show(InvestorsStep2, false);
    Local().SetTutorialInvestorsComplete(true);
    // Frees Update to look at the other phase again, such as the managers phase if the balance had
    // not reached 750 before.
    _phasePlaying = Guide::None;
}

}  // namespace fe
