#pragma once

#include <string>

#include "engine/Component.h"

namespace fe {

class SoundManager;

// Plays a clip when its object comes into view: on its first frame shown after a frame hidden.
class SoundOnShow : public engine::Component {
public:
    // Set in the scene.
    fe::SoundManager* SoundManager = nullptr;
    std::string Clip;

    void Update() override;

private:
    // The frame of the last update; an object that was hidden missed the frames in between.
    long long _lastFrame = -2;
};

}  // namespace fe
