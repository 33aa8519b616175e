/*
 * Draws a box from the candidate table and pays it into the player record. CreateLootbox rolls a
 * rarity for each slot and picks a qualifying candidate, trying lower rarities where StepDown
 * allows. GiveRewards then checks the whole box, pays it slot by slot through Give, and saves the
 * record after the last slot. Paying also writes the amount of a balance share into the box, so
 * slot texts should be read only afterwards. Both reach the player record through BalanceManager.
 */
#include "monetization/LootboxRewardManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "economy/BalanceManager.h"
#include "economy/Currencies.h"
#include "economy/Generator.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/Saturate.h"
#include "monetization/IAPManager.h"
#include "monetization/RarityHelper.h"
#include "mvvm/LinqExtensions.h"
#include "progression/Analytics.h"
#include "progression/AnalyticsStrings.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe {

namespace {

// A lower rarity for a rarity that holds nothing to draw; Rare and Common have none.
bool StepDown(Rarity& r) {
    if (r == Rarity::Legendary) {
        r = Rarity::Epic;
        return true;
    }
    if (r == Rarity::Epic) {
        r = Rarity::Rare;
        return true;
    }
    return false;
}

// The first factor is stored as it is and later ones compound: 2 and then 1.5 leave 3.
void Multiply(std::map<int, double>& perBusiness, int id, double factor) {
    auto [it, added] = perBusiness.try_emplace(id, factor);
    if (!added) {
        it->second *= factor;
    }
}

}  // namespace

bool LootboxRewardManager::Qualifies(const LootboxItem& item, const PlayerData& owned) {
    return !item.IsUnitReward() || owned.OwnedGenerators.contains(item.TargetGenerator);
}

Lootbox LootboxRewardManager::Draw(const std::vector<LootboxItem>& candidates, int size, const PlayerData& owned,
                                   engine::GameRandom& random) {
    // The box ends up holding pointers into candidates, so that vector must neither be destroyed
    // nor reallocated while the box is in use.
    std::vector<const LootboxItem*> pool;
    pool.reserve(candidates.size());
    for (const auto& c : candidates) {
        pool.push_back(&c);
    }
    Lootbox lb(size);
    for (int i = 0; i < lb.Size(); ++i) {
        Rarity r = RarityHelper::GetWeightedRarity(random);
        for (;;) {
            // Only candidates that can give something take part, so a rarity whose unit rewards
            // are all for businesses not owned cannot hold the draw in a loop.
            const auto pick = LinqExtensions::RandomElement(
                pool, [&](const LootboxItem* c) { return c->Rarity == r && Qualifies(*c, owned); }, random);
            if (pick) {
                lb.Set(i, *pick);
                break;
            }
            // A Legendary roll with nothing to draw tries Epic, then Rare, then gives up, so a
            // slot takes at most three tries. Giving up leaves the slot empty, which makes the box
            // invalid for GiveRewards.
            if (!StepDown(r)) {
                break;
            }
        }
    }
    return lb;
}

PlayerData* LootboxRewardManager::Record() const {
    return BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
}

void LootboxRewardManager::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

Lootbox LootboxRewardManager::CreateLootbox(int size) {
    auto* pd = Record();
    if (pd == nullptr) {
        Log("CreateLootbox has no player record; the box is left empty.");
        // Keeps the requested size with every slot empty, so a box of one or more slots fails
        // IsValid and cannot be paid.
        return Lootbox(size);
    }
    return Draw(PotentialRewards, size, *pd, pd->Random);
}

bool LootboxRewardManager::GiveRewards(Lootbox& lb) {
    auto* pd = Record();
    if (pd == nullptr) {
        Log("GiveRewards has no player record; nothing is granted.");
        return false;
    }
    // Checked before the first payment, so an incomplete box is refused whole instead of being
    // paid in part.
    if (!lb.IsValid()) {
        Log("GiveRewards got a lootbox with an empty slot; nothing is granted.");
        return false;
    }
    for (int i = 0; i < lb.Size(); ++i) {
        Give(lb, i, *lb[i], *pd);
        StatsCollector::Instance().Add(Stats::REWARDS_UNLOCKED, 1.0);
    }
    // This save also carries what the caller changed in the record beforehand, such as the count
    // of unopened boxes. On a false return no save happens here, and the caller has to do it.
    pd->Save();
    Analytics::CustomEvent(AnalyticsStrings::LOOTBOX_OPEN);
    return true;
}

// The box is passed in changeable because a balance share replaces the text of its slot.
void LootboxRewardManager::Give(Lootbox& lb, int slot, const LootboxItem& item, PlayerData& pd) {
    const int target = item.TargetGenerator;
    const bool owned = pd.OwnedGenerators.contains(target);
    auto addCoins = [this](double coins) {
        if (IAPManager == nullptr) {
            Log("A lootbox coin reward found no coin store; the coins are not given.");
            return;
        }
        IAPManager->AddCoins(engine::SaturateToInt(coins), false);
    };
    auto addBalance = [this](double amount) {
        if (BalanceManager != nullptr) {
            BalanceManager->AddBalance(amount);
        }
    };
    switch (item.RewardType) {
        case LootboxRewardType::Coins:
            addCoins(item.RewardValue);
            break;
        case LootboxRewardType::Generators:
            // Looking up an owned business cannot add an entry to the map by accident. The sum is
            // formed in 64 bits before narrowing, since 2147483640 + 25 would not fit an int.
            if (owned) {
                auto& units = pd.OwnedGenerators[target];
                units = engine::SaturateToInt(static_cast<std::int64_t>(units) +
                                              engine::SaturateToInt64(item.RewardValue));
            } else if (auto* gen = BalanceManager != nullptr ? BalanceManager->FindGenerator(target) : nullptr) {
                BalanceManager->BuyGenerator(*gen, true);
            } else {
                Log("A lootbox unit reward names business " + std::to_string(target) +
                    ", which does not exist; it gives nothing.");
            }
            break;
        case LootboxRewardType::ProfitUpgrade:
        case LootboxRewardType::SpeedUpgrade: {
            const bool profit = item.RewardType == LootboxRewardType::ProfitUpgrade;
            // Target -1 scales the record's permanent multiplier: a value of 2 turns 3 into 6. Any
            // other target changes only that business's entry, and only if the business is owned.
            if (target == -1) {
                (profit ? pd.PermanentProfitMultiplier : pd.PermanentSpeedMultiplier) *= item.RewardValue;
            } else if (owned) {
                Multiply(profit ? pd.ProfitMultipliers : pd.TimeMultipliers, target, item.RewardValue);
            } else {
                Log("A lootbox multiplier for business " + std::to_string(target) +
                    " gives nothing: the business is not owned.");
            }
            break;
        }
        case LootboxRewardType::Manager:
            Log(ManagerRewardLine);
            break;
        case LootboxRewardType::Investors:
            pd.Investors += item.RewardValue;
            break;
        case LootboxRewardType::Balance:
            addBalance(item.RewardValue);
            break;
        case LootboxRewardType::CoinsAndBalance:
            addBalance(item.RewardValue);
            addCoins(item.RewardValue2);
            break;
        case LootboxRewardType::PercentBalance: {
            // The balance is read when this slot is paid, so earlier slots that changed it count.
            // A balance of 2000 and a value of 0.25 give 500, and the slot then shows that amount
            // instead of the percentage.
            const double amount = BalanceManager != nullptr ? BalanceManager->Balance * item.RewardValue : 0.0;
            addBalance(amount);
            lb.SetSlotText(slot, Currencies::DefaultCurrency().CreatePriceString(amount, false, " ", false));
            break;
        }
    }
}

}  // namespace fe
