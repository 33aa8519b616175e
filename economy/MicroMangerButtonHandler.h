#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Button;
}

// The micromanager button: usable once the booster is bought; each press multiplies every
// amount paid into the balance by 20 for about one frame. The scene wires the button's
// click to Click().
class MicroMangerButtonHandler : public engine::Component {
public:
    static constexpr double PressMultiplier = 20.0;

    void Start() override;
    void Update() override;

    void Click();

private:
    engine::Routine Boost();

    engine::Button* _button = nullptr;
};

}  // namespace fe
