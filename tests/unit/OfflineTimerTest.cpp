#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "economy/OfflineTimer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SqliteSettings.h"
#include "support/TestDevice.h"

namespace fe {
namespace {

// One timer (Id 3, so its keys end in 3) in a scene of its own, driven by frames of an
// exactly representable length; every event it raises is recorded.
class OfflineTimerTest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.25f;

    void SetUp() override {
        engine.Scenes().Register(0, "Timer", [this](engine::Scene& s) -> engine::SceneBuild {
            timer = &s.CreateObject("Business").AddComponent<OfflineTimer>();
            timer->Id = 3;
            timer->Started.AddListener([this] { ++started; });
            timer->Tick.AddListener([this](const TimerEventArgs& e) { ticks.push_back(e); });
            timer->Stopped.AddListener([this](const StoppedTimerEventArgs& e) { stopped.push_back(e.Times); });
            co_return;
        });
        engine.Scenes().LoadScene(0);
        Frame();
    }

    void Frame() { engine.Frame(Dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    void Store(float time, float duration, int running) {
        settings.SetFloat("timer_currentTime_3", time);
        settings.SetFloat("timer_duration_3", duration);
        settings.SetInt("timer_isRunning_3", running);
    }
    float StoredTime() const { return settings.GetFloat("timer_currentTime_3", -1.0f); }
    float StoredDuration() const { return settings.GetFloat("timer_duration_3", -1.0f); }
    int StoredRunning() const { return settings.GetInt("timer_isRunning_3", -1); }

    engine::Log log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    OfflineTimer* timer = nullptr;
    int started = 0;
    std::vector<TimerEventArgs> ticks;
    std::vector<double> stopped;
};

TEST_F(OfflineTimerTest, ACycleTicksTheTimeBeforeEachFrameAndCompletesOnTheFrameAfterItRanOut) {
    timer->StartTimer(2.0f);
    EXPECT_EQ(started, 1);
    // Eight frames count the two seconds; each tick reports the time before its frame.
    Frames(8);
    ASSERT_EQ(ticks.size(), 8u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_FLOAT_EQ(ticks[i].CurrentTime, Dt * static_cast<float>(i)) << "tick " << i;
        EXPECT_FLOAT_EQ(ticks[i].PercentComplete, Dt * static_cast<float>(i) / 2.0f) << "tick " << i;
        EXPECT_FLOAT_EQ(ticks[i].Duration, 2.0f);
    }
    EXPECT_TRUE(stopped.empty());
    EXPECT_TRUE(timer->IsRunning());

    Frame();
    EXPECT_EQ(stopped, std::vector<double>{1.0});
    EXPECT_EQ(ticks.size(), 8u);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->Elapsed(), 0.0f);
    EXPECT_EQ(StoredTime(), 0.0f);
    EXPECT_EQ(StoredDuration(), 0.0f);
    EXPECT_EQ(StoredRunning(), 0);
}

TEST_F(OfflineTimerTest, StoppingWithoutPaymentRaisesNothingAndClearsTimeAndKeys) {
    timer->StartTimer(2.0f);
    Frames(3);
    timer->Save();
    ASSERT_EQ(StoredRunning(), 1);
    timer->StopTimer(0.0);
    EXPECT_TRUE(stopped.empty());
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->Elapsed(), 0.0f);
    EXPECT_EQ(StoredTime(), 0.0f);
    EXPECT_EQ(StoredDuration(), 0.0f);
    EXPECT_EQ(StoredRunning(), 0);
    Frames(10);
    EXPECT_TRUE(stopped.empty());
}

TEST_F(OfflineTimerTest, StartingWhileRunningChangesNothing) {
    timer->StartTimer(2.0f);
    Frames(2);
    timer->StartTimer(9.0f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(timer->Duration(), 2.0f);
    EXPECT_EQ(timer->Elapsed(), 2 * Dt);
}

TEST_F(OfflineTimerTest, FinishCompletesTheCycleOnTheNextFrameAndResetStartsItOver) {
    timer->StartTimer(100.0f);
    Frames(4);
    timer->ResetTimer();
    EXPECT_EQ(timer->Elapsed(), 0.0f);
    timer->Finish();
    Frame();
    EXPECT_EQ(stopped, std::vector<double>{1.0});
}

// Time away added to a restored cycle: a new timer counts every whole cycle in the sum, a
// timer whose run was started in this process counts one.
struct RestoreCase {
    const char* name;
    bool startedInThisProcess;
    float storedTime;
    float storedDuration;
    float away;
    std::vector<double> expected;
};

class OfflineTimerRestoreTest : public OfflineTimerTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(OfflineTimerRestoreTest, TheFirstFrameAfterTheRestorePaysTheCompletedCycles) {
    const auto& c = GetParam();
    if (c.startedInThisProcess) {
        timer->StartTimer(c.storedDuration);
        timer->StopTimer(0.0);
    }
    Store(c.storedTime, c.storedDuration, 1);
    timer->Restore(c.away);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->Elapsed(), c.storedTime + c.away);
    Frame();
    EXPECT_EQ(stopped, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineTimerRestoreTest,
    ::testing::Values(RestoreCase{"NewTimerCountsFiveCycles", false, 1.5f, 2.0f, 10.0f, {5.0}},
                      RestoreCase{"StartedHereCountsOne", true, 1.5f, 2.0f, 10.0f, {1.0}},
                      RestoreCase{"ExactlyOneDuration", false, 1.0f, 2.0f, 1.0f, {1.0}},
                      RestoreCase{"ShortOfTheDurationGoesOnCounting", false, 0.5f, 2.0f, 1.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineTimerTest, RestoreWithoutStoredKeysIsIdleWithDurationOne) {
    timer->Restore(30.0f);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(timer->Duration(), 1.0f);
    EXPECT_EQ(timer->Elapsed(), 30.0f);
    timer->Restore();
    EXPECT_EQ(timer->Elapsed(), 0.0f);
    Frames(10);
    EXPECT_TRUE(stopped.empty());
    EXPECT_TRUE(ticks.empty());
}

TEST_F(OfflineTimerTest, SaveOfAnIdleTimerWritesNothingAndResetSaveClearsOnlyTheRunningFlag) {
    Store(7.0f, 8.0f, 1);
    timer->Save();
    EXPECT_EQ(StoredTime(), 7.0f);
    EXPECT_EQ(StoredDuration(), 8.0f);
    EXPECT_EQ(StoredRunning(), 1);

    timer->StartTimer(5.0f);
    Frames(2);
    timer->Save();
    EXPECT_EQ(StoredTime(), 2 * Dt);
    EXPECT_EQ(StoredDuration(), 5.0f);
    EXPECT_EQ(StoredRunning(), 1);
    Frame();
    timer->ResetSave();
    EXPECT_EQ(StoredTime(), 3 * Dt);
    EXPECT_EQ(StoredDuration(), 5.0f);
    EXPECT_EQ(StoredRunning(), 0);
    EXPECT_TRUE(timer->IsRunning());
    // After a quit the stored run is not resumed.
    timer->Restore();
    EXPECT_FALSE(timer->IsRunning());
}

// Damaged stored keys: the run is dropped with a line on the log, never turned into a
// count of cycles that is not a number or infinite.
struct DamagedCase {
    const char* name;
    std::function<void(engine::ISettings&)> store;
    const char* logLine;
};

class OfflineTimerDamagedTest : public OfflineTimerTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(OfflineTimerDamagedTest, TheRunIsDroppedWithALogLine) {
    const auto& c = GetParam();
    c.store(settings);
    timer->Restore(100.0f);
    Frames(3);
    for (double times : stopped) {
        EXPECT_TRUE(std::isfinite(times)) << times;
    }
    EXPECT_TRUE(stopped.empty());
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineTimerDamagedTest,
    ::testing::Values(
        DamagedCase{"ZeroDuration",
                    [](engine::ISettings& s) {
                        s.SetFloat("timer_currentTime_3", 1.0f);
                        s.SetFloat("timer_duration_3", 0.0f);
                        s.SetInt("timer_isRunning_3", 1);
                    },
                    "OfflineTimer 3: stored running cycle has no sound duration; the cycle is dropped"},
        DamagedCase{"DurationOfTheWrongType",
                    [](engine::ISettings& s) {
                        s.SetFloat("timer_currentTime_3", 1.0f);
                        s.SetString("timer_duration_3", "two");
                        s.SetInt("timer_isRunning_3", 1);
                    },
                    "OfflineTimer 3: stored \"timer_duration_3\" is not a number; it reads as its default"},
        DamagedCase{"RunningFlagOfTheWrongType",
                    [](engine::ISettings& s) {
                        s.SetFloat("timer_currentTime_3", 1.0f);
                        s.SetFloat("timer_duration_3", 2.0f);
                        s.SetFloat("timer_isRunning_3", 1.0f);
                    },
                    "OfflineTimer 3: stored \"timer_isRunning_3\" is not a whole number; it reads as its default"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fe
