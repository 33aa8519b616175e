#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/LastSeen.h"
#include "engine/SeenEntries.h"
#include "progression/AchievementEvent.h"
#include "progression/AchievementGoal.h"

namespace fe {

class BalanceManager;
class PlayerData;

// Tests the achievements of the run every frame against the units owned. A completed one is
// recorded in the player record, grants its points and reward once, is announced and saved;
// it is never tested again in the run, even if units are lost later.
class AchievementTracker : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Points of the run against the points that can be earned; 0 before the start step.
    float PercentCompletion() const;
    int MaxPoints() const { return _maxPoints; }
    // The first achievement with that id, or nullptr.
    const AchievementGoal* GetAchievement(int id) const;
    // Units owned of a business in the player record; 0 when none are owned.
    int OwnedCount(int generatorId) const;

    // Set in the scene. The balance manager gives the player record.
    fe::BalanceManager* BalanceManager = nullptr;
    // Tested in this order, so achievements completing in one frame are announced in it.
    std::vector<AchievementGoal> Achievements;

    // Achievement points of this run, from achievements and milestones.
    int Points = 0;
    AchievementEvent Proc;

private:
    void Complete(AchievementGoal& goal);
    void CheckTable() const;

    PlayerData* _pdata = nullptr;
    int _maxPoints = 0;
    engine::SeenEntries<int, int> _ownedSeen;
    engine::LastSeen<std::size_t> _tableSeen;
};

}  // namespace fe
