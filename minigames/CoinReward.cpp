/*
 * Hands a coin prize to the IAP manager and counts it as unlocked; Apply() and GivesSomethingNow()
 * both hinge on that manager being present.
 */
#include "minigames/CoinReward.h"

#include "monetization/IAPManager.h"

namespace fe::prizes {

void CoinReward::Apply(const AllManagers& bman) const {
    if (bman.IAPManager == nullptr) {
        return;
    }
    bman.IAPManager->AddCoins(Coins, true);
    CountUnlocked();
}

bool CoinReward::GivesSomethingNow(const AllManagers& bman) const { return bman.IAPManager != nullptr; }

std::string CoinReward::Validate() const {
    // Zero is refused too, so a prize whose Coins was never set fails here.
    if (Coins <= 0) {
        return "the coin prize '" + Name + "' gives " + std::to_string(Coins) + " coins, not a positive count";
    }
    return Reward::Validate();
}

std::string CoinReward::Effect() const { return "+" + std::to_string(Coins) + " coins"; }

}  // namespace fe::prizes
