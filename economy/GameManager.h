#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SeenEntries.h"

namespace fe {
namespace engine {
class GameObject;
}

class BalanceManager;
class Manager;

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
    bool CanHireSomeManager();

    // Set in the scene.
    fe::BalanceManager* BalanceManager = nullptr;
    engine::GameObject* ManagerContainer = nullptr;
    engine::GameObject* ManagerAlert = nullptr;
    engine::GameObject* UpgradesAlert = nullptr;
    engine::GameObject* RewardsAlert = nullptr;
    // Whether the upgrade screen says an upgrade could be bought now.
    std::function<bool()> CanShowUpgradeAlert;

private:
    struct ManagerEntry {
        const engine::GameObject* item;
        const Manager* manager;
        bool shown;
    };
    // Brings the container's entries with their managers and shown flags up to date; true when
    // any of them changed.
    bool ManagerEntriesChanged();

    const engine::GameObject* _entriesOf = nullptr;
    std::vector<ManagerEntry> _entries;
    engine::SeenEntries<int, bool> _hiredSeen;
    engine::SeenEntries<int, int> _ownedSeen;
    // The cheapest entry that could be hired with enough cash, if any.
    double _cheapestHire = 0.0;
    bool _anyHire = false;
};

}  // namespace fe
