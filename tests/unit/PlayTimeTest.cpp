#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/MockGameService.h"
#include "app/TransientData.h"
#include "engine/SqliteSettings.h"
#include "platform/SimulatedClock.h"
#include "progression/AgnosticLeaderboardManager.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "support/TestLog.h"

namespace fe {
namespace {

engine::TimeSpan Seconds(double s) {
    return engine::TimeSpan(static_cast<std::int64_t>(s * engine::DateTime::TicksPerSecond));
}

struct PlayTimeCase {
    const char* name;
    // Where the count's start stands against the clock; nullopt: never stamped.
    std::optional<double> startedSecondsAgo;
    double added;
};

class PlayTimeTest : public ::testing::TestWithParam<PlayTimeCase> {
protected:
    void SetUp() override {
        StatsCollector::ResetInstance();
        StatsCollector::Instance().Bind(settings, log);
        TransientData::Clear();
    }
    void TearDown() override {
        StatsCollector::ResetInstance();
        TransientData::Clear();
    }

    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    platform::SimulatedClock clock{engine::DateTime::FromCivil(2026, 12, 24, 9, 0, 0)};
};

// Every pause counts the play time since the last count into "timePlayed", in milliseconds,
// once; a clock moved back counts nothing, and the next count starts from the new now.
TEST_P(PlayTimeTest, APauseCountsThePlayTimeSinceTheLastCount) {
    const auto& c = GetParam();
    AgnosticLeaderboardManager boards(std::make_shared<MockGameService>(clock));
    StatsCollector::Instance().Set(Stats::TIME_PLAYED, 1000.0);
    if (c.startedSecondsAgo) {
        TransientData::AppStarted = clock.Now() - Seconds(*c.startedSecondsAgo);
    }
    boards.SubmitTimeSpent(clock.Now() - TransientData::AppStarted);
    EXPECT_DOUBLE_EQ(StatsCollector::Instance()[Stats::TIME_PLAYED], 1000.0 + c.added);
    EXPECT_EQ(TransientData::AppStarted, clock.Now());
    // The next pause counts only what was played since.
    clock.Advance(2.5);
    boards.SubmitTimeSpent(Seconds(2.5));
    EXPECT_DOUBLE_EQ(StatsCollector::Instance()[Stats::TIME_PLAYED], 1000.0 + c.added + 2500.0);
    EXPECT_NE(settings.GetString(StatsCollector::KEY).find(Stats::TIME_PLAYED), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayTimeTest,
                         ::testing::Values(PlayTimeCase{"NinetySecondsOfPlay", 90.0, 90000.0},
                                           PlayTimeCase{"APauseRightAfterTheStart", 0.0, 0.0},
                                           PlayTimeCase{"AClockMovedBackAnHour", -3600.0, 0.0},
                                           PlayTimeCase{"NeverStamped", std::nullopt, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fe
