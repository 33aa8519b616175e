#pragma once

#include "engine/Component.h"

namespace fe {

// Stacks the shop's rows one under another, so a one-time item that has gone leaves no gap,
// and sizes its object to hold them for the scroll view.
class ShopItemStack : public engine::Component {
public:
    void Update() override;

    // Set in the scene.
    float RowHeight = 0.0f;
    float RowSpacing = 0.0f;
};

}  // namespace fe
