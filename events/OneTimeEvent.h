#pragma once

#include "events/LocalEvent.h"

namespace fe {

class BalanceManager;

// Takes a share of the balance at once, or gives it when positive, and shows how much.
class OneTimeEvent : public LocalEvent {
public:
    OneTimeEvent();

    // The share of the current balance that the event moves.
    float PercentLoss = 0.1f;
    // The amount moved by the last occurrence.
    double LostBalance = 0.0;

    void EventEnter() override;
    void EventStay() override {}
    void EventExit() override {}

    // What a loss leaves a run: the price of its cheapest business while it owns none, else 0.
    static double KeptForAFirstBusiness(const BalanceManager& balance);
};

}  // namespace fe
