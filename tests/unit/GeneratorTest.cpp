/*
 * Checks the arithmetic of a business: what units cost, how many a sum of money buys, how long a
 * cycle takes and what it earns. Price and affordable count are inverses and are tested against
 * each other, while income over a duration builds on the income of one cycle. Much of the rest
 * concerns extreme input, where results must clamp or fall to zero instead of wrapping or turning
 * into NaN. The final tests cover the conversions from doubles and wide integers that clamp in
 * this way.
 */
#include "economy/Generator.h"
#include "engine/Saturate.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace fe {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class GeneratorTest : public ::testing::Test {
protected:
    // The numbers are chosen for easy checking: the first unit costs 10, each further one a tenth
    // more, a unit earns 2 a cycle, and a cycle lasts 8 seconds before any halving.
    GeneratorTest() {
        _generator.BaseCost = 10.0;
        _generator.IncrementFactor = 1.1;
        _generator.BaseGeneration = 2.0;
        _generator.TimeToGenerate = 8.0F;
        _generator.State = GeneratorState::Active;
    }

    Generator _generator;
};

TEST(GeneratorDefaults, MatchANewBusiness) {
    const Generator generator;
    EXPECT_EQ(generator.EnhancePrice, 60);
    EXPECT_FLOAT_EQ(generator.Efficency, 1.0F);
    EXPECT_FALSE(generator.AutomaticGeneration);
    EXPECT_EQ(generator.CountForHalfing, (std::vector<int>{25, 50, 100, 200, 300, 400}));
}

// The states are stored as these numbers, so a state inserted or moved would change the meaning of
// records already saved.
TEST(GeneratorStateValues, AreTheStoredNumbers) {
    EXPECT_EQ(static_cast<int>(GeneratorState::Active), 0);
    EXPECT_EQ(static_cast<int>(GeneratorState::Unlockable), 1);
    EXPECT_EQ(static_cast<int>(GeneratorState::Locked), 2);
    EXPECT_EQ(static_cast<int>(GeneratorState::Special), 3);
    EXPECT_EQ(static_cast<int>(GeneratorState::Researchable), 4);
    EXPECT_EQ(static_cast<int>(GeneratorState::Unknown), 5);
}

TEST_F(GeneratorTest, PriceOfActiveBusinessIsTheGeometricSum) {
    EXPECT_DOUBLE_EQ(_generator.CalculatePrice(1, 0), 10.0);
    // Ten units on top of ten owned cost 10 * 1.1^10 * (1.1^10 - 1) / 0.1, which is about 413.38.
    // The loop below adds up units 3 to 7 one by one and must agree with the same closed form.
    EXPECT_NEAR(_generator.CalculatePrice(10, 10), 413.38, 0.005);
    EXPECT_DOUBLE_EQ(_generator.CalculatePrice(0, 10), 0.0);
    double sum = 0.0;
    for (int k = 3; k < 8; ++k) {
        sum += 10.0 * std::pow(1.1, k);
    }
    EXPECT_NEAR(_generator.CalculatePrice(5, 3), sum, 1e-9);
}

TEST_F(GeneratorTest, PriceByState) {
    // A business not yet opened costs its base price whatever count is asked for, even 0. The
    // other states have no price and give 0.
    const struct {
        GeneratorState state;
        int count;
        double expected;
    } cases[] = {
        {GeneratorState::Locked, 100, 10.0},     {GeneratorState::Locked, 0, 10.0},
        {GeneratorState::Unlockable, 100, 10.0}, {GeneratorState::Unlockable, 1, 10.0},
        {GeneratorState::Special, 5, 0.0},       {GeneratorState::Researchable, 5, 0.0},
        {GeneratorState::Unknown, 5, 0.0},
    };
    for (const auto& c : cases) {
        _generator.State = c.state;
        EXPECT_DOUBLE_EQ(_generator.CalculatePrice(c.count, 0), c.expected) << static_cast<int>(c.state);
    }
}

