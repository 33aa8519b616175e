#pragma once

#include <vector>

#include "engine/Component.h"

namespace fe {
namespace engine {
class GameObject;
}

// Shows its targets only while their own scene is the active one, so the main screen hides
// while the slot-machine scene is played on top of it.
class DisableWhenNotActiveScene : public engine::Component {
public:
    void Update() override;

    int BelongsToScene = 1;
    std::vector<engine::GameObject*> Targets;

private:
    bool _wasSet = false;
    int _lastCompare = -1;
};

}  // namespace fe
