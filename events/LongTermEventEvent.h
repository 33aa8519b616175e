#pragma once

#include "events/LocalEvent.h"

namespace fe {

class BalanceManager;

// Lowers every business's profit and slows its cycles until it ends. The factors reach the
// businesses at the balance manager's next start, so the event is recorded with them: the
// event manager lifts them at a start once the duration has passed.
class LongTermEventEvent : public LocalEvent {
public:
    float ProfitReduction = 0.3f;
    float SpeedReduction = 0.3f;

    void EventEnter() override;
    void EventStay() override {}
    void EventExit() override;

    // Sets the profit and cycle-time factors of every business of the balance manager, owned
    // or not, then saves the record.
    static void SetFactors(BalanceManager& balance, float efficiency, float speed);
};

}  // namespace fe
