#pragma once

#include "platform/Reminder.h"

namespace fe::platform {

// Puts one due reminder in front of the player. False when it could not be shown, so it stays
// pending rather than being marked shown unseen.
class IReminderPresenter {
public:
    virtual ~IReminderPresenter() = default;
    virtual bool Show(const Reminder& reminder) = 0;
};

}  // namespace fe::platform
