#pragma once

#include "engine/Component.h"
#include "engine/LastSeen.h"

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

private:
    engine::LastSeen<int> _shown;
};

}  // namespace fe
