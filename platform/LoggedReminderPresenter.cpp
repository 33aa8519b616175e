/*
 * Writes the reminder's title and due time to the log and reports it as shown.
 */
#include "platform/LoggedReminderPresenter.h"
#include "engine/LogWriter.h"

namespace fe::platform {

bool LoggedReminderPresenter::Show(const Reminder& reminder) {
    _log.Write("Reminder shown: " + reminder.title + " (due " + reminder.dueLocal + ")");
    return true;
}

}  // namespace fe::platform
