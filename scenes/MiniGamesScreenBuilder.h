#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class MiniGamesScreen;

// Builds the mini-games screen "Panels/MiniGames" with its play buttons, the free-try pool and
// its countdown, the odds list, and the main screen's door to it; the screen's component sits
// on the services object so the pool refills while the screen is closed.
class MiniGamesScreenBuilder {
public:
    MiniGamesScreenBuilder() = delete;

    static MiniGamesScreen& Build(engine::Scene& scene, engine::GameObject& main,
                                  const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
