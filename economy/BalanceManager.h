#pragma once

#include <memory>

#include "engine/Component.h"
#include "economy/PlayerData.h"

namespace fe {

// Holds the player record of the game scene; the cash balance and every purchase go through here.
class BalanceManager : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // The player record of this game scene, made and loaded by the start-up.
    std::unique_ptr<fe::PlayerData> PlayerData;
};

}  // namespace fe
