#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

// What one managed business earns while away must be what the same time earns on the
// screen, frame by frame, up to the cycles the screen loses at frame and refresh boundaries.
//
// The bound, from the rules of the timer and the controller, for a cycle time T, a frame
// time dt and a span S of whole frames:
//
// Cycles longer than a frame (T > dt) run on the timer. A cycle started at a refresh is
// counted from that frame on and seen complete on the first frame after its time has run
// out, at most dt later than T. The next cycle starts at the next refresh; refreshes come
// every P frames, P = ceil(0.2 / dt) + 1 (the gate counts frames until 0.2 s have gathered,
// then the next frame refreshes), so P·dt < 0.2 + 2·dt. Each cycle on the screen, and the
// wait for the very first refresh together with the first cycle, therefore lasts at most
// W = T + G with G = 0.2 + 3·dt, so at least floor(S / W) cycles are paid online. Offline
// pays floor(S / T). The screen can lose at most
//     floor(S / T) − floor(S / W) ≤ S·G / (T·W) + 1
// cycles, and it never gains one, because no cycle on the screen takes less than T.
//
// Cycles not longer than a frame are paid continuously, income / T per second, at every
// refresh for all the frames since the previous one. Only the frames after the last refresh
// are unpaid, fewer than P, so the screen pays between S/T − (0.2 + 2·dt)/T cycles and S/T,
// while offline pays floor(S / T), which lies within one cycle below S/T.
struct Case {
    int owned;
    double profit;
    double globalProfit;
    double investors;
    double speed;
    float baseTime;
    double dt;
    int frames;
};

std::string Describe(const Case& c) {
    std::ostringstream out;
    out << "owned " << c.owned << ", profit " << c.profit << " x " << c.globalProfit << ", investors " << c.investors
        << ", speed " << c.speed << ", base time " << c.baseTime << " s, dt " << c.dt << " s, " << c.frames
        << " frames";
    return out.str();
}

constexpr int Cases = 250;

TEST(OfflinePropertyTest, TheOfflinePayoutMatchesTheSameTimePlayedWithinTheBoundaryLosses) {
    std::mt19937 rng(20261223);
    auto uniform = [&rng](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto between = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int continuousCases = 0;
    for (int i = 0; i < Cases; ++i) {
        Case c;
        c.owned = between(1, 450);  // across every halving count
        c.profit = uniform(0.5, 50.0);
        c.globalProfit = uniform(1.0, 4.0);
        c.investors = std::floor(uniform(0.0, 500.0));
        c.speed = uniform(1.0, 6.0);
        c.baseTime = static_cast<float>(uniform(0.3, 30.0));
        c.dt = uniform(1.0 / 60.0, 1.0 / 8.0);
        const double wanted = uniform(1.0, 120.0);
        c.frames = static_cast<int>(wanted / c.dt) + 1;
        SCOPED_TRACE(Describe(c));

        auto world = std::make_unique<test::MoneyScene>();
        world->Begin();
        world->businesses = {test::BusinessSetup{0, 4.0, 1.07, 1.5, c.baseTime}};
        world->seed = [&c](PlayerData& pd) {
            pd.StoredBalance = 0.0;
            pd.OwnedGenerators[0] = c.owned;
            pd.HiredManagers[0] = true;
            pd.ProfitMultipliers[0] = c.profit;
            pd.GlobalProfitMultiplier = c.globalProfit;
            pd.Investors = c.investors;
            pd.TimeMultipliers[0] = c.speed;
        };
        // The first frame is part of the time played.
        world->Load(c.dt);
        const PlayerData& pd = *world->balance->PlayerData;
        const double span = c.frames * c.dt;
        const double offline = world->balance->GenerateOffline(world->Seconds(span));
        for (int f = 1; f < c.frames; ++f) {
            world->Frame(c.dt);
        }
        const double online = world->balance->Balance;

        const double income = world->generators[0]->CalculateIncome(
            c.owned, c.profit * c.globalProfit * pd.PermanentProfitMultiplier,
            c.investors * static_cast<double>(pd.InvestorEffectiveness));
        const double t = static_cast<float>(world->views[0]->ActualTimeToGenerate());
        ASSERT_GT(income, 0.0);
        ASSERT_GT(t, 0.0);
        const double offlineCycles = offline / income;
        const double onlineCycles = online / income;
        EXPECT_NEAR(offlineCycles, std::floor(span / t), 1e-6);

        if (t > static_cast<float>(c.dt)) {
            const double g = 0.2 + 3.0 * c.dt;
            const double lost = std::floor(span * g / (t * (t + g))) + 1.0;
            EXPECT_LE(onlineCycles, offlineCycles + 1e-6);
            EXPECT_GE(onlineCycles, offlineCycles - lost - 1e-6) << "lost more than " << lost << " cycles";
        } else {
            ++continuousCases;
            const double tail = (0.2 + 2.0 * c.dt) / t;
            // Frame times reach the controller in single precision.
            const double rounding = 1e-5 * span / t;
            EXPECT_LE(onlineCycles, span / t + rounding);
            EXPECT_GE(onlineCycles, span / t - tail - rounding);
            EXPECT_LE(offlineCycles, span / t);
            EXPECT_GT(offlineCycles, span / t - 1.0);
        }
        world->End();
        if (HasFailure()) {
            break;
        }
    }
    // Both ways of paying were exercised.
    EXPECT_GT(continuousCases, 0);
    EXPECT_LT(continuousCases, Cases);
}

}  // namespace
}  // namespace fe
