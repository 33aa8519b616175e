#include <gtest/gtest.h>

#include <cstddef>

#include "scenes/BusinessCatalog.h"

namespace fe {
namespace {

// The table keeps the shape its comment promises: listed in cost order, each line slower to pay
// back than the one before, and from the trams to the shuttles each dearer by a rising factor and
// slower to pay back by about 2.4 times; the teleporters come sooner than that rule would put
// them. A retune that breaks it would open lines out of turn or stall the middle of the run.
TEST(BusinessCatalogCurve, LinesAreListedInCostOrderAndPayBackSteadilySlower) {
    const auto& all = BusinessCatalog::All();
    const auto payback = [](const BusinessConfig& b) { return b.baseCost / (b.baseGeneration / b.timeToGenerate); };
    constexpr std::size_t Teleporters = 8;
    double lastFactor = 0.0;
    for (std::size_t k = 1; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].name);
        EXPECT_EQ(all[k].id, static_cast<int>(k));
        EXPECT_GT(all[k].baseCost, all[k - 1].baseCost);
        EXPECT_GT(payback(all[k]), payback(all[k - 1]));
        const double factor = all[k].baseCost / all[k - 1].baseCost;
        if (k >= 3 && k < Teleporters) {
            EXPECT_GT(factor, lastFactor) << "the cost factor rises line by line";
            lastFactor = factor;
        }
        if (k >= 4 && k < Teleporters) {
            EXPECT_NEAR(payback(all[k]) / payback(all[k - 1]), 2.435, 0.01);
        }
    }
    const double teleporters = payback(all[Teleporters]) / 60.0;
    EXPECT_NEAR(teleporters, 32.0, 0.5) << "the teleporters pay back in about 32 minutes";
    EXPECT_NEAR(all[Teleporters].baseCost / all[Teleporters - 1].baseCost, 25.0, 0.1);
    EXPECT_NEAR(all[Teleporters + 1].baseCost / all[Teleporters].baseCost, 72.0, 0.2);
    EXPECT_LT(payback(all[2]), 10.0) << "the opening pays back within seconds";
}

}  // namespace
}  // namespace fe
