/*
 * Gives events their name, taken from the game object, a log shortcut and the step that opens
 * their panel; an event without a panel logs that and goes on.
 */
#include "events/LocalEvent.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "events/EventView.h"

namespace fe {

const std::string& LocalEvent::Name() const { return GetGameObject().Name(); }

void LocalEvent::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

void LocalEvent::ShowView() {
    if (EventView == nullptr) {
        Log("Event " + Name() + " has no panel to show");
        return;
    }
    EventView->Show(*this);
}

}  // namespace fe
