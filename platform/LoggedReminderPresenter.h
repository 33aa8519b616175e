#pragma once

#include "engine/Log.h"
#include "platform/IReminderPresenter.h"

namespace fe::platform {

// Shows a reminder as a log line: the headless game's record beside the shown rows of the store.
class LoggedReminderPresenter final : public IReminderPresenter {
public:
    explicit LoggedReminderPresenter(engine::Log& log) : _log(log) {}
    bool Show(const Reminder& reminder) override;

private:
    engine::Log& _log;
};

}  // namespace fe::platform
