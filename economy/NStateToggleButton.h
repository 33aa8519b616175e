#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace fe {
namespace engine {
class Label;
}  // namespace engine

// A button that steps through a fixed list of labelled states, one per press, and tells
// its listeners the new state. A Button on the same object presses it.
class NStateToggleButton : public engine::Component {
public:
    void Start() override;

    // The next state, after the last one the first again.
    void Press();

    // The label of the current state; empty when no states are set.
    std::string CurrentState() const;

    // Set in the scene.
    std::vector<std::string> States;
    engine::Label* Content = nullptr;

    // Raised with the new state's label, at start and at every press.
    engine::Signal<const std::string&> StateChanged;

private:
    void Apply();

    int _curState = 0;
};

}  // namespace fe
