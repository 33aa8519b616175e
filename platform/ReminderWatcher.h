#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/IDeviceClock.h"
#include "platform/IReminderPresenter.h"
#include "platform/IWakeTimer.h"
#include "platform/LocalZone.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// Shows the running game's due reminders from a thread of its own, so a slow notification
// service never holds a frame. It reads the reminder store through its own connection and
// looks again at the next due instant, at least every RecheckSeconds (the clock may be moved),
// and at once when Wake() says the rows changed.
class ReminderWatcher {
public:
    static constexpr int RecheckSeconds = 30;

    ReminderWatcher(std::string storePath, const IDeviceClock& clock, std::shared_ptr<const LocalZone> zone,
                    std::shared_ptr<IReminderPresenter> presenter, std::shared_ptr<IWakeTimer> wake,
                    engine::LogWriter& log);
    ~ReminderWatcher();
    ReminderWatcher(const ReminderWatcher&) = delete;
    ReminderWatcher& operator=(const ReminderWatcher&) = delete;

    void Wake();

private:
    void Loop();

    std::string _storePath;
    const IDeviceClock& _clock;
    std::shared_ptr<const LocalZone> _zone;
    std::shared_ptr<IReminderPresenter> _presenter;
    std::shared_ptr<IWakeTimer> _wake;
    engine::LogWriter& _log;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _stop = false;
    bool _woken = false;
    std::thread _thread;
};

}  // namespace fe::platform
