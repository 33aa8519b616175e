/*
 * Connects to the event manager of one scene at a time and passes each started event on to the
 * caller's report.
 */
#include "frontend/sim/EventWatch.h"

#include <utility>

#include "engine/Scene.h"
#include "events/LocalEvent.h"
#include "events/LocalEventManager.h"
#include "events/OneTimeEvent.h"

namespace fe::sim {

void EventWatch::Follow(engine::Scene& scene, Report report) {
    // Dropped before the lookup, so a scene without a manager leaves nothing followed; the count
    // carries on across scenes.
    _connection = engine::Connection();
    auto* manager = scene.FindComponent<LocalEventManager>();
    if (manager == nullptr) {
        return;
    }
    _connection = manager->EventStarted.Connect([this, report = std::move(report)](const LocalEvent& evt) {
        ++_count;
        double moved = 0.0;
        if (const auto* oneTime = dynamic_cast<const OneTimeEvent*>(&evt)) {
            moved = evt.IsPositive ? oneTime->LostBalance : -oneTime->LostBalance;
        }
        report(evt.Name(), moved);
    });
}

}  // namespace fe::sim
