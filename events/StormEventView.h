#pragma once

#include "events/EventView.h"

namespace fe {

// The panel of a long-running event: its text says everything, so it only opens and closes.
class StormEventView : public EventView {
public:
    StormEventView() = default;
};

}  // namespace fe
