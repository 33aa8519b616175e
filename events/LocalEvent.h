#pragma once

#include <string>

#include "engine/Component.h"
#include "events/AllManagers.h"

namespace fe {

class EventView;
class LocalEventManager;

// One random event of the scene. The manager draws it and calls EventEnter; a recorded
// long-running event hears EventStay at each start while it lasts and EventExit once it is over.
class LocalEvent : public engine::Component {
public:
    // 5 hours: how long a recorded event lasts.
    static constexpr double DefaultDurationInSeconds = 18000.0;

    double DurationInSeconds = DefaultDurationInSeconds;
    fe::EventView* EventView = nullptr;
    // For one-time events: the player gains instead of losing.
    bool IsPositive = false;
    bool IsOneTimeEvent = false;
    // Set by the manager at its start.
    fe::AllManagers AllManagers;
    fe::LocalEventManager* Manager = nullptr;

    virtual void EventEnter() = 0;
    virtual void EventStay() = 0;
    virtual void EventExit() = 0;

    // The event's name in the scene, which marks what it is.
    const std::string& Name() const;

protected:
    LocalEvent() = default;
    void Log(const std::string& line) const;
    void ShowView();
};

}  // namespace fe
