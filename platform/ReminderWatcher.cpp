/*
 * Runs a thread that alternates between one look at the store and a timed wait. The mutex guards
 * only the stop and wake flags, which the owner's thread sets and the loop reads.
 */
#include "platform/ReminderWatcher.h"

#include <chrono>

#include "platform/ReminderDelivery.h"
#include "platform/ReminderStore.h"

namespace fe::platform {

// The thread starts in the initializer list, so _thread must stay the last member: Loop uses all
// the others at once.
ReminderWatcher::ReminderWatcher(std::string storePath, const IDeviceClock& clock,
                                 std::shared_ptr<const LocalZone> zone, std::shared_ptr<IReminderPresenter> presenter,
                                 std::shared_ptr<IWakeTimer> wake, engine::LogWriter& log)
    : _storePath(std::move(storePath)), _clock(clock), _zone(std::move(zone)), _presenter(std::move(presenter)),
      _wake(std::move(wake)), _log(log), _thread([this] { Loop(); }) {}

ReminderWatcher::~ReminderWatcher() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    _thread.join();
}

void ReminderWatcher::Wake() {
    {
        std::lock_guard lock(_mutex);
        _woken = true;
    }
    _changed.notify_all();
}

void ReminderWatcher::Loop() {
    ReminderStore store(_storePath, _log);
    ReminderDelivery delivery(store, *_presenter, *_zone, _wake.get());
    std::unique_lock lock(_mutex);
    while (!_stop) {
        // The lock is released during the look, so Wake and the destructor need not wait for a
        // slow presenter.
        lock.unlock();
        const std::int64_t wait = delivery.Look(_zone->ToUnix(_clock.Now()), RecheckSeconds);
        lock.lock();
        // A Wake that came during the look has left _woken set, so this returns at once instead of
        // losing it.
        _changed.wait_for(lock, std::chrono::seconds(wait), [this] { return _stop || _woken; });
        _woken = false;
    }
}

}  // namespace fe::platform
