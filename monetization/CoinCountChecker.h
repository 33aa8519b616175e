#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Button;
}  // namespace engine

class IAPManager;

// Keeps the button on its object usable exactly while the coins cover a fixed price.
class CoinCountChecker : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Set in the scene.
    int RequiredCoins = 0;
    fe::IAPManager* IAPManager = nullptr;

private:
    engine::Button* _btn = nullptr;
};

}  // namespace fe
