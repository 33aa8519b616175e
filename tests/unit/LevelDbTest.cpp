/*
 * Checks the level ladder: its rungs, their rewards, and which rung a count of owned units falls
 * on. Load fills a table shared through static methods, so the fixture calls it before each test.
 * CalculateLevel gives the rung being climbed and CalculatePreviousLevel the one last completed;
 * together they enclose a count.
 */
#include "progression/LevelDb.h"

#include <gtest/gtest.h>

#include <optional>

namespace fe {
namespace {

class LevelDbTest : public ::testing::Test {
protected:
    void SetUp() override { LevelDb::Load(); }
};

TEST_F(LevelDbTest, LoadBuildsTheLadderOnceWithPositionsAsRungs) {
    // The fixture has already loaded the ladder, so this second call must leave 63 rungs and not
    // append them again.
    LevelDb::Load();
    const auto& levels = LevelDb::Levels();
    ASSERT_EQ(levels.size(), 63U);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].Current, static_cast<int>(i));
    }
    EXPECT_EQ(levels.front().NextLevelCount, 25);
    EXPECT_EQ(levels.back().NextLevelCount, 10000);
}

TEST_F(LevelDbTest, RewardsOfTheTellingRungs) {
    struct Case {
        int rung;
        int next;
        RewardType type;
        int value;
    };
    // Rungs 42 and 43 share the threshold 7000 but differ in reward, so both must be present in
    // the table.
    const Case cases[] = {
        {0, 25, RewardType::SpeedUpgrade, 2},      {1, 50, RewardType::SpeedUpgrade, 2},
        {2, 75, RewardType::SpeedUpgrade, 2},      {3, 100, RewardType::ProfitUpgrade, 2},
        {6, 400, RewardType::ProfitUpgrade, 20},   {12, 1000, RewardType::ProfitUpgrade, 5},
        {42, 7000, RewardType::ProfitUpgrade, 5},  {43, 7000, RewardType::ProfitUpgrade, 3},
        {46, 7777, RewardType::ProfitUpgrade, 3},  {61, 9999, RewardType::ProfitUpgrade, 19999},
        {62, 10000, RewardType::ProfitUpgrade, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rung);
        const Level& level = LevelDb::Levels().at(static_cast<std::size_t>(c.rung));
        EXPECT_EQ(level.NextLevelCount, c.next);
        EXPECT_EQ(level.RewardType, c.type);
        EXPECT_EQ(level.RewardValue, c.value);
    }
}

TEST_F(LevelDbTest, CurrentAndPreviousRungAtTheBoundaries) {
    // Marks an empty result; rungs start at 0, so -1 cannot be mistaken for one.
    constexpr int None = -1;
    struct Case {
        int count;
        int rung;
        int previous;
    };
    // A threshold belongs to the next rung: 24 is on rung 0 and 25 on rung 1. At 7000 two rungs
    // are completed at once, so the count goes from rung 42 to 44, with 43 as the previous one.
    // From 10000 on the ladder is finished, and the current rung reads 0 while the previous stays
    // 62.
    const Case cases[] = {
        {-3, 0, None},  {0, 0, None},   {24, 0, None},  {25, 1, 0},     {49, 1, 0},     {50, 2, 1},      {99, 3, 2},
        {100, 4, 3},    {299, 5, 4},    {300, 6, 5},    {6999, 42, 41}, {7000, 44, 43}, {7776, 46, 45},  {7777, 47, 46},
        {9799, 60, 59}, {9800, 61, 60}, {9998, 61, 60}, {9999, 62, 61}, {10000, 0, 62}, {123456, 0, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(LevelDb::CalculateLevel(c.count).Current, c.rung);
        const std::optional<Level> previous = LevelDb::CalculatePreviousLevel(c.count);
        EXPECT_EQ(previous ? previous->Current : None, c.previous);
    }
}

// The business view draws its progress bar between these two counts, so every count
// below the top must fall inside them.
TEST_F(LevelDbTest, EveryCountLiesBetweenItsThresholds) {
    for (int count = 0; count < 10000; ++count) {
        const Level level = LevelDb::CalculateLevel(count);
        const std::optional<Level> previous = LevelDb::CalculatePreviousLevel(count);
        // Before the first threshold there is no previous rung, so the range starts at 0. For a
        // count of 25 it runs from 25 up to, but not including, 50.
        const int from = previous ? previous->NextLevelCount : 0;
        ASSERT_LE(from, count) << count;
        ASSERT_LT(count, level.NextLevelCount) << count;
        ASSERT_NE(level.Current, 43) << "the repeated 7000 rung is never entered";
    }
}

}  // namespace
}  // namespace fe
