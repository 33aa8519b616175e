#include "platform/ReminderDelivery.h"

#include <algorithm>
#include <limits>

namespace fe::platform {

int ReminderDelivery::DeliverDue(std::int64_t nowUnix) {
    const int shown = _store.DeliverDue(nowUnix, _zone.ToLocal(nowUnix).ToIso8601(),
                                        [this](const Reminder& r) { return _presenter.Show(r); });
    ArmNext(nowUnix);
    return shown;
}

void ReminderDelivery::ArmNext(std::int64_t nowUnix) {
    if (_wake == nullptr) {
        return;
    }
    // Only a later instant: one the presenter could not show must not wake the game at once again.
    if (const auto next = _store.NextDue(nowUnix)) {
        _wake->Arm(*next);
    } else {
        _wake->Stop();
    }
}

std::int64_t ReminderDelivery::Look(std::int64_t nowUnix, std::int64_t most) {
    if (const auto first = _store.NextDue(std::numeric_limits<std::int64_t>::min()); first && *first <= nowUnix) {
        DeliverDue(nowUnix);
    }
    const auto next = _store.NextDue(nowUnix);
    return next ? std::clamp<std::int64_t>(*next - nowUnix, 1, most) : most;
}

}  // namespace fe::platform
