#pragma once

#include <functional>
#include <string>

#include "engine/Connection.h"

namespace fe::engine {
class Scene;
}  // namespace fe::engine

namespace fe::sim {

// Follows the random events of the played game scene, so a run's record shows each one beside
// the purchases: its name and what it moved (a one-time event's amount, negative when taken).
class EventWatch {
public:
    using Report = std::function<void(const std::string& name, double moved)>;

    // Follows the events of a new game scene; those of the scene before are let go.
    void Follow(engine::Scene& scene, Report report);
    int Count() const { return _count; }

private:
    engine::Connection _connection;
    int _count = 0;
};

}  // namespace fe::sim
