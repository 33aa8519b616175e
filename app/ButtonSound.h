#pragma once

#include <string>

#include "engine/Component.h"

namespace fe {

class SoundManager;

// Plays a clip each time the button on its object is clicked (a button that cannot be pressed
// raises no click, so it stays silent). The scene wakes it before the button's other listeners,
// so its sound is heard even when a click takes the button away (a bought entry leaving its list).
class ButtonSound : public engine::Component {
public:
    // Set in the scene.
    fe::SoundManager* SoundManager = nullptr;
    std::string Clip;

    void Awake() override;
    std::unique_ptr<engine::Component> Copy() const override;
};

}  // namespace fe
