/*
 * Ties the wake timer to the delivery it starts: the timer's command line carries the option and
 * the data folder, and a run builds the same timer again from that folder so that the delivery can
 * use it. The clock's local time is converted to Unix time before it is compared with the
 * reminders.
 */
#include "platform/ClosedGameDelivery.h"

#include <system_error>

#include "platform/LibnotifyPresenter.h"
#include "platform/ReminderDelivery.h"
#include "platform/ReminderStore.h"

namespace fe::platform {

std::shared_ptr<SystemdWakeTimer> ClosedGameDelivery::WakeTimerFor(const std::filesystem::path& dataFolder,
                                                                   engine::LogWriter& log) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = "fare-empire";
    }
    // This call sets ec afresh, so the later test concerns the folder alone, not the link read
    // above.
    const auto folder = std::filesystem::absolute(dataFolder, ec);
    return std::make_shared<SystemdWakeTimer>(
        SystemdWakeTimer::UnitPrefixFor(folder),
        std::vector<std::string>{exe.string(), Option, "--data-dir", (ec ? dataFolder : folder).string()}, log);
}

int ClosedGameDelivery::Run(const std::filesystem::path& dataFolder, const std::filesystem::path& pictureDir,
                            const IDeviceClock& clock, engine::LogWriter& log) {
    const LocalZone zone;
    ReminderStore store((dataFolder / ReminderStore::FileName).string(), log);
    LibnotifyPresenter presenter(pictureDir, log);
    const auto wake = WakeTimerFor(dataFolder, log);
    ReminderDelivery delivery(store, presenter, zone, wake.get());
    return delivery.DeliverDue(zone.ToUnix(clock.Now()));
}

}  // namespace fe::platform
