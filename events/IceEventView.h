#pragma once

#include "events/EventView.h"

namespace fe {

// The panel of a long-running event: its text says everything, so it only opens and closes.
class IceEventView : public EventView {
public:
    IceEventView() = default;
};

}  // namespace fe
