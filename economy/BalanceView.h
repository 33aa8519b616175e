#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Label;
}
class BalanceManager;

// The cash balance on the main screen: number and number name, every frame.
class BalanceView : public engine::Component {
public:
    void Update() override;

    fe::BalanceManager* BalanceManager = nullptr;
    engine::Label* NumberTextView = nullptr;
    engine::Label* WordTextView = nullptr;
};

}  // namespace fe
