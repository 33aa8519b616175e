/*
 * Forwards button presses to the leaderboard manager or the screen callback, doing nothing when
 * the one needed is absent.
 */
#include "progression/LeaderboardMediator.h"

#include "app/ServiceLocator.h"

namespace fe {

void LeaderboardMediator::Start() { Resolve(); }

void LeaderboardMediator::Resolve() {
    if (_leaderboardManager) {
        return;
    }
    auto& locator = ServiceLocator::Instance();
    // While none is registered the pointer stays null, so the next ReportScore looks again.
    if (locator.IsRegistered<ILeaderboardManager>()) {
        _leaderboardManager = locator.Resolve<ILeaderboardManager>();
    }
}

void LeaderboardMediator::ReportScore() {
    Resolve();
    if (_leaderboardManager) {
        _leaderboardManager->SubmitLevel();
    }
}

void LeaderboardMediator::ShowLeaderboardUI_Score() {
    if (OnShowLeaderboardUI) {
        OnShowLeaderboardUI();
    }
}

}  // namespace fe
