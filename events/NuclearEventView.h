#pragma once

#include "events/EventView.h"

namespace fe {

// The panel of a long-running event: its text says everything, so it only opens and closes.
class NuclearEventView : public EventView {
public:
    NuclearEventView() = default;
};

}  // namespace fe
