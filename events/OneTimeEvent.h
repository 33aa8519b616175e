#pragma once

#include "events/LocalEvent.h"

namespace fe {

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
};

}  // namespace fe
