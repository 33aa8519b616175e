#pragma once

#include <utility>
#include <vector>

namespace fe {
class Generator;
}  // namespace fe

namespace fe::sim {

// The steps a business's income takes by unit count: the counts at which its cycle halves and
// the milestone rungs that multiply its speed or profit. A player weighs the units up to the
// next step together, since one unit alone rarely pays for what the step brings.
class UnitLadder {
public:
    struct Step {
        // Units to buy to reach the step; 0 when no step lies ahead.
        int units = 0;
        // What the income of one unit is multiplied by once the step is reached.
        double factor = 1.0;
    };

    UnitLadder() = default;
    // Joins the business's own halving counts with the milestone ladder, which must be loaded
    // (the game scene loads it at its start).
    explicit UnitLadder(const Generator& gen);

    // The first step above owned units.
    Step Next(int owned) const;

private:
    // Unit counts in rising order, each once, with the product of the factors reached there.
    std::vector<std::pair<int, double>> _steps;
};

}  // namespace fe::sim
