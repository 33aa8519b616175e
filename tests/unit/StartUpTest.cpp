/*
 * Tests start-up, scene reload, pause handling and the loading bar, using one fixture for the
 * whole game and two that build a bare engine with a hand-made scene 0. Whole-game tests call
 * Boot, then RunUntilGame, and only then read the objects published through GlobalRefs. GlobalRefs
 * and ServiceLocator are process-wide, so what one scene or test registers there can be seen by
 * the next. Stored state is checked by opening a second settings store over the same file.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/IGameService.h"
#include "app/LoadingScreen.h"
#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/SqliteSettings.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "support/GameSessionFixture.h"
#include "support/TempDir.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe {
namespace {

// Origin for the time checks: the first-launch test expects the start-up stamp to fall less than
// one second after it, and the loading bar's clock starts on it.
const engine::DateTime Noon = engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0);

// The game's own scenes in a session over a temporary data folder.
using GameStartUpTest = test::GameSessionFixture;

TEST_F(GameStartUpTest, FirstLaunchKeepsNewStateAndCountsOneSession) {
    Boot();
    RunUntilGame();
    ASSERT_NE(GlobalRefs::PlayerData, nullptr);
    EXPECT_EQ(GlobalRefs::PlayerData->SessionCount, 1);
    EXPECT_EQ(GlobalRefs::PlayerData->Level, 1);
    EXPECT_DOUBLE_EQ(GlobalRefs::PlayerData->StoredBalance, 4.0);
    // The play-time stamp is the clock's time when the start-up was created.
    EXPECT_GT(TransientData::AppStarted, Noon);
    EXPECT_LT(TransientData::AppStarted - Noon, engine::TimeSpan(engine::DateTime::TicksPerSecond));
    // Start-up alone writes no player record; the new state lives in memory until something saves
    // it.
    EXPECT_FALSE(session->Settings().HasKey("playerData"));
}

TEST_F(GameStartUpTest, ReloadingTheLoadingSceneKeepsTheFirstServicesAndCountsAnotherSession) {
    Boot();
    RunUntilGame();
    // Despite its name, clockBefore holds the IGameService instance, compared by address after the
    // reload.
    auto clockBefore = ServiceLocator::Instance().Resolve<IGameService>();
    const auto pauseHandlers = GlobalRefs::StateHandler->HandlerCount(ApplicationHandlerType::Pause);
    // Saved so that the second start-up has a stored count of 1 to read and raise to 2.
    GlobalRefs::PlayerData->Save();

    // What the investor reset does: back to scene 0, which builds everything again.
    session->Engine().Scenes().LoadSceneAsync(LoadingSceneIndex);
    Frame();
    RunUntilGame();
    EXPECT_EQ(ServiceLocator::Instance().Resolve<IGameService>().get(), clockBefore.get());
    // A second registration of a type is refused with this message and the first instance stays. A
    // count of 1 means the first pass logged nothing and the reload was refused once.
    EXPECT_EQ(log.Count("Type is already registered in service locator. Type : IGameService"), 1u);
    EXPECT_EQ(log.Count("Type is already registered in service locator. Type : ILeaderboardManager"), 1u);
    EXPECT_EQ(GlobalRefs::PlayerData->SessionCount, 2);
    // A new lifecycle component holds only the handlers of the new scene, none of the old one's.
    EXPECT_EQ(GlobalRefs::StateHandler->HandlerCount(ApplicationHandlerType::Pause), pauseHandlers);
}

TEST_F(GameStartUpTest, PauseStoresRecordStampsAndFlushesToDisk) {
    Boot();
    RunUntilGame();
    // Moves time away from start-up, so stamps equal to pausedAt can only come from the pause
    // itself.
    clock.Advance(90);
    const auto pausedAt = clock.Now();
    session->Pause();
    // A second store over the same file sees the flush.
    test::TestLog otherLog;
    engine::SqliteSettings onDisk((dir.Path() / GameSession::SettingsFileName).string(), otherLog);
    EXPECT_EQ(onDisk.GetString("LAST_PAUSE"), pausedAt.ToSettingsText());
    EXPECT_EQ(onDisk.GetString("DATE_LAST_UPDATE_BALLANCE"), pausedAt.ToSettingsText());
    // The fallback is 1, so reading 0 proves that the key was really stored.
    EXPECT_EQ(onDisk.GetInt("FirstTimeRun", 1), 0);
    EXPECT_TRUE(onDisk.HasKey("STATS_COLLECTOR"));
    EXPECT_NE(onDisk.GetString("playerData").find("\"SessionCount\":1"), std::string::npos);
}

// Counters stop at the top of the int range instead of wrapping to a negative count.
TEST_F(GameStartUpTest, ASessionCountAtTheTopOfTheRangeStaysThere) {
    {
        // The inner scope closes this store before Boot opens the same file.
        test::TestLog otherLog;
        engine::SqliteSettings onDisk((dir.Path() / GameSession::SettingsFileName).string(), otherLog);
        // 2147483647 is the largest 32-bit int; counting this launch by plain addition would
        // overflow it.
        onDisk.SetString("playerData", R"({"LocalDataPorted":true,"SessionCount":2147483647})");
        ASSERT_TRUE(onDisk.Flush());
    }
    Boot();
    RunUntilGame();
    EXPECT_EQ(GlobalRefs::PlayerData->SessionCount, 2147483647);
}

// A lifecycle component alone, to see the fan-out rules.
class FanOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The co_return makes the lambda a coroutine, which is how it yields a SceneBuild without
        // a return statement. LoadScene runs it before SetUp ends, so handler is set when the test
        // body starts.
        engine.Scenes().Register(0, "Lifecycle", [this](engine::Scene& s) -> engine::SceneBuild {
            handler = &s.CreateObject("Systems").AddComponent<ApplicationStateHandler>();
            co_return;
        });
        engine.Scenes().LoadScene(0);
    }
    // Declaration order matters: settings uses log, and engine uses settings, log and device.
    // Members are destroyed in reverse, so engine goes before what it refers to.
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    ApplicationStateHandler* handler = nullptr;
    std::vector<std::string> calls;
};

TEST_F(FanOutTest, HandlersRunInOrderAndAFailureStopsNeitherTheOthersNorTheFlush) {
    std::vector<engine::Connection> held;
    held.push_back(handler->RegisterPauseHandler([&] { calls.push_back("pause-1"); }));
    held.push_back(handler->RegisterPauseHandler([&] {
        calls.push_back("pause-2");
        throw std::runtime_error("disk on fire");
    }));
    held.push_back(handler->RegisterHandler(ApplicationHandlerType::Pause, [&] {
        calls.push_back("pause-3");
        settings.SetInt("written-by-handler", 1);
    }));
    held.push_back(handler->RegisterHandler(ApplicationHandlerType::Resume, [&] { calls.push_back("resume"); }));
    held.push_back(handler->RegisterHandler(ApplicationHandlerType::Quit, [&] { calls.push_back("quit"); }));
    const auto ignored = handler->RegisterHandler(static_cast<ApplicationHandlerType>(9),
                                                  [&] { calls.push_back("never"); });
    EXPECT_FALSE(ignored.Connected());
    const auto flushesBefore = settings.FlushCount();

    engine.NotifyPause(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause-1", "pause-2", "pause-3"}));
    // Handlers are numbered from 0, so the failing "pause-2" is reported as handler 1.
    EXPECT_TRUE(log.Contains("Pause handler 1 failed: disk on fire"));
    // One flush serves the whole pause, not one per handler, and the exception does not prevent
    // it.
    EXPECT_EQ(settings.FlushCount(), flushesBefore + 1);

    engine.NotifyPause(false);
    engine.NotifyQuit();
    EXPECT_EQ(calls.back(), "quit");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "never"), 0);
    EXPECT_EQ(GlobalRefs::StateHandler, handler);
}

// The loading routine against a game scene that takes very long to build.
class LoadingBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The empty deleter lets a shared_ptr point at a fixture member without trying to delete
        // it.
        ServiceLocator::Instance().Register<platform::IDeviceClock>(
            ServiceLocator::NoFactory(), std::shared_ptr<platform::IDeviceClock>(&clock, [](auto*) {}));
        engine.Scenes().Register(0, "Loading", [this](engine::Scene& s) -> engine::SceneBuild {
            auto& root = s.CreateObject("LoadingScreen");
            bar = &root.CreateChild("Fill").AddComponent<engine::Image>();
            root.AddComponent<LoadingScreen>().ProgressImage = bar;
            co_return;
        });
    }
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    platform::SimulatedClock clock{Noon};
    // The registry holds the clock without owning it, so it is reset before the clock goes.
    ProcessStateGuard processState;
    engine::Image* bar = nullptr;
};

TEST_F(LoadingBarTest, WaitsRealTimeThenFollowsProgressAndGivesUpAfterTenThousandFrames) {
    // A const int with a constant initialiser can be read in the lambda below without a capture.
    const int chunks = 30000;
    engine.Scenes().Register(1, "Game", [](engine::Scene&) -> engine::SceneBuild {
        for (int i = 1; i <= chunks; ++i) {
            co_yield static_cast<float>(i) / chunks;
        }
    });
    engine.Scenes().LoadScene(0);
    // One chunk per frame ties progress to the frame count: each frame adds 1/30000.
    engine.Scenes().SetChunksPerFrame(1);
    engine.GetTime().SetTimeScale(0.0f);  // the wait is in real time
    // 23 frames make about 0.383 s, and the wait is still running. The next 7 bring it to 0.5 s,
    // by which time the load must have begun.
    for (int i = 0; i < 23; ++i) {
        engine.Frame(1.0 / 60);
    }
    EXPECT_FALSE(engine.Scenes().IsLoading());
    for (int i = 0; i < 7; ++i) {
        engine.Frame(1.0 / 60);
    }
    ASSERT_TRUE(engine.Scenes().IsLoading());
    // About 5000 of 30000 chunks gives progress near 0.167; scaled by 0.9, the bar stands near
    // 0.15, above the 0.1 checked.
    for (int i = 0; i < 5000; ++i) {
        engine.Frame(1.0 / 60);
    }
    EXPECT_GT(bar->FillAmount(), 0.1f);
    // Takes the total past 10,000 frames of loading, where the routine stops updating the bar.
    for (int i = 0; i < 5100; ++i) {
        engine.Frame(1.0 / 60);
    }
    // The routine has ended: the bar stays where it was while the load goes on.
    const float stalled = bar->FillAmount();
    for (int i = 0; i < 100; ++i) {
        engine.Frame(1.0 / 60);
    }
    EXPECT_FLOAT_EQ(bar->FillAmount(), stalled);
    // The limit is 0.9 * 10002 / 30000 = 0.30006 plus a small tolerance. A routine still following
    // progress after 10,100 frames would show about 0.303 and fail.
    EXPECT_LT(stalled, 0.9f * 10002.0f / chunks + 1e-3f);
    EXPECT_TRUE(engine.Scenes().IsLoading());
}

}  // namespace
}  // namespace fe
