/*
 * Draws a prize in two even steps and publishes the matching odds. Eligible filters the table
 * first, and both PickReward and CurrentOdds work from its result, so the published chances follow
 * the draw.
 */
#include "minigames/RewardManager.h"

namespace fe {

std::vector<std::vector<const prizes::Reward*>> RewardManager::Eligible(const AllManagers& bman) const {
    std::vector<std::vector<const prizes::Reward*>> eligible;
    for (const auto& category : Categories) {
        std::vector<const prizes::Reward*> giving;
        for (const auto& reward : category.Rewards) {
            if (reward && reward->GivesSomethingNow(bman)) {
                giving.push_back(reward.get());
            }
        }
        // A category with nothing to give must not take a share, and PickReward relies on each
        // list being non-empty when it draws an index from it.
        if (!giving.empty()) {
            eligible.push_back(std::move(giving));
        }
    }
    return eligible;
}

const prizes::Reward* RewardManager::PickReward(const AllManagers& bman, engine::GameRandom& random) const {
    const auto eligible = Eligible(bman);
    if (eligible.empty()) {
        return nullptr;
    }
    const auto& category = eligible[static_cast<std::size_t>(random.Index(static_cast<int>(eligible.size())))];
    return category[static_cast<std::size_t>(random.Index(static_cast<int>(category.size())))];
}

RewardManagerBase::Odds RewardManager::CurrentOdds(const AllManagers& bman) const {
    Odds odds;
    const auto eligible = Eligible(bman);
    for (const auto& category : eligible) {
        for (const auto* reward : category) {
            // With two eligible categories holding 1 and 4 prizes, the lone prize gets 1 / 2 = 0.5
            // and the others 1 / 8 = 0.125 apiece.
            odds.emplace_back(reward, 1.0 / static_cast<double>(eligible.size() * category.size()));
        }
    }
    return odds;
}

std::string RewardManager::Validate() const {
    if (Categories.empty()) {
        return "the category prize table has no category";
    }
    for (const auto& category : Categories) {
        if (category.Rewards.empty()) {
            return "the prize category '" + category.Name + "' holds no prize";
        }
        for (const auto& reward : category.Rewards) {
            // An empty entry is reported here before Validate is called through it; Eligible
            // merely skips one.
            if (!reward) {
                return "the prize category '" + category.Name + "' holds an empty entry";
            }
            if (auto fault = reward->Validate(); !fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

}  // namespace fe
