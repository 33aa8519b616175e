#pragma once

#include <memory>

#include "app/IGameService.h"
#include "engine/Component.h"
#include "progression/ILeaderboardManager.h"

namespace fe {

class BalanceManager;

// The start-up of the game scene: creates and loads the player record and the static
// tables, counts the session, registers the pause and quit saves and signs the player in.
// It must be created before any component of the scene starts.
class GameInitializer : public engine::Component {
public:
    // Set by the developer tools just before they wipe the stored settings and quit,
    // so the quit handler does not write the record back.
    static inline bool NO_PREF_SAVE = false;

    void Awake() override;
    void Start() override;

    // Submits the player level and the play time, as a pause does, without the rest.
    void SubmitAll();
    void Auth();

    // Set in the scene.
    fe::BalanceManager* BalanceManager = nullptr;

private:
    void OnPause();
    void OnQuit();

    std::shared_ptr<IGameService> _gameService;
    std::shared_ptr<ILeaderboardManager> _leaderboardManager;
};

}  // namespace fe
