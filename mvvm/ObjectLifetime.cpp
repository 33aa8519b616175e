/*
 * Hands out a token that expires with a scene object, reusing the watcher component the object
 * already has.
 */
#include "mvvm/ObjectLifetime.h"

#include "engine/GameObject.h"

namespace fe {

std::weak_ptr<const void> ObjectLifetime::Watch(engine::GameObject& object) {
    if (object.IsDestroyed()) {
        return {};
    }
    auto* watcher = object.GetComponent<ObjectLifetime>();
    if (!watcher) {
        watcher = &object.AddComponent<ObjectLifetime>();
    }
    return watcher->Token();
}

}  // namespace fe
