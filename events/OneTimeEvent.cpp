#include "events/OneTimeEvent.h"

#include <algorithm>
#include <charconv>

#include "economy/BalanceManager.h"
#include "economy/Generator.h"
#include "economy/PlayerData.h"

namespace fe {

namespace {

// The share as the decimal it is written as: 0.1f widened as it is would take
// 50.0000007 of 500 instead of 50.
double AsWritten(float share) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, share);
    double value = share;
    std::from_chars(buffer, written.ptr, value);
    return value;
}

}  // namespace

OneTimeEvent::OneTimeEvent() { IsOneTimeEvent = true; }

double OneTimeEvent::KeptForAFirstBusiness(const BalanceManager& balance) {
    // A run that owns no business yet lives on its starting cash: a loss never takes it below the
    // price of the cheapest business, or the player could never buy one and would be stuck.
    if (balance.PlayerData) {
        for (const auto& [id, count] : balance.PlayerData->OwnedGenerators) {
            if (count > 0) {
                return 0.0;
            }
        }
    }
    double cheapest = 0.0;
    for (const Generator* gen : balance.Generators) {
        if (gen != nullptr && (cheapest == 0.0 || gen->BaseCost < cheapest)) {
            cheapest = gen->BaseCost;
        }
    }
    return cheapest;
}

void OneTimeEvent::EventEnter() {
    auto* balance = AllManagers.BalanceManager;
    if (balance == nullptr) {
        Log("Event " + Name() + " has no balance manager; it moves nothing");
        return;
    }
    LostBalance = AsWritten(PercentLoss) * balance->Balance;
    if (!IsPositive) {
        LostBalance = std::min(LostBalance, std::max(0.0, balance->Balance - KeptForAFirstBusiness(*balance)));
    }
    if (IsPositive) {
        balance->AddBalance(LostBalance);
        Log("AddBalance from OneTimeEvent::EventEnter -> " + BalanceManager::FormatAmount(LostBalance));
    } else {
        balance->SubtractBalance(LostBalance);
    }
    ShowView();
}

}  // namespace fe
