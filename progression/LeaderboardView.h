#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "progression/ILeaderboardManager.h"

namespace fe::engine {
class Label;
}  // namespace fe::engine

namespace fe {

// The leaderboard screen: the top three of a board and the entries around the player. Only
// the answers for the board last asked for are shown; one that arrives late for another tab
// is dropped. Places and rows without an entry are hidden.
class LeaderboardView final : public engine::Component {
public:
    engine::GameObject* Top3LoadingIndicator = nullptr;
    engine::GameObject* RankLoadingIndicator = nullptr;
    engine::GameObject* Top3Container = nullptr;
    engine::GameObject* ListContainer = nullptr;
    engine::Label* FirstPlaceName = nullptr;
    engine::Label* SecondPlaceName = nullptr;
    engine::Label* ThirdPlaceName = nullptr;
    engine::Label* FirstPlaceValue = nullptr;
    engine::Label* SecondPlaceValue = nullptr;
    engine::Label* ThirdPlaceValue = nullptr;
    engine::GameObject* Top3ErrorLabel = nullptr;
    engine::GameObject* PlayerAreaError = nullptr;

    void Start() override;
    void LoadLeaderboard(const std::string& leaderboardId);
    void ProcessTabChange(int /*q*/) {}
    const std::string& CurrentBoard() const { return _board; }

    void OnTop3(const LeaderboardScoreEventArgs& args);
    void OnGet5(const LeaderboardScoreEventArgs& args);

private:
    // The screen may be opened before its own start step ran, so the manager is found on first use.
    void Connect();

    std::shared_ptr<ILeaderboardManager> _manager;
    bool _connected = false;
    std::string _board;
};

}  // namespace fe
