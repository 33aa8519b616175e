#pragma once

#include <cstdint>

#include "platform/IReminderPresenter.h"
#include "platform/IWakeTimer.h"
#include "platform/LocalZone.h"
#include "platform/ReminderStore.h"

namespace fe::platform {

// Shows what is due and keeps the wake timer on the next pending reminder: the one road every
// delivery takes, whether the running game, its watcher thread or the closed game's timer asks.
class ReminderDelivery {
public:
    // The wake timer may be null (no closed-game wake, as headless).
    ReminderDelivery(ReminderStore& store, IReminderPresenter& presenter, const LocalZone& zone, IWakeTimer* wake)
        : _store(store), _presenter(presenter), _zone(zone), _wake(wake) {}

    // Shows every reminder due at nowUnix once; returns how many were shown.
    int DeliverDue(std::int64_t nowUnix);
    // Arms the wake timer for the first pending reminder after nowUnix, or stops it when none is.
    void ArmNext(std::int64_t nowUnix);
    // One look of a watcher: shows what is due (touching nothing, the wake timer included, when
    // nothing is) and returns how many seconds to wait before the next look, 1 to `most`.
    std::int64_t Look(std::int64_t nowUnix, std::int64_t most);

private:
    ReminderStore& _store;
    IReminderPresenter& _presenter;
    const LocalZone& _zone;
    IWakeTimer* _wake;
};

}  // namespace fe::platform
