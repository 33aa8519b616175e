#include <gtest/gtest.h>

#include <cstddef>

#include "scenes/BusinessCatalog.h"

namespace fe {
namespace {

// The table keeps the shape its comment promises: listed in cost order, and from the trams on
// each line dearer by a rising factor and slower to pay back by about 2.4 times. A retune that
// breaks it would open lines out of turn or stall the middle of the run.
TEST(BusinessCatalogCurve, LinesAreListedInCostOrderAndPayBackSteadilySlower) {
    const auto& all = BusinessCatalog::All();
    const auto payback = [](const BusinessConfig& b) { return b.baseCost / (b.baseGeneration / b.timeToGenerate); };
    double lastFactor = 0.0;
    for (std::size_t k = 1; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].name);
        EXPECT_EQ(all[k].id, static_cast<int>(k));
        EXPECT_GT(all[k].baseCost, all[k - 1].baseCost);
        EXPECT_GT(payback(all[k]), payback(all[k - 1]));
        if (k >= 3) {
            const double factor = all[k].baseCost / all[k - 1].baseCost;
            EXPECT_GT(factor, lastFactor) << "the cost factor rises line by line";
            lastFactor = factor;
        }
        if (k >= 4) {
            EXPECT_NEAR(payback(all[k]) / payback(all[k - 1]), 2.435, 0.01);
        }
    }
    EXPECT_LT(payback(all[2]), 10.0) << "the opening pays back within seconds";
}

}  // namespace
}  // namespace fe
