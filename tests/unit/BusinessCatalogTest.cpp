#include <gtest/gtest.h>

#include <cstddef>

#include "scenes/BusinessCatalog.h"

namespace fe {
namespace {

// The table keeps the shape its comment promises: listed in cost order, each line dearer than the
// one before by a bounded factor and slower to pay back by two to four times, prices that rise
// steeply enough per unit, and the teleporters within the first 40 minutes. A retune that breaks
// it would open lines out of turn, stall the middle of the run or let resets come every few
// seconds.
TEST(BusinessCatalogCurve, LinesAreListedInCostOrderAndPayBackSteadilySlower) {
    const auto& all = BusinessCatalog::All();
    const auto payback = [](const BusinessConfig& b) { return b.baseCost / (b.baseGeneration / b.timeToGenerate); };
    constexpr std::size_t Trams = 3;
    constexpr std::size_t Teleporters = 8;
    for (std::size_t k = 1; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].name);
        EXPECT_EQ(all[k].id, static_cast<int>(k));
        EXPECT_GT(all[k].baseCost, all[k - 1].baseCost);
        EXPECT_GT(payback(all[k]), payback(all[k - 1]));
        if (k >= Trams && k <= Teleporters) {
            const double factor = all[k].baseCost / all[k - 1].baseCost;
            EXPECT_GE(factor, 12.0);
            EXPECT_LE(factor, 32.0);
            const double slower = payback(all[k]) / payback(all[k - 1]);
            EXPECT_GE(slower, 2.0);
            EXPECT_LE(slower, 4.0);
        }
        if (k <= Teleporters) {
            EXPECT_GE(all[k].incrementFactor, 1.09) << "milestones would outrun the prices";
            EXPECT_LE(all[k].incrementFactor, 1.13);
        }
    }
    EXPECT_NEAR(payback(all[Teleporters]) / 60.0, 40.0, 0.5) << "the teleporters pay back in about 40 minutes";
    EXPECT_NEAR(all[Teleporters + 1].baseCost / all[Teleporters].baseCost, 72.0, 0.2);
    EXPECT_LT(payback(all[2]), 10.0) << "the opening pays back within seconds";
}

}  // namespace
}  // namespace fe
