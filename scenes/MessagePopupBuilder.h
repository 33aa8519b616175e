#pragma once

#include <string>

#include "engine/GameObject.h"

namespace fe {

// Builds a short message popup ("Panels/NotEnoughCoins", "Panels/NoAds", ...) with one button
// that closes it.
class MessagePopupBuilder {
public:
    MessagePopupBuilder() = delete;

    // Creates the popup under `panels` (inactive) and returns it.
    static engine::GameObject& Build(engine::GameObject& panels, const std::string& name, const std::string& title,
                                     const std::string& text);
};

}  // namespace fe
