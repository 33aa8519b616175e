#pragma once

#include <cstddef>
#include <string>

#include "engine/Component.h"
#include "engine/LastSeen.h"
#include "engine/SeenEntries.h"
#include "progression/AchievementEvent.h"

namespace fe {

class AchievementTracker;
class BalanceManager;
class Generator;
class Level;
class PlayerData;
class SimpleGeneratorView;

// Moves every business up the milestone ladder as its unit count grows. Entering a rung
// grants that rung's factor once, adds achievement points and announces a "Level Up".
// The rungs are worked out afresh from the units owned at every start, granting nothing, so
// a reward already in the player record is never granted twice.
class LevelTracker : public engine::Component {
public:
    static constexpr int PointsPerLevel = 5;
    static constexpr const char* LEVEL_UP_NAME = "Level Up";

    void Start() override;
    void Update() override;

    // Units owned of a business; 0 when none are owned.
    int GetOwnedGenCount(int id) const;

    // Set in the scene. The balance manager gives the businesses and the player record.
    fe::BalanceManager* BalanceManager = nullptr;
    // Name of the picture of the milestone announcement.
    std::string LevelUpIcon;
    fe::AchievementTracker* AchiTracker = nullptr;
    // Raised once for each rung entered; the notification panel listens.
    AchievementEvent Proc;

private:
    void Enter(Generator& gen, const Level& rung, PlayerData& pdata);
    static SimpleGeneratorView* ViewOf(const Generator& gen);
    // The record is looked up through the balance manager that owns it each time, so a record
    // replaced or gone is never written through a stale pointer.
    PlayerData* Record() const;

    // Set at start once the rungs are worked out: only then does a count above them grant one.
    bool _tracking = false;
    engine::SeenEntries<int, int> _ownedSeen;
    engine::LastSeen<std::size_t> _businessesSeen;
};

}  // namespace fe
