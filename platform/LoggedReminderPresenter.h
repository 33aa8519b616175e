#pragma once

#include "platform/IReminderPresenter.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe::platform {

// Shows a reminder as a log line: the headless game's record beside the shown rows of the store.
class LoggedReminderPresenter final : public IReminderPresenter {
public:
    explicit LoggedReminderPresenter(engine::LogWriter& log) : _log(log) {}
    bool Show(const Reminder& reminder) override;

private:
    engine::LogWriter& _log;
};

}  // namespace fe::platform
