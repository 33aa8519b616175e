#pragma once

#include "events/EventView.h"

namespace fe {

// The panel of a one-time event that shows the amount the event moved.
class HackEventView : public EventView {
public:
    void Show(LocalEvent& evt) override;

    // Set in the scene.
    engine::Label* LostBalanceView = nullptr;
};

}  // namespace fe
