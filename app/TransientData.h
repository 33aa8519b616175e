#pragma once

#include <cstdint>

#include "engine/DateTime.h"

namespace fe {

// Values that live only as long as the process and are never saved.
class TransientData {
public:
    TransientData() = delete;

    // True while the "press back again to exit" notice is up.
    static inline bool CanExit = false;
    // Start of the play time not yet added to the time-played statistic.
    static inline engine::DateTime AppStarted{};
    // The exact instant of this process's last pause; the stored stamp keeps whole seconds only.
    static inline engine::DateTime PausedAt{};

    // The instant a pause gap is measured from: this process's own when the stored stamp is
    // the one it wrote (the same to the second), else the stored stamp. A minimise and a
    // restore then count the time away to the tick, not up to a second more.
    static engine::DateTime PauseInstant(const engine::DateTime& stored) {
        constexpr std::int64_t second = engine::DateTime::TicksPerSecond;
        if (!PausedAt.IsDefault() && PausedAt.Ticks() / second == stored.Ticks() / second) {
            return PausedAt;
        }
        return stored;
    }

    static void Clear() {
        CanExit = false;
        AppStarted = engine::DateTime{};
        PausedAt = engine::DateTime{};
    }
};

}  // namespace fe
