/*
 * Pays a fixed cash prize into the balance, logs the amount and counts the prize as unlocked.
 * Without a balance manager nothing is paid, logged or counted, and GivesSomethingNow() answers
 * false for that same case.
 */
#include "minigames/BalanceReward.h"

#include <cmath>

#include "economy/BalanceManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"

namespace fe::prizes {

void BalanceReward::Apply(const AllManagers& bman) const {
    if (bman.BalanceManager == nullptr) {
        return;
    }
    bman.BalanceManager->AddBalance(BalanceGain);
    bman.BalanceManager->GetEngine().GetLog().Write("AddBalance from BalanceReward::Apply -> " +
                                                    BalanceManager::FormatAmount(BalanceGain));
    CountUnlocked();
}

bool BalanceReward::GivesSomethingNow(const AllManagers& bman) const { return bman.BalanceManager != nullptr; }

std::string BalanceReward::Validate() const {
    // Negating the comparison also rejects NaN, which compares false with everything; isfinite()
    // is left to reject infinity.
    if (!(BalanceGain > 0.0) || !std::isfinite(BalanceGain)) {
        return "the cash prize '" + Name + "' pays " + BalanceManager::FormatAmount(BalanceGain) +
               ", not a positive finite amount";
    }
    return Reward::Validate();
}

std::string BalanceReward::Effect() const { return "+" + BalanceManager::FormatAmount(BalanceGain) + " cash"; }

}  // namespace fe::prizes
