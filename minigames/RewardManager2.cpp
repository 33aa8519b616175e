/*
 * Keeps a flat list of prize pointers, one per unit of chance, and draws from the part of it that
 * gives something now. BuildTable must run before PickReward can return a prize, whereas
 * CurrentOdds and Validate read Rewards directly and work without it. The list points into the
 * prizes that Rewards owns, so it has to be rebuilt after Rewards changes.
 */
#include "minigames/RewardManager2.h"

#include <map>
#include <utility>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"

namespace fe {

void RewardManager2::Start() {
    if (!BuildTableAtStart) {
        return;
    }
    if (GlobalRefs::PlayerData == nullptr) {
        GetEngine().GetLog().Write(
            "RewardManager2: no player record holds the game's generator; the table is unshuffled.");
        engine::GameRandom unshuffled;
        BuildTable(unshuffled);
        return;
    }
    BuildTable(GlobalRefs::PlayerData->Random);
}

void RewardManager2::BuildTable(engine::GameRandom& random) {
    _rewardTable.clear();
    for (const auto& entry : Rewards) {
        // A chance of 0 or less, or an entry without a prize, adds nothing.
        for (int i = 0; i < entry.Chance && entry.Reward; ++i) {
            _rewardTable.push_back(entry.Reward.get());
        }
    }
    // Testing before the decrement stops at index 1, so a table of zero or one entries takes no
    // draw.
    for (std::size_t i = _rewardTable.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(random.Index(static_cast<int>(i)));
        std::swap(_rewardTable[i], _rewardTable[j]);
    }
}

const prizes::Reward* RewardManager2::PickReward(const AllManagers& bman, engine::GameRandom& random) const {
    // Asking each prize once and then counting its entries keeps the draw to one pass over the table.
    std::map<const prizes::Reward*, bool> gives;
    for (const auto& entry : Rewards) {
        if (entry.Reward) {
            gives[entry.Reward.get()] = entry.Reward->GivesSomethingNow(bman);
        }
    }
    int eligible = 0;
    for (const auto* reward : _rewardTable) {
        eligible += gives[reward] ? 1 : 0;
    }
    if (eligible == 0) {
        return nullptr;
    }
    int pick = random.Index(eligible);
    // pick counts down on eligible entries alone. With A, B, B where A gives nothing now, eligible
    // is 2, and a pick of 1 passes the first B and returns the second.
    for (const auto* reward : _rewardTable) {
        if (gives[reward] && pick-- == 0) {
            return reward;
        }
    }
    return nullptr;
}

RewardManagerBase::Odds RewardManager2::CurrentOdds(const AllManagers& bman) const {
    Odds odds;
    double total = 0.0;
    for (const auto& entry : Rewards) {
        if (entry.Reward && entry.Chance > 0 && entry.Reward->GivesSomethingNow(bman)) {
            odds.emplace_back(entry.Reward.get(), entry.Chance);
            total += entry.Chance;
        }
    }
    // Chances of 1 and 3 become 0.25 and 0.75. Ineligible prizes are outside the total, so the
    // shares left add up to 1; with no lines the loop divides nothing.
    for (auto& [reward, chance] : odds) {
        chance /= total;
    }
    return odds;
}

std::string RewardManager2::Validate() const {
    long long total = 0;
    for (const auto& entry : Rewards) {
        if (!entry.Reward) {
            return "the prize table holds an entry without a prize";
        }
        if (entry.Chance < 0) {
            return "the prize '" + entry.Reward->Name + "' has the chance " + std::to_string(entry.Chance) +
                   ", below 0";
        }
        if (auto fault = entry.Reward->Validate(); !fault.empty()) {
            return fault;
        }
        total += entry.Chance;
    }
    if (total < 1) {
        return "the prize table's chances add up to " + std::to_string(total) + ", below 1";
    }
    return {};
}

}  // namespace fe
