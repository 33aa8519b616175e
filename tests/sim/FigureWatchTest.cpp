#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "frontend/sim/FigureWatch.h"

namespace fe::sim {
namespace {

// One watch follows a run of looks: a look moves when any figure differs by its bits from the
// look before, when the count differs (even where the shorter one matches the start of the
// longer), when nothing was kept yet, and after Forget().
TEST(FigureWatch, ALookMovesExactlyWhenItsFiguresDifferFromTheLastLook) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Look {
        const char* what;
        bool forgetFirst;
        std::vector<double> figures;
        bool moved;
    };
    const Look looks[] = {
        {"the first look", false, {1.0, 2.0, 3.0}, true},
        {"the same figures", false, {1.0, 2.0, 3.0}, false},
        {"the last figure differs", false, {1.0, 2.0, 4.0}, true},
        {"the first figure differs", false, {0.0, 2.0, 4.0}, true},
        {"-0 is not 0", false, {-0.0, 2.0, 4.0}, true},
        {"one figure fewer, the rest alike", false, {-0.0, 2.0}, true},
        {"the shorter look again", false, {-0.0, 2.0}, false},
        {"one figure more, where the room held it before", false, {-0.0, 2.0, 4.0}, true},
        {"a NaN", false, {nan, 2.0, 4.0}, true},
        {"a NaN equals itself", false, {nan, 2.0, 4.0}, false},
        {"after Forget()", true, {nan, 2.0, 4.0}, true},
        {"kept again after Forget()", false, {nan, 2.0, 4.0}, false},
        {"no figures", false, {}, true},
        {"no figures again", false, {}, false},
    };
    FigureWatch watch;
    for (const auto& look : looks) {
        SCOPED_TRACE(look.what);
        if (look.forgetFirst) {
            watch.Forget();
            EXPECT_FALSE(watch.Known());
        }
        auto figures = watch.Begin(look.figures.size());
        for (const double figure : look.figures) {
            figures.Put(figure);
        }
        EXPECT_EQ(watch.Moved(figures), look.moved);
        EXPECT_TRUE(watch.Known());
    }
}

}  // namespace
}  // namespace fe::sim
