#include "events/OneTimeEvent.h"

#include <charconv>

#include "economy/BalanceManager.h"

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

void OneTimeEvent::EventEnter() {
    auto* balance = AllManagers.BalanceManager;
    if (balance == nullptr) {
        Log("Event " + Name() + " has no balance manager; it moves nothing");
        return;
    }
    LostBalance = AsWritten(PercentLoss) * balance->Balance;
    if (IsPositive) {
        balance->AddBalance(LostBalance);
        Log("AddBalance from OneTimeEvent::EventEnter -> " + BalanceManager::FormatAmount(LostBalance));
    } else {
        balance->SubtractBalance(LostBalance);
    }
    ShowView();
}

}  // namespace fe
