#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace fe {
namespace engine {
class GameObject;
}

class BalanceManager;

// Scene-wide play settings that every business controller reads, and the main screen's
// alert markers (a manager can be hired, an upgrade can be bought, a reward is waiting).
class GameManager : public engine::Component {
public:
    void Update() override;

    // The quantity the buy buttons buy; 0 means as many as the balance affords.
    int BuyMultiplier = 1;
    // The ad boost multiplier of every business's income on the screen.
    int InternalProfitMultiplier = 1;

    // True when some active manager entry could be hired now.
    bool CanHireSomeManager() const;

    // Set in the scene.
    fe::BalanceManager* BalanceManager = nullptr;
    engine::GameObject* ManagerContainer = nullptr;
    engine::GameObject* ManagerAlert = nullptr;
    engine::GameObject* UpgradesAlert = nullptr;
    engine::GameObject* RewardsAlert = nullptr;
    // Whether the upgrade screen says an upgrade could be bought now.
    std::function<bool()> CanShowUpgradeAlert;
};

}  // namespace fe
