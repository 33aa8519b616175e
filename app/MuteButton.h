#pragma once

#include <string>

#include "engine/Component.h"

namespace fe::engine {
class Button;
}

namespace fe {

class SoundManager;

// The mute toggle: its picture shows the switch, and the volume follows the switch every frame.
// A click stores the new state and flushes it at once, so a game killed right after keeps it.
class MuteButton : public engine::Component {
public:
    // Set in the scene.
    fe::SoundManager* SoundManager = nullptr;
    std::string MuteIcon;
    std::string UnmuteIcon;

    void Start() override;
    void Update() override;
    void Click();

    bool IsOn() const { return _isOn; }

private:
    bool _isOn = false;
    engine::Button* _button = nullptr;
};

}  // namespace fe
