/*
 * Reads the system clock and converts it to local time.
 */
#include "platform/SystemClock.h"

#include <chrono>

namespace fe::platform {

engine::DateTime SystemClock::Now() const { return engine::DateTime::FromUnixLocal(std::chrono::system_clock::now()); }

}  // namespace fe::platform
