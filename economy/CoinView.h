#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Label;
}
class IAPManager;

// The coin count on the main screen, every frame.
class CoinView : public engine::Component {
public:
    void Update() override;

    fe::IAPManager* IAPManager = nullptr;
    engine::Label* CoinsTextView = nullptr;
};

}  // namespace fe
