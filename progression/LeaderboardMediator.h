#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "progression/ILeaderboardManager.h"

namespace fe {

// Behind two buttons: report the level now, and open the game's own leaderboard screen.
class LeaderboardMediator final : public engine::Component {
public:
    // Opens the leaderboard screen (set by the scene).
    std::function<void()> OnShowLeaderboardUI;

    void Start() override;
    void ReportScore();
    void ShowLeaderboardUI_Score();

private:
    // Found on first use too: the buttons may be pressed before the start step ran.
    void Resolve();

    std::shared_ptr<ILeaderboardManager> _leaderboardManager;
};

}  // namespace fe
