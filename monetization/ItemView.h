#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace fe {
namespace engine {
class Label;
}  // namespace engine

// The price of one store product as the store itself states it. The store charges its own
// localised price, so the label shows the product's price text and never a price of ours;
// each time the view is shown it asks the store again, as prices can change between showings.
class ItemView : public engine::Component {
public:
    void Update() override;

    // Set in the scene.
    std::string productId;
    engine::Label* price = nullptr;

private:
    // The frame of the last update; a gap means the view has been hidden and shown again.
    std::int64_t _lastFrame = -2;
    bool _priced = false;
};

}  // namespace fe
