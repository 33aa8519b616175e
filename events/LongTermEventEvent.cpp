/*
 * Applies an event's lasting penalty by writing two factors per business into the player's record,
 * and ends it by writing 1 back. Entering and leaving both go through SetFactors, which only
 * changes the record in memory, so each follows it with a save. Without a balance manager or its
 * record, both log and change nothing.
 */
#include "events/LongTermEventEvent.h"

#include "economy/BalanceManager.h"
#include "economy/Generator.h"
#include "economy/PlayerData.h"
#include "events/LocalEventManager.h"

namespace fe {

void LongTermEventEvent::SetFactors(BalanceManager& balance, float efficiency, float speed) {
    if (!balance.PlayerData) {
        return;
    }
    auto& pdata = *balance.PlayerData;
    for (const Generator* gen : balance.Generators) {
        if (gen == nullptr) {
            continue;
        }
        pdata.Efficiencies[gen->Id] = efficiency;
        pdata.Speeds[gen->Id] = speed;
    }
}

void LongTermEventEvent::EventEnter() {
    auto* balance = AllManagers.BalanceManager;
    if (balance == nullptr || !balance->PlayerData) {
        Log("Event " + Name() + " has no balance manager; it slows nothing");
        return;
    }
    // With the default reductions of 0.3, profit is multiplied by 0.7 and the cycle-time factor
    // becomes 1.3: above 1 means slower.
    SetFactors(*balance, 1.0f - ProfitReduction, 1.0f + SpeedReduction);
    // Recorded in the same save as its factors, so they are lifted again even after a kill.
    if (Manager != nullptr) {
        Manager->RecordActive(*this);
    } else {
        Log("Event " + Name() + " has no event manager; its factors stay until a reset");
    }
    balance->PlayerData->Save();
    ShowView();
}

void LongTermEventEvent::EventExit() {
    auto* balance = AllManagers.BalanceManager;
    if (balance == nullptr || !balance->PlayerData) {
        Log("Event " + Name() + " has no balance manager; its factors stay");
        return;
    }
    // Writes 1 outright instead of undoing the reductions, so running it twice does no harm.
    SetFactors(*balance, 1.0f, 1.0f);
    balance->PlayerData->Save();
}

}  // namespace fe
