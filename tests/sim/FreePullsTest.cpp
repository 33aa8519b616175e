#include <gtest/gtest.h>

#include <string>

#include "frontend/sim/Simulator.h"
#include "support/TempDir.h"

namespace fe::sim {
namespace {

// Both strategies take the free tries once they have a manager: the pulls show in the log.
TEST(FreePulls, BothStrategiesPlayTheFreeTriesOnceTheyHaveAManager) {
    for (const auto strategy : {Simulator::Strategy::Greedy, Simulator::Strategy::Idle}) {
        test::TempDir dir;
        Simulator::Options o;
        o.strategy = strategy;
        // The idle player, who looks in every ten minutes, hires its first manager about twenty
        // minutes in; an hour leaves it time for several tries.
        o.hours = 1.0;
        o.dataFolder = dir.Path();
        Simulator simulator(o);
        simulator.Run();
        EXPECT_GE(simulator.GetLog().Count("SlotMachine: pull "), 3u)
            << (strategy == Simulator::Strategy::Greedy ? "greedy" : "idle");
        EXPECT_EQ(simulator.GetLog().Count("the lever stays up"), 0u);
    }
}

}  // namespace
}  // namespace fe::sim
