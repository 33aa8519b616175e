/*
 * Compares the active scene's build index with the last one seen and switches the targets only
 * when it changes.
 */
#include "app/DisableWhenNotActiveScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace fe {

void DisableWhenNotActiveScene::Update() {
    const auto* active = GetEngine().Scenes().ActiveScene();
    // No active scene counts as -1, which is also the initial _lastCompare, so _wasSet is what
    // lets the first pass through.
    const int s = active ? active->BuildIndex() : -1;
    if (_wasSet && _lastCompare == s) {
        return;
    }
    for (auto* target : Targets) {
        if (target) {
            target->SetActive(s == BelongsToScene);
        }
    }
    _wasSet = true;
    _lastCompare = s;
}

}  // namespace fe
