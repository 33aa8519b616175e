#pragma once

#include "engine/GameObject.h"

namespace fe {

// The welcome shown over the main screen to a player who has never left the game yet; its
// close button and the back key put it away.
class FirstTimeScreenBuilder {
public:
    FirstTimeScreenBuilder() = delete;

    static engine::GameObject& Build(engine::GameObject& panels);
};

}  // namespace fe
