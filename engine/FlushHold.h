#pragma once

#include "engine/ISettings.h"

namespace fe::engine {

// Holds back the store's soon-flushes while it lives: the saves asked for meanwhile are worked
// out and written together when the outermost hold ends. A frame holds one, so that a burst of
// purchases makes one write rather than one each; a flush that must report (a store purchase)
// still writes at once.
class FlushHold {
public:
    explicit FlushHold(ISettings& settings);
    ~FlushHold();
    FlushHold(const FlushHold&) = delete;
    FlushHold& operator=(const FlushHold&) = delete;

private:
    ISettings& _settings;
};

}  // namespace fe::engine