TEST_F(GeneratorTest, MaxNumberBuyableInvertsThePrice) {
    EXPECT_EQ(_generator.GetMaxNumberBuyable(_generator.CalculatePrice(10, 10), 10), 10);
    EXPECT_EQ(_generator.GetMaxNumberBuyable(0.0, 0), 0);
    EXPECT_EQ(_generator.GetMaxNumberBuyable(0.0, 37), 0);
    EXPECT_EQ(_generator.GetMaxNumberBuyable(9.99, 0), 0);
    // Two units cost 10 + 11 = 21, so a cent less buys one.
    EXPECT_EQ(_generator.GetMaxNumberBuyable(10.0 + 11.0 - 0.01, 0), 1);
    for (int owned : {0, 1, 7, 50, 300}) {
        for (int n = 1; n <= 200; ++n) {
            const int bought = _generator.GetMaxNumberBuyable(_generator.CalculatePrice(n, owned), owned);
            // Rounding in the inverse may lose one unit when the money is exactly the price, so n
            // - 1 is accepted. More than n is not, since the player could not pay for it.
            EXPECT_TRUE(bought == n || bought == n - 1) << "n = " << n << ", owned = " << owned << ": " << bought;
        }
    }
}

TEST_F(GeneratorTest, MaxNumberBuyableSaturates) {
    EXPECT_EQ(_generator.GetMaxNumberBuyable(Inf, 0), INT_MAX);
    EXPECT_EQ(_generator.GetMaxNumberBuyable(NaN, 0), 0);
    // With growth this close to 1 the logarithm in the inverse is divided by about 1e-12, and the
    // count goes far beyond an int. Free units would give no finite count at all, so both cases
    // end at INT_MAX.
    _generator.IncrementFactor = 1.0 + 1e-12;
    EXPECT_EQ(_generator.GetMaxNumberBuyable(DBL_MAX, 0), INT_MAX);
    _generator.BaseCost = 0.0;
    EXPECT_EQ(_generator.GetMaxNumberBuyable(1.0, 0), INT_MAX);
}

TEST_F(GeneratorTest, GenerationTimeHalvesAtEachCountReached) {
    // Each count reached doubles the divisor: 100 owned passes 25, 50 and 100, so 8 / 2^3 gives 1
    // second. The multiplier goes into the same divisor, so 25 owned with multiplier 2 gives 8 /
    // (2 * 2) = 2 seconds.
    const struct {
        int count;
        int timeMultiplier;
        float expected;
    } cases[] = {
        {0, 1, 8.0F},     {24, 1, 8.0F},       {25, 1, 4.0F},  {49, 1, 4.0F},   {50, 1, 2.0F},
        {99, 1, 2.0F},    {100, 1, 1.0F},      {200, 1, 0.5F}, {300, 1, 0.25F}, {399, 1, 0.25F},
        {400, 1, 0.125F}, {100000, 1, 0.125F}, {25, 2, 2.0F},  {0, 4, 2.0F},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(_generator.CalculateGenerationTime(c.count, c.timeMultiplier), c.expected)
            << "count " << c.count << ", multiplier " << c.timeMultiplier;
    }
}

TEST_F(GeneratorTest, GenerationTimeWithAnUnsortedArray) {
    // With 30 owned the first entry is not reached but the second is, so the count must look at
    // the whole list and not stop at the first miss.
    _generator.CountForHalfing = {50, 25};
    EXPECT_FLOAT_EQ(_generator.CalculateGenerationTime(30, 1), 4.0F);
    EXPECT_FLOAT_EQ(_generator.CalculateGenerationTime(50, 1), 2.0F);
    _generator.CountForHalfing.clear();
    EXPECT_FLOAT_EQ(_generator.CalculateGenerationTime(1000, 1), 8.0F);
}

