#include <gtest/gtest.h>

#include "economy/Generator.h"
#include "frontend/sim/UnitLadder.h"
#include "progression/LevelDb.h"

namespace fe::sim {
namespace {

// The next step joins the business's halving counts with the milestone ladder: where both fall on
// one count their factors multiply, and past the top of both there is no step.
TEST(UnitLadder, TheNextStepJoinsHalvingsAndMilestones) {
    LevelDb::Load();
    const UnitLadder ladder(Generator{});
    struct Case {
        int owned;
        int units;
        double factor;
    };
    const Case cases[] = {
        {10, 15, 4.0},    // 25 halves the cycle and its milestone doubles the speed
        {24, 1, 4.0},     // the same step, one unit away
        {60, 15, 2.0},    // 75 is a milestone only: profit x2
        {250, 50, 40.0},  // 300 halves the cycle and its milestone pays x20
        {10000, 0, 1.0},  // past the top of the ladder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owned);
        const auto step = ladder.Next(c.owned);
        EXPECT_EQ(step.units, c.units);
        EXPECT_DOUBLE_EQ(step.factor, c.factor);
    }
}

}  // namespace
}  // namespace fe::sim
