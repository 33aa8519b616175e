#pragma once

#include <memory>

#include "engine/Component.h"

namespace fe {

namespace engine {
class GameObject;
}

// Lets code that keeps a pointer to a scene object it does not own (a binding's target, a
// list's scroll area and entries) ask whether the object still exists: the token expires when
// the object is destroyed.
class ObjectLifetime final : public engine::Component {
public:
    // The token of the object, adding the watcher on first use.
    static std::weak_ptr<const void> Watch(engine::GameObject& object);

    std::weak_ptr<const void> Token() const { return _token; }
    void OnDestroy() override { _token.reset(); }
    // A copy watches its own object, with a token of its own.
    std::unique_ptr<engine::Component> Copy() const override { return std::make_unique<ObjectLifetime>(); }

private:
    std::shared_ptr<const void> _token = std::make_shared<char>(0);
};

}  // namespace fe
