#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/IDeviceClock.h"
#include "platform/INotificationScheduler.h"
#include "platform/IReminderPresenter.h"
#include "platform/IWakeTimer.h"
#include "platform/LocalZone.h"
#include "platform/ReminderDelivery.h"
#include "platform/ReminderStore.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// The game's local-notification scheduler: reminders become rows of the reminder store when
// flushed, due ones are shown through the presenter, and the wake timer follows the next one.
class ReminderScheduler final : public INotificationScheduler {
public:
    ReminderScheduler(const std::string& storePath, const IDeviceClock& clock, std::shared_ptr<const LocalZone> zone,
                      std::shared_ptr<IReminderPresenter> presenter, std::shared_ptr<IWakeTimer> wake,
                      engine::LogWriter& log);

    void CancelAll() override;
    void SendNotificationWithAppIcon(engine::TimeSpan delay, const std::string& title, const std::string& message,
                                     engine::Color smallIconColor, const std::string& smallIcon, bool silent) override;
    void Flush() override;

    // Shows what is due by the clock now (the headless game calls it as its clock moves).
    int DeliverDue();

    const ReminderStore& Store() const { return _store; }
    const LocalZone& Zone() const { return *_zone; }

private:
    const IDeviceClock& _clock;
    std::shared_ptr<const LocalZone> _zone;
    std::shared_ptr<IReminderPresenter> _presenter;
    std::shared_ptr<IWakeTimer> _wake;
    ReminderStore _store;
    ReminderDelivery _delivery;
    std::vector<Reminder> _batch;
    bool _replacePending = false;
};

}  // namespace fe::platform
