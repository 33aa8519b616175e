/*
 * Completes achievements from the unit counts in the player record and pays them out. Start takes
 * the record from the balance manager, restores points and completed flags and works out the
 * maximum. Update then scans the goals when something relevant has changed and hands each one
 * newly met to Complete. Without a record _pdata stays null, which turns Update off and makes
 * OwnedCount return 0.
 */
#include "progression/AchievementTracker.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include <fmt/format.h>

#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/Saturate.h"
#include "progression/LevelDb.h"
#include "progression/LevelTracker.h"
#include "progression/MultiplierReward.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe {

void AchievementTracker::Start() {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        GetEngine().GetLog().Write("AchievementTracker has no player record; achievements are not tracked.");
        return;
    }
    // Borrowed, not owned: the balance manager has to keep this record alive for as long as the
    // tracker uses it.
    _pdata = BalanceManager->PlayerData.get();
    Points = _pdata->AchiPoints;
    CheckTable();

    // Summed in 64 bits and narrowed once at the end, so a long table cannot overflow on the way.
    std::int64_t maxPoints = 0;
    const auto& completed = _pdata->CompletedAchievements;
    for (auto& goal : Achievements) {
        maxPoints += goal.Info.Points;
        // Without this restored flag, a goal met in an earlier session would pay its reward again.
        goal.IsCompleted = std::find(completed.begin(), completed.end(), goal.Info.Id) != completed.end();
    }
    // Levels count towards the maximum as well, so finishing every achievement alone does not fill
    // the bar.
    maxPoints += static_cast<std::int64_t>(LevelTracker::PointsPerLevel) *
                 static_cast<std::int64_t>(LevelDb::Levels().size());
    _maxPoints = engine::SaturateToInt(maxPoints);
}

// Reports only; a goal it names stays in the table. Relies on Start having checked that
// BalanceManager is set.
void AchievementTracker::CheckTable() const {
    std::set<int> ids;
    for (const auto& goal : Achievements) {
        if (!ids.insert(goal.Info.Id).second) {
            GetEngine().GetLog().Write(
                fmt::format("Achievement id {} (\"{}\") is used twice; only the first one is found by its id.",
                            goal.Info.Id, goal.Info.Name));
        }
        if (BalanceManager->FindGenerator(goal.TargetGeneratorId) == nullptr) {
            GetEngine().GetLog().Write(fmt::format("Achievement {} (\"{}\") counts business {}, which the scene lacks.",
                                                   goal.Info.Id, goal.Info.Name, goal.TargetGeneratorId));
        }
    }
}

void AchievementTracker::Update() {
    if (_pdata == nullptr) {
        return;
    }
    const auto& owned = _pdata->OwnedGenerators;
    // Every condition reads the units owned and nothing else, so frames on which no count
    // moved cannot complete anything.
    const bool tableChanged = _tableSeen.Changed(Achievements.size());
    // The table check is evaluated before this condition, so it also runs on frames where the
    // counts moved and && would have skipped it. Only the table's length is watched.
    if (!_ownedSeen.Changed(owned) && !tableChanged) {
        return;
    }
    // Complete calls listeners from inside this loop, so a listener must not add or remove entries
    // in Achievements.
    for (auto& goal : Achievements) {
        if (goal.IsCompleted) {
            continue;
        }
        const auto it = owned.find(goal.TargetGeneratorId);
        // Going from 0 to 60 units at once completes the steps for 1, 10 and 60 in the same pass.
        if (it != owned.end() && it->second >= goal.TargetCount) {
            Complete(goal);
        }
    }
}

// The id, points and flag are set before the event, so listeners already see the goal as
// completed. Saving comes last, so the record is stored with the reward in it.
void AchievementTracker::Complete(AchievementGoal& goal) {
    auto& pd = *_pdata;
    pd.CompletedAchievements.push_back(goal.Info.Id);
    // Widened before adding, so the clamp sees the true sum instead of an overflowed int.
    pd.AchiPoints = engine::SaturateToInt(static_cast<std::int64_t>(pd.AchiPoints) + goal.Info.Points);
    Points = engine::SaturateToInt(static_cast<std::int64_t>(Points) + goal.Info.Points);
    goal.IsCompleted = true;

    std::string error;
    // A refusal without an error text is passed over silently; the goal stays completed either
    // way.
    if (!MultiplierReward::Apply(pd, goal.TargetGeneratorId, goal.Info.RewardType, goal.Info.RewardValue, error) &&
        !error.empty()) {
        GetEngine().GetLog().Write(
            fmt::format("Achievement {} (\"{}\") grants no reward: {}.", goal.Info.Id, goal.Info.Name, error));
    }
    Proc.Invoke(GetEngine().GetLog(), "AchievementTracker.Proc", goal.Info);
    StatsCollector::Instance().CollectCustom(Stats::REWARDS_UNLOCKED);
    pd.Save();
}

float AchievementTracker::PercentCompletion() const {
    // Also keeps the division below from dividing by zero before Start has run.
    if (_maxPoints <= 0) {
        return 0.0f;
    }
    return static_cast<float>(Points) / static_cast<float>(_maxPoints);
}

const AchievementGoal* AchievementTracker::GetAchievement(int id) const {
    const auto it = std::find_if(Achievements.begin(), Achievements.end(),
                                 [id](const AchievementGoal& goal) { return goal.Info.Id == id; });
    // Points into Achievements, so it is good only until that vector changes; look it up again
    // instead of storing it.
    return it != Achievements.end() ? &*it : nullptr;
}

int AchievementTracker::OwnedCount(int generatorId) const {
    if (_pdata == nullptr) {
        return 0;
    }
    // Uses find so that asking about a business without units adds no entry to the record.
    const auto it = _pdata->OwnedGenerators.find(generatorId);
    return it != _pdata->OwnedGenerators.end() ? it->second : 0;
}

}  // namespace fe
