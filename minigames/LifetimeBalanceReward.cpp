/*
 * Pays a prize that scales with the player's current balance, so its worth is known only at the
 * moment it is given. Validate() checks the fraction alone, while GivesSomethingNow() checks the
 * resulting amount.
 */
#include "minigames/LifetimeBalanceReward.h"

#include <cmath>

#include "economy/BalanceManager.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"

namespace fe::prizes {

void LifetimeBalanceReward::Apply(const AllManagers& bman) const {
    if (bman.BalanceManager == nullptr) {
        return;
    }
    auto& balance = *bman.BalanceManager;
    // Taken before the balance changes: a share of 0.1 on 500 pays 50, and the log reports that
    // 50.
    const double amount = PercentGain * balance.Balance;
    balance.AddBalance(amount);
    // The amount paid, so the line agrees with the balance's change.
    balance.GetEngine().GetLog().Write("AddBalance from LifetimeBalanceReward::Apply -> " +
                                       BalanceManager::FormatAmount(amount));
    CountUnlocked();
}

bool LifetimeBalanceReward::GivesSomethingNow(const AllManagers& bman) const {
    if (bman.BalanceManager == nullptr) {
        return false;
    }
    const double amount = PercentGain * bman.BalanceManager->Balance;
    // An empty balance yields 0 and an infinite one infinity; both count as giving nothing.
    return amount > 0.0 && std::isfinite(amount);
}

std::string LifetimeBalanceReward::Validate() const {
    if (!(PercentGain > 0.0) || !std::isfinite(PercentGain)) {
        return "the balance-share prize '" + Name + "' pays a share of " + BalanceManager::FormatAmount(PercentGain) +
               ", not a positive finite fraction";
    }
    return Reward::Validate();
}

std::string LifetimeBalanceReward::Effect() const {
    // Rounded rather than cut: 0.29 * 100.0 falls just below 29, and a plain cast would show 28.
    return "+" + std::to_string(static_cast<int>(std::lround(PercentGain * 100.0))) + "% of the balance";
}

}  // namespace fe::prizes
