#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Button;
}

// Keeps the button on its object interactable only while the device reports a network.
class DisableButtonOnNoInternet : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    engine::Button* _button = nullptr;
};

}  // namespace fe
