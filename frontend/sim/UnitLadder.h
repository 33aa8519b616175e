#pragma once

namespace fe {
class Generator;
}  // namespace fe

namespace fe::sim {

// The next step a business's income takes by unit count: a count at which its cycle halves
// or a milestone rung that multiplies its speed or profit. A player weighs the units up to that
// step together, since one unit alone rarely pays for what the step brings.
class UnitLadder {
public:
    struct Step {
        // Units to buy to reach the step; 0 when no step lies ahead.
        int units = 0;
        // What the income of one unit is multiplied by once the step is reached.
        double factor = 1.0;
    };

    // The first step above owned units, from the business's own halving counts and the
    // milestone ladder (which must be loaded, as the game scene does at its start).
    static Step Next(const Generator& gen, int owned);
};

}  // namespace fe::sim
