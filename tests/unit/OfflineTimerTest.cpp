#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "economy/OfflineTimer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneBuild.h"
#include "engine/SqliteSettings.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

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
            timer->GetGameObject().Keep(timer->Started.Connect([this] { ++started; }));
            timer->GetGameObject().Keep(timer->Tick.Connect([this](const TimerEventArgs& e) { ticks.push_back(e); }));
            timer->GetGameObject().Keep(
                timer->Stopped.Connect([this](const StoppedTimerEventArgs& e) { stopped.push_back(e.Times); }));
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

    test::TestLog log;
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

INSTANTIATE_TEST_SUITE_P(Cases, OfflineTimerRestoreTest,
                         ::testing::Values(RestoreCase{"NewTimerCountsFiveCycles", false, 1.5f, 2.0f, 10.0f, {5.0}},
                                           RestoreCase{"StartedHereCountsOne", true, 1.5f, 2.0f, 10.0f, {1.0}},
                                           RestoreCase{"ExactlyOneDuration", false, 1.0f, 2.0f, 1.0f, {1.0}},
                                           RestoreCase{
                                               "ShortOfTheDurationGoesOnCounting", false, 0.5f, 2.0f, 1.0f, {}}),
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
    ::testing::Values(DamagedCase{"ZeroDuration",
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
                                  "OfflineTimer 3: stored \"timer_duration_3\" is not a number; it is kept under "
                                  "\"timer_duration_3.damaged\" and reads as its default"},
                      DamagedCase{
                          "RunningFlagOfTheWrongType",
                          [](engine::ISettings& s) {
                              s.SetFloat("timer_currentTime_3", 1.0f);
                              s.SetFloat("timer_duration_3", 2.0f);
                              s.SetFloat("timer_isRunning_3", 1.0f);
                          },
                          "OfflineTimer 3: stored \"timer_isRunning_3\" is not a whole number; it is kept under "
                          "\"timer_isRunning_3.damaged\" and reads as its default"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fe

namespace fe {
namespace {

// --- Chained cycles ------------------------------------------------------------------------

struct ChainCase {
    const char* name;
    float duration;
    int frames;
    // Cycles reported per frame that reported any, and the time left in the cycle under way.
    std::vector<double> reported;
    float left;
};

class ChainTest : public OfflineTimerTest, public ::testing::WithParamInterface<ChainCase> {};

// A chained run never idles between cycles: a cycle that completes within a frame is reported
// in that frame and the next one starts with the time left over.
TEST_P(ChainTest, CyclesRunBackToBackAndKeepTheTimeLeftOver) {
    const auto& c = GetParam();
    timer->StartTimer(c.duration);
    timer->Chain(c.duration);
    Frames(c.frames);
    EXPECT_EQ(stopped, c.reported);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_NEAR(timer->Elapsed(), c.left, 1e-6);
    // Nothing is written while the chain runs; only a pause stores the cycle under way.
    EXPECT_EQ(StoredRunning(), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainTest,
                         ::testing::Values(ChainCase{"LongerThanAFrame", 0.625f, 5, {1.0, 1.0}, 0.0f},
                                           ChainCase{"LeftoverCarriesOver", 0.375f, 3, {1.0, 1.0}, 0.0f},
                                           ChainCase{"UnevenLeftover", 0.3f, 4, {1.0, 1.0, 1.0}, 0.1f},
                                           ChainCase{"SeveralCyclesInOneFrame", 0.0625f, 2, {4.0, 4.0}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineTimerTest, AChainTakesANewLengthAfterTheCycleUnderWayAndEndsWithAStop) {
    timer->StartTimer(1.0f);
    timer->Chain(1.0f);
    Frames(2);
    timer->Chain(0.25f);
    Frames(2);
    // The first cycle keeps its second; the next ones are a quarter of a second each.
    EXPECT_EQ(stopped, std::vector<double>{1.0});
    EXPECT_FLOAT_EQ(timer->Duration(), 0.25f);
    Frame();
    EXPECT_EQ(stopped, (std::vector<double>{1.0, 1.0}));
    timer->StopTimer(0.0);
    EXPECT_FALSE(timer->IsChained());
    timer->StartTimer(0.25f);
    Frames(2);
    EXPECT_FALSE(timer->IsRunning()) << "a run started without a chain stops after its cycle";
}

TEST_F(OfflineTimerTest, ARestoredRunInAChainPaysItsTimeAwayOnceAndGoesOnFromZero) {
    Store(1.5f, 2.0f, 1);
    timer->Restore(10.0f);
    timer->Chain(2.0f);
    Frame();
    // A timer of a new process counts every whole cycle of the time away, then the chain
    // starts a fresh cycle that this frame already counts for.
    EXPECT_EQ(stopped, std::vector<double>{5.0});
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FLOAT_EQ(timer->Elapsed(), Dt);
    // The stored run is paid: a kill now must not restore it a second time.
    EXPECT_EQ(StoredRunning(), 0);
}

TEST_F(OfflineTimerTest, ACycleSavedAtAPauseAndCompletedInTheChainLeavesNoStoredRun) {
    timer->StartTimer(0.5f);
    timer->Chain(0.5f);
    Frame();
    timer->Save();
    ASSERT_EQ(StoredRunning(), 1);
    Frame();
    EXPECT_EQ(stopped, std::vector<double>{1.0});
    EXPECT_EQ(StoredRunning(), 0);
    EXPECT_EQ(StoredTime(), 0.0f);
}

}  // namespace
}  // namespace fe
