#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Label;
}

class LocalEvent;

// The panel of one random event; it sits on the panel's object, which Show opens and Hide
// closes (the panel's close button calls Hide).
class EventView : public engine::Component {
public:
    virtual void Show(LocalEvent& evt);
    virtual void Hide();

protected:
    EventView() = default;
    // Writes the amount a one-time event moved into a label, in the balance's currency.
    static void ShowAmount(const LocalEvent& evt, engine::Label* label);
};

}  // namespace fe
