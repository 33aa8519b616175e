#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/Routine.h"

namespace fe {
namespace engine {
class Animator;
class Button;
class GameObject;
class ScrollView;
}  // namespace engine

class BalanceManager;
class LocalData;

// Guides a new player: an introduction of three overlays on the first taps, then a
// managers phase once the balance first reaches the price of the first manager, and an
// investors phase once lifetime savings make a reset worth it. Each guide runs once
// (completion is stored) and only one guide shows at a time.
class TutorialManager : public engine::Component {
public:
    static constexpr double ManagersPhaseBalance = 750.0;
    static constexpr double InvestorsPhaseSavings = 1333333333333333.0;
    // How long the overlays' exit animations play before the next overlay replaces them.
    static constexpr double StepExitSeconds = 0.5;

    enum class Guide { None, Introduction, Managers, Investors };

    // Set in the scene: when true every guide counts as complete and nothing is shown.
    bool ForceTutorialSeen = true;

    engine::GameObject* Step1 = nullptr;
    engine::GameObject* Step2 = nullptr;
    engine::GameObject* Step3 = nullptr;
    engine::GameObject* Step2_Arrow = nullptr;
    engine::GameObject* Step3_Arrow = nullptr;
    engine::ScrollView* MainScrollRect = nullptr;
    engine::GameObject* ManagerStep1 = nullptr;
    engine::GameObject* ManagerStep2 = nullptr;
    engine::GameObject* UpgradesStep1 = nullptr;
    engine::GameObject* InvestorsStep1 = nullptr;
    engine::GameObject* InvestorsStep2 = nullptr;

    // Controls that would lead away during a phase; any of them may be missing from a scene.
    engine::Button* GamesButton = nullptr;
    engine::Button* WatchAdButton = nullptr;
    engine::Button* MenuButton = nullptr;
    engine::Button* MenuUpgradeButton = nullptr;
    engine::Button* MenuShopButton = nullptr;
    engine::Button* MenuCloseButton = nullptr;
    engine::Button* MenuHireManagerButton = nullptr;
    engine::Button* MenuInvestorsButton = nullptr;

    // The panels that cover the main screen: a phase starts only while all of them are closed.
    std::vector<engine::GameObject*> ObjectsThatNeedToBeInactive;
    fe::BalanceManager* BalanceManager = nullptr;
    engine::GameObject* FirstTimeScreen = nullptr;

    void Start() override;
    void Update() override;

    void Step1_Tap();
    void Step2_Tap();
    void Step3_Tap();
    void Tutorial_UpgradesTap();

    // The guide on screen now, for the driver and the tests.
    Guide ActiveGuide() const;
    bool IntroductionRemoved() const { return _destroyed; }

private:
    LocalData Local() const;
    bool AnyCoveringPanelOpen() const;
    void RemoveIntroduction();
    void StartManagersPhase();
    void StartInvestorsPhase();
    void OnMenuClick();
    void OnManagersClick();
    void OnInvestorMenuClick();
    void OnInvestorClick();
    void SetMenuInteractable(bool interactable);
    void ReturnToPhaseStartWhenMenuClosed();
    // Starts one introduction step unless the introduction is gone or a step still runs.
    void RunStep(engine::Routine (TutorialManager::*step)());
    engine::Routine Step1Routine();
    engine::Routine Step2Routine();
    engine::Routine Step3Routine();

    bool _destroyed = false;
    bool _phase2Triggered = false;
    bool _phase3Triggered = false;
    // Per-frame work is off: the tutorial counts as seen.
    bool _stopped = false;
    // An introduction step waits for its exit animation; further taps are ignored meanwhile.
    bool _stepRunning = false;
    Guide _phasePlaying = Guide::None;
    engine::Animator* _step1Animator = nullptr;
    engine::Animator* _step2Animator = nullptr;
    engine::Animator* _step3Animator = nullptr;

    std::function<void()> _menuClick;
    std::function<void()> _managersClick;
    std::function<void()> _upgradesClick;
    std::function<void()> _investorMenuClick;
    std::function<void()> _investorClick;
    // A click action is on a button exactly while its connection is held.
    engine::Connection _menuClickOn;
    engine::Connection _managersClickOn;
    engine::Connection _investorMenuClickOn;
    engine::Connection _investorClickOn;
};

}  // namespace fe
