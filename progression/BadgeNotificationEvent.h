#pragma once

#include "engine/Signal.h"
#include "progression/BadgeEventArgs.h"

namespace fe {

// Raised when an earned badge is to be announced.
using BadgeNotificationEvent = engine::Signal<const BadgeEventArgs&>;

}  // namespace fe
