#pragma once

#include "engine/GameObject.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the social screen "Panels/Social": per network a button that advertises the 10 coins
// and a plain one; the menu's "Social" entry opens it.
class SocialScreenBuilder {
public:
    SocialScreenBuilder() = delete;

    static engine::GameObject& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
