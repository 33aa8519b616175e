#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>

#include "scenes/BusinessCatalog.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

// What a managed business earns while away must be what the same time earns on the screen,
// frame by frame. Away, a span S pays floor(S / T) whole cycles of the cycle time T. On the
// screen the cycles run back to back from the first frame, every cycle completed in a frame
// is paid in that frame, and a cycle shorter than a frame is paid per second over each
// frame. So after S seconds of frames the screen has paid either the same whole cycles or,
// paid continuously, S / T cycles: within one cycle of the offline amount either way, above
// or below. Frame times reach the game in single precision, which may move the count by a
// few parts in ten million.
constexpr double FrameRounding = 1e-6;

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

TEST(OfflinePropertyTest, TheScreenPaysTheOfflineAmountOfTheSameTimeWithinOneCycle) {
    constexpr int Cases = 100;
    std::mt19937 rng(20261224);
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
        // Frame lengths from 1/240 s to 1 s, evenly over their logarithm.
        c.dt = std::exp(uniform(std::log(1.0 / 240.0), 0.0));
        const double wanted = uniform(1.0, 120.0);
        c.frames = static_cast<int>(wanted / c.dt) + 1;
        SCOPED_TRACE(Describe(c));

        auto world = std::make_unique<test::MoneyScene>();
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
        const double offlineCycles = offline / income;
        const double onlineCycles = online / income;
        EXPECT_NEAR(offlineCycles, std::floor(span / t), 1e-6);
        if (t <= static_cast<float>(c.dt)) {
            ++continuousCases;
        }
        EXPECT_NEAR(onlineCycles, offlineCycles, 1.0 + FrameRounding * span / t);
        world.reset();
        if (HasFailure()) {
            break;
        }
    }
    // Both ways of paying were exercised.
    EXPECT_GT(continuousCases, 0);
    EXPECT_LT(continuousCases, Cases);
}

// An hour on the screen with the first two lines managed, at frame lengths across the range
// the game runs at, against the closed-form offline amount of that hour.
class OnlineHourTest : public ::testing::TestWithParam<double> {};

TEST_P(OnlineHourTest, AnHourPlayedPaysWhatAnHourAwayPaysWithinOneCycleOfEachBusiness) {
    const double dt = GetParam();
    const auto& rickshaws = BusinessCatalog::All()[0];
    const auto& taxis = BusinessCatalog::All()[1];
    const auto setup = [](const BusinessConfig& b) {
        return test::BusinessSetup{b.id, b.baseCost, b.incrementFactor, b.baseGeneration, b.timeToGenerate};
    };
    auto world = std::make_unique<test::MoneyScene>();
    world->businesses = {setup(rickshaws), setup(taxis)};
    // 30 rickshaws cycle in 0.3 s, 30 taxis in 1.5 s.
    world->seed = [](PlayerData& pd) {
        pd.StoredBalance = 0.0;
        for (int id : {0, 1}) {
            pd.OwnedGenerators[id] = 30;
            pd.HiredManagers[id] = true;
        }
    };
    const int frames = static_cast<int>(std::lround(3600.0 / dt));
    world->Load(dt);
    const double span = frames * dt;
    const double offline = world->balance->GenerateOffline(world->Seconds(span));
    for (int f = 1; f < frames; ++f) {
        world->Frame(dt);
    }
    double oneCycleEach = 0.0;
    for (auto* view : world->views) {
        oneCycleEach += view->Income();
    }
    ASSERT_GT(offline, 0.0);
    EXPECT_NEAR(world->balance->Balance, offline, oneCycleEach + FrameRounding * offline);
    world.reset();
}

// Each of the first five lines alone, managed, for ten minutes at sixty frames a second:
// the share by which the screen falls short of (or passes) the same time away is printed.
// The later lines complete too few cycles in that time to say more than the bound does.
TEST(OnlineTimeByBusinessTest, EveryLineEarnsOnTheScreenWhatItEarnsAwayWithinOneCycle) {
    constexpr double Dt = 1.0 / 60.0;
    constexpr int Frames = 36'000;
    for (const auto& b : BusinessCatalog::All()) {
        if (b.id > 4) {
            continue;
        }
        for (const int owned : {1, 25, 100}) {
            SCOPED_TRACE(std::string(b.name) + ", " + std::to_string(owned) + " units");
            auto world = std::make_unique<test::MoneyScene>();
            world->businesses = {
                test::BusinessSetup{b.id, b.baseCost, b.incrementFactor, b.baseGeneration, b.timeToGenerate}};
            world->seed = [&b, owned](PlayerData& pd) {
                pd.StoredBalance = 0.0;
                pd.OwnedGenerators[b.id] = owned;
                pd.HiredManagers[b.id] = true;
            };
            world->Load(Dt);
            const double offline = world->balance->GenerateOffline(world->Seconds(Frames * Dt));
            for (int f = 1; f < Frames; ++f) {
                world->Frame(Dt);
            }
            const double online = world->balance->Balance;
            const double cycle = world->views[0]->Income();
            std::printf("%-15s %4d units  cycle %9.4f s  online/offline - 1 = %+8.3f %%\n", std::string(b.name).c_str(),
                        owned, world->views[0]->ActualTimeToGenerate(), 100.0 * (online / offline - 1.0));
            EXPECT_NEAR(online, offline, cycle + FrameRounding * offline);
            world.reset();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, OnlineHourTest, ::testing::Values(1.0 / 240.0, 1.0 / 60.0, 1.0 / 7.0, 1.0),
                         [](const auto& info) { return "OneIn" + std::to_string(std::lround(1.0 / info.param)); });

}  // namespace
}  // namespace fe
