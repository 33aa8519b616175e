/*
 * Collects reminders in memory and hands them to the store in one write at Flush. Cancelling and
 * adding touch only the batch and a flag, so the stored rows stay as they are until then. Delivery
 * and the wake timer work from the store alone and do not see an unflushed reminder.
 */
#include "platform/ReminderScheduler.h"

#include <chrono>

namespace fe::platform {

// The delivery keeps references to the store, presenter and zone, so the last two must not be
// null; only the wake timer may be.
ReminderScheduler::ReminderScheduler(const std::string& storePath, const IDeviceClock& clock,
                                     std::shared_ptr<const LocalZone> zone,
                                     std::shared_ptr<IReminderPresenter> presenter, std::shared_ptr<IWakeTimer> wake,
                                     engine::LogWriter& log)
    : _clock(clock), _zone(std::move(zone)), _presenter(std::move(presenter)), _wake(std::move(wake)),
      _store(storePath, log), _delivery(_store, *_presenter, *_zone, _wake.get()) {}

void ReminderScheduler::CancelAll() {
    _batch.clear();
    _replacePending = true;
}

void ReminderScheduler::SendNotificationWithAppIcon(engine::TimeSpan delay, const std::string& title,
                                                    const std::string& message, engine::Color,
                                                    const std::string& smallIcon, bool) {
    // The desktop's notifications have no icon tint and always sound as the desktop decides.
    const std::int64_t due = _zone->ToUnix(_clock.Now()) +
                             std::chrono::duration_cast<std::chrono::seconds>(delay).count();
    Reminder r;
    r.title = title;
    r.body = message;
    r.icon = smallIcon;
    r.dueUnix = due;
    r.dueLocal = _zone->ToLocal(due).ToIso8601();
    _batch.push_back(std::move(r));
}

void ReminderScheduler::Flush() {
    if (!_replacePending && _batch.empty()) {
        return;
    }
    // One reading of the clock serves both the write and the timer, which is armed after the write
    // so that it sees the new rows.
    const std::int64_t now = _zone->ToUnix(_clock.Now());
    _store.Write(_batch, _replacePending, now);
    _batch.clear();
    _replacePending = false;
    _delivery.ArmNext(now);
}

int ReminderScheduler::DeliverDue() { return _delivery.DeliverDue(_zone->ToUnix(_clock.Now())); }

}  // namespace fe::platform