// A divisor that would wrap to zero or turn negative in 32 bits clamps instead.
TEST_F(GeneratorTest, GenerationTimeDivisorSaturates) {
    // One owned unit reaches all forty thresholds of 1, so the divisor would be 2^40 and is held
    // at INT_MAX. The time stays a small positive number, which later divisions by it depend on.
    _generator.CountForHalfing.assign(40, 1);
    const float manyHalvings = _generator.CalculateGenerationTime(1, 1);
    EXPECT_TRUE(std::isfinite(manyHalvings));
    EXPECT_GT(manyHalvings, 0.0F);
    EXPECT_FLOAT_EQ(manyHalvings, 8.0F / static_cast<float>(INT_MAX));

    _generator.CountForHalfing.assign(32, 1);
    EXPECT_FLOAT_EQ(_generator.CalculateGenerationTime(1, 1), 8.0F / static_cast<float>(INT_MAX));
    // A negative multiplier clamps at the other end, so the sign of the divisor is kept.
    EXPECT_FLOAT_EQ(_generator.CalculateGenerationTime(1, -1), 8.0F / static_cast<float>(INT_MIN));

    _generator.CountForHalfing = {25};
    EXPECT_FLOAT_EQ(_generator.CalculateGenerationTime(25, INT_MAX), 8.0F / static_cast<float>(INT_MAX));
    EXPECT_FLOAT_EQ(_generator.CalculateGenerationTime(25, INT_MIN), 8.0F / static_cast<float>(INT_MIN));
}

// The income is generation times both factors, plus the investor share of that product: 2 * 3 * 4
// = 24, and a share of 0.5 makes it 36. A share of zero needs its own path, because infinity times
// zero is NaN and adding it would spoil an infinite product.
TEST_F(GeneratorTest, IncomeAddsTheInvestorShare) {
    EXPECT_DOUBLE_EQ(_generator.CalculateIncome(3.0, 4.0, 0.0), 24.0);
    EXPECT_DOUBLE_EQ(_generator.CalculateIncome(3.0, 4.0, 0.5), 36.0);
    EXPECT_DOUBLE_EQ(_generator.CalculateIncome(3.0, 4.0, 2.0), 72.0);
    EXPECT_DOUBLE_EQ(_generator.CalculateIncome(0.0, 4.0, 0.5), 0.0);
    // Without investors the plain product comes back untouched, infinite or not.
    EXPECT_EQ(_generator.CalculateIncome(DBL_MAX, 2.0, 0.0), Inf);
}

