#include "progression/LevelTracker.h"

#include <cstddef>
#include <cstdint>

#include <fmt/format.h>

#include "economy/BalanceManager.h"
#include "economy/Generator.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "engine/Saturate.h"
#include "progression/AchievementTracker.h"
#include "progression/LevelDb.h"
#include "progression/MultiplierReward.h"

namespace fe {

void LevelTracker::Start() {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        GetEngine().GetLog().Write("LevelTracker has no player record; business milestones are not tracked.");
        return;
    }
    _tracking = true;
    if (LevelDb::Levels().empty()) {
        // The start-up builds the ladder; a scene without it still gets milestones.
        GetEngine().GetLog().Write("LevelTracker found no milestone ladder; it builds one.");
        LevelDb::Load();
    }
    for (Generator* gen : BalanceManager->Generators) {
        if (gen == nullptr) {
            continue;
        }
        const int n = GetOwnedGenCount(gen->Id);
        const auto previous = LevelDb::CalculatePreviousLevel(n);
        const Level current = LevelDb::CalculateLevel(n);
        if (SimpleGeneratorView* view = ViewOf(*gen)) {
            view->PrevLevelProgThreshold = previous ? previous->NextLevelCount : 0;
            view->LevelProgThreshold = current.NextLevelCount;
        }
        gen->CurrentLevel = current;
    }
}

void LevelTracker::Update() {
    PlayerData* pdata = _tracking ? Record() : nullptr;
    if (pdata == nullptr) {
        return;
    }
    // A rung follows from the units owned alone, so only a frame on which a count moved can
    // enter one.
    const bool businessesChanged = _businessesSeen.Changed(BalanceManager->Generators.size());
    if (!_ownedSeen.Changed(pdata->OwnedGenerators) && !businessesChanged) {
        return;
    }
    for (Generator* gen : BalanceManager->Generators) {
        if (gen == nullptr) {
            continue;
        }
        const Level s = LevelDb::CalculateLevel(GetOwnedGenCount(gen->Id));
        // Rung 0 past the top of the ladder grants nothing; a rung not above the business's
        // own was already granted (or passed over in one jump).
        if (s.Current == 0 || s.Current <= gen->CurrentLevel.Current) {
            continue;
        }
        Enter(*gen, s, *pdata);
    }
}

void LevelTracker::Enter(Generator& gen, const Level& rung, PlayerData& pdata) {
    gen.CurrentLevel = rung;

    Achievement announcement;
    announcement.Name = LEVEL_UP_NAME;
    announcement.Icon = LevelUpIcon;
    announcement.Points = PointsPerLevel;
    announcement.RewardType = rung.RewardType;
    announcement.RewardValue = rung.RewardValue;

    if (AchiTracker != nullptr) {
        AchiTracker->Points = engine::SaturateToInt(static_cast<std::int64_t>(AchiTracker->Points) + PointsPerLevel);
    }
    pdata.AchiPoints = engine::SaturateToInt(static_cast<std::int64_t>(pdata.AchiPoints) + PointsPerLevel);
    Proc.Invoke(GetEngine().GetLog(), "LevelTracker.Proc", announcement);

    if (SimpleGeneratorView* view = ViewOf(gen)) {
        // The count at which the business entered the rung. After one step that is the old
        // next threshold; after a jump over several rungs the old one would leave the bar
        // measuring from a milestone far behind.
        const auto& levels = LevelDb::Levels();
        const auto before = static_cast<std::size_t>(rung.Current - 1);
        view->PrevLevelProgThreshold = before < levels.size() ? levels[before].NextLevelCount
                                                              : view->LevelProgThreshold;
        view->LevelProgThreshold = rung.NextLevelCount;
    }
    std::string error;
    if (!MultiplierReward::Apply(pdata, gen.Id, rung.RewardType, rung.RewardValue, error) && !error.empty()) {
        GetEngine().GetLog().Write(
            fmt::format("Milestone {} of business {} grants no reward: {}.", rung.Current, gen.Id, error));
    }
    // The purchase that reached the rung is already saved; the reward is saved with it at
    // once, so a kill before the next pause cannot keep the units and lose their reward.
    pdata.Save();
}

PlayerData* LevelTracker::Record() const {
    return BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
}

int LevelTracker::GetOwnedGenCount(int id) const {
    const PlayerData* pd = Record();
    if (pd == nullptr) {
        return 0;
    }
    const auto it = pd->OwnedGenerators.find(id);
    return it != pd->OwnedGenerators.end() ? it->second : 0;
}

SimpleGeneratorView* LevelTracker::ViewOf(const Generator& gen) {
    return gen.GetGameObject().GetComponent<SimpleGeneratorView>();
}

}  // namespace fe
