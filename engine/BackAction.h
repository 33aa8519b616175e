#pragma once

#include <functional>
#include <utility>

#include "engine/Component.h"
#include "engine/IBackHandler.h"

namespace fe::engine {

// What the back key does while its object is the topmost one that answers it: usually the
// object's own close or cancel. An empty action still takes the key, so a screen that must be
// answered with its buttons keeps the key from what lies below it.
class BackAction final : public Component, public IBackHandler {
public:
    BackAction() = default;
    explicit BackAction(std::function<void()> action) : Action(std::move(action)) {}

    void OnBackKey() override;

    std::function<void()> Action;
};

}  // namespace fe::engine