TEST_F(GeneratorTest, IncomeOverDurationPaysWholeCyclesOnly) {
    // One cycle earns 36 here. The duration is divided by the cycle time and rounded down, so 9.9
    // seconds of 5-second cycles pay once and 10 seconds pay twice.
    const double oneCycle = _generator.CalculateIncome(3.0, 4.0, 0.5);
    const struct {
        double duration;
        float cycleTime;
        double cycles;
    } cases[] = {
        {9.9, 5.0F, 1.0},
        {10.0, 5.0F, 2.0},
        {4.99, 5.0F, 0.0},
        {0.0, 5.0F, 0.0},
        {3600.0, 0.5F, 7200.0},
        {1e9, 1e-3F, std::floor(1e9 / static_cast<double>(1e-3F))},
        // A cycle time or a duration that fits no cycle pays nothing.
        {10.0, 0.0F, 0.0},
        {10.0, -5.0F, 0.0},
        {10.0, std::numeric_limits<float>::infinity(), 0.0},
        {10.0, std::numeric_limits<float>::quiet_NaN(), 0.0},
        {-10.0, 5.0F, 0.0},
        {NaN, 5.0F, 0.0},
        {Inf, 5.0F, Inf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(_generator.GetIncomeOverDuration(c.duration, 3.0, 4.0, 1.0, 0.5, c.cycleTime), oneCycle * c.cycles)
            << c.duration << " s over " << c.cycleTime << " s cycles";
    }
}

TEST_F(GeneratorTest, IncomeOverDurationIgnoresTheTimeMultiplier) {
    // The time multiplier must already be contained in the cycle time passed in; 1000 and 1 give
    // the same income.
    EXPECT_EQ(_generator.GetIncomeOverDuration(9.9, 3.0, 4.0, 1000.0, 0.0, 5.0F),
              _generator.GetIncomeOverDuration(9.9, 3.0, 4.0, 1.0, 0.0, 5.0F));
}

TEST_F(GeneratorTest, NoWholeCycleIsZeroEvenForAnInfiniteIncome) {
    // One second holds no 5-second cycle. Zero cycles times an infinite income would be NaN, so
    // the zero has to be returned without multiplying.
    EXPECT_EQ(_generator.GetIncomeOverDuration(1.0, 3.0, Inf, 1.0, 0.0, 5.0F), 0.0);
}

TEST_F(GeneratorTest, IncomeOverTimeSpanUsesItsTotalSeconds) {
    // The ticks are 100 nanoseconds, so this is 9.9 seconds and holds one whole cycle. The hour
    // below counts as 3600 seconds, or 720 cycles, and a negative span pays nothing.
    const engine::TimeSpan almostTen{99'000'000};
    EXPECT_EQ(_generator.GetIncomeOverDuration(almostTen, 3.0, 4.0, 1.0, 0.0, 5.0F), 24.0);
    EXPECT_EQ(_generator.GetIncomeOverDuration(std::chrono::hours(1), 3.0, 4.0, 1.0, 0.0, 5.0F), 24.0 * 720.0);
    EXPECT_EQ(_generator.GetIncomeOverDuration(-std::chrono::hours(1), 3.0, 4.0, 1.0, 0.0, 5.0F), 0.0);
}

TEST(SaturateToInt, ClampsAndTruncates) {
    // The fraction is cut towards zero, and the limits are tested before the cast, because
    // converting a double outside the range of int is undefined in C++. NaN compares false with
    // both limits and needs its own answer, 0.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {0.0, 0},        {1.9, 1},        {-1.9, -1},         {2147483646.9, 2147483646}, {2147483647.0, INT_MAX},
        {3e9, INT_MAX},  {Inf, INT_MAX},  {DBL_MAX, INT_MAX}, {-2147483648.0, INT_MIN},   {-2147483647.5, -2147483647},
        {-3e9, INT_MIN}, {-Inf, INT_MIN}, {NaN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SaturateToInt(c.value), c.expected) << c.value;
    }
}

TEST(SaturateToInt, NarrowsWideIntegers) {
    EXPECT_EQ(engine::SaturateToInt(std::int64_t{1} << 40), INT_MAX);
    EXPECT_EQ(engine::SaturateToInt(-(std::int64_t{1} << 40)), INT_MIN);
    EXPECT_EQ(engine::SaturateToInt(std::int64_t{-12345}), -12345);
    // The largest unsigned value must be compared as unsigned; read as signed it would be -1 and
    // slip through as a valid int.
    EXPECT_EQ(engine::SaturateToInt(std::numeric_limits<std::uint64_t>::max()), INT_MAX);
    static_assert(engine::SaturateToInt(7) == 7);
}

TEST(SaturateToInt64, ClampsAndTruncates) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    // The largest int64 has no exact double, and the nearest one is 2^63, already out of range, so
    // that value must clamp. The last case is the greatest double below it, 2^63 - 1024, which
    // converts exactly.
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {
        {1e18, 1'000'000'000'000'000'000},
        {-2.5, -2},
        {9223372036854775808.0, max},
        {1e19, max},
        {Inf, max},
        {-9223372036854775808.0, min},
        {-1e19, min},
        {-Inf, min},
        {NaN, 0},
        {9223372036854774784.0, 9223372036854774784},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SaturateToInt64(c.value), c.expected) << c.value;
    }
    // A static_assert needs a constant expression, so this also keeps the conversion usable at
    // compile time.
    static_assert(engine::SaturateToInt64(-1.0) == -1);
}

}  // namespace
}  // namespace fe
