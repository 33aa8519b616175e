#pragma once

#include <string>

#include "engine/Component.h"

namespace fe {
namespace engine {
class Label;
}  // namespace engine

// Says whether the micromanager is owned: one text while it is, another until then.
class BoosterDescriptionLabel : public engine::Component {
public:
    void Update() override;

    // Set in the scene.
    std::string UnlockedText;
    std::string LockedText;
    engine::Label* Text = nullptr;
};

}  // namespace fe
