#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/DateTime.h"

namespace fe::platform {

// The local-notification scheduler the game hands its reminders to. Changes collect until
// Flush(), which writes them together, so a pause leaves either the old reminders or the new.
class INotificationScheduler {
public:
    virtual ~INotificationScheduler() = default;
    // Removes every reminder of the game that is scheduled and not yet shown.
    virtual void CancelAll() = 0;
    // Schedules one reminder `delay` from now, with the given small icon (a picture name).
    virtual void SendNotificationWithAppIcon(engine::TimeSpan delay, const std::string& title,
                                             const std::string& message, engine::Color smallIconColor,
                                             const std::string& smallIcon, bool silent) = 0;
    virtual void Flush() = 0;
};

}  // namespace fe::platform
