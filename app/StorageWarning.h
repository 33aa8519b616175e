#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class GameObject;
}  // namespace engine

// Tells the player, on screen and in the log, while progress cannot be saved (the data
// folder is read-only, full or gone). The game plays on: a refused save keeps its changes and
// the next save (every purchase, pause and quit) tries them again.
class StorageWarning : public engine::Component {
public:
    void Update() override;

    // Set in the scene: the banner shown while progress cannot be saved.
    engine::GameObject* Banner = nullptr;

private:
    bool _warned = false;
};

}  // namespace fe
