#pragma once

#include <filesystem>
#include <memory>

#include "platform/IDeviceClock.h"
#include "platform/LocalZone.h"
#include "platform/SystemdWakeTimer.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// The reminders of a game that is not running: the wake timer that starts the delivery, and the
// delivery itself, which shows what is due through the desktop's notifications, marks it shown
// and arms the timer for the next one.
class ClosedGameDelivery {
public:
    ClosedGameDelivery() = delete;

    // The option that starts a delivery: the game then opens no window and plays nothing.
    static constexpr const char* Option = "--deliver-reminders";

    // The timer that runs this executable with Option for the data folder.
    static std::shared_ptr<SystemdWakeTimer> WakeTimerFor(const std::filesystem::path& dataFolder,
                                                          engine::LogWriter& log);

    // Shows what is due now in the data folder's reminders; returns how many were shown.
    static int Run(const std::filesystem::path& dataFolder, const std::filesystem::path& pictureDir,
                   const IDeviceClock& clock, engine::LogWriter& log);
};

}  // namespace fe::platform
