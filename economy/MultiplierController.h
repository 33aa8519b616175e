#pragma once

#include <string>

#include "engine/Component.h"

namespace fe {

class GameManager;
class NStateToggleButton;

// Turns the buy-quantity toggle's label into the quantity every buy button buys: a
// whole number is that quantity, anything else means as many as the balance affords (0).
class MultiplierController : public engine::Component {
public:
    // Subscribes at creation, so the toggle's first state reaches the game manager
    // whichever of the two starts first.
    void Awake() override;

    // The quantity a toggle label stands for.
    static int QuantityOf(const std::string& label);

    // Set in the scene.
    fe::GameManager* GameManager = nullptr;

private:
    void OnStateChanged(const std::string& state);

    NStateToggleButton* _tog = nullptr;
};

}  // namespace fe
