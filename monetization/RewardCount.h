#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Label;
}  // namespace engine

// Shows how many lootboxes wait to be opened: "{0}x".
class RewardCount : public engine::Component {
public:
    // Set in the scene.
    engine::Label* Label = nullptr;

    void Update() override;

private:
    // The count on the label, so the text is only rebuilt when it changes.
    int _shown = -1;
};

}  // namespace fe
