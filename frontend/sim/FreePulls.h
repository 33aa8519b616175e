#pragma once

namespace fe::engine {
class Engine;
}  // namespace fe::engine

namespace fe::sim {

// Both strategies play every free slot-machine try as soon as one is left once they have hired
// a manager, as a player who takes what is free would: open the machine, pull, and continue
// once the result shows.
class FreePulls {
public:
    FreePulls() = delete;

    // One look at the mini-games; true while a visit is under way, so the strategy waits.
    static bool Step(engine::Engine& engine);
};

}  // namespace fe::sim
