#pragma once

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

    static void Clear() {
        CanExit = false;
        AppStarted = engine::DateTime{};
    }
};

}  // namespace fe
