/*
 * Checks the game's random generator: the ranges and spread of its draws, its edge arguments, and
 * its state as text. The later tests go through PlayerData, which stores that state with the
 * record, so draws after a load continue from the last save.
 */
#include "engine/GameRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/PlayerData.h"
#include "engine/SqliteSettings.h"
#include "support/TestLog.h"

namespace fe {
namespace {

using engine::GameRandom;

TEST(GameRandomTest, DrawsStayInTheirRangesAndSpreadEvenly) {
    // The seed is fixed, so the draws are the same on each run and the statistical limits cannot
    // fail by chance.
    GameRandom random(3);
    constexpr int Draws = 100000;
    std::vector<int> buckets(7, 0);
    double sum = 0.0;
    for (int i = 0; i < Draws; ++i) {
        const double u = random.Uniform01();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        sum += u;
        const int index = random.Index(7);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 7);
        ++buckets[static_cast<std::size_t>(index)];
    }
    // A uniform draw has variance 1/12, so the mean of 100000 draws strays by about 0.0009, and
    // four times that is allowed. Each bucket expects about 14286 hits with a deviation of about
    // 111, so roughly 443 either way passes.
    EXPECT_NEAR(sum / Draws, 0.5, 4 * std::sqrt(1.0 / 12.0 / Draws));
    const double expected = Draws / 7.0;
    const double sigma = std::sqrt(Draws * (1.0 / 7.0) * (6.0 / 7.0));
    for (const int count : buckets) {
        EXPECT_NEAR(count, expected, 4 * sigma);
    }
}

TEST(GameRandomTest, EdgesOfChanceIndexAndRange) {
    GameRandom random(5);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(random.Chance(0.0));
        EXPECT_TRUE(random.Chance(1.0));
        EXPECT_EQ(random.Index(1), 0);
        // A count of zero or less gives index 0 rather than a division by zero, so a caller with
        // an empty list must check it before using the index.
        EXPECT_EQ(random.Index(0), 0);
        EXPECT_EQ(random.Index(-4), 0);
        const double r = random.Range(45.0, 60.0);
        EXPECT_GE(r, 45.0);
        EXPECT_LT(r, 60.0);
    }
    EXPECT_EQ(random.Range(2.0, 2.0), 2.0);
    // A range whose end is below its start gives the start.
    EXPECT_EQ(random.Range(3.0, 1.0), 3.0);
}

TEST(GameRandomTest, StateTextRoundTripsAndRejectsAnythingElse) {
    GameRandom random(0xFEDCBA9876543210ULL);
    EXPECT_EQ(random.StateText(), "fedcba9876543210");
    EXPECT_EQ(GameRandom::ParseState("FEDCBA9876543210"), 0xFEDCBA9876543210ULL);
    EXPECT_EQ(GameRandom(0).StateText(), "0000000000000000");
    // The text must be exactly sixteen hex digits of either case: one short, one long, a foreign
    // letter and a leading space are all refused.
    for (const char* bad : {"", "fedcba987654321", "fedcba98765432100", "fedcba987654321x", " edcba9876543210"}) {
        EXPECT_FALSE(GameRandom::ParseState(bad).has_value()) << bad;
    }
}

// A draw lost to a kill before its result was saved replays the same after the reload.
TEST(GameRandomTest, ASavedStateReplaysTheDrawsThatFollow) {
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    PlayerData data(settings, log);
    data.Load();
    data.Save();
    const double first = data.Random.Uniform01();
    const int second = data.Random.Index(1000);

    // Both records use the same settings object, because an in-memory SQLite database lives no
    // longer than its connection.
    PlayerData reloaded(settings, log);
    reloaded.Load();
    EXPECT_EQ(reloaded.Random.Uniform01(), first);
    EXPECT_EQ(reloaded.Random.Index(1000), second);
}

// Two new players do not share one sequence.
TEST(GameRandomTest, NewBoundRecordsStartFromDifferentStates) {
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    PlayerData a(settings, log);
    PlayerData b(settings, log);
    EXPECT_NE(a.Random.State(), b.Random.State());
    // Loading with nothing stored keeps the record's own start, not the state unseeded records share.
    const auto before = a.Random.State();
    a.Load();
    EXPECT_EQ(a.Random.State(), before);
    EXPECT_NE(a.Random.State(), engine::GameRandom::DEFAULT_STATE);
}

}  // namespace
}  // namespace fe
