/*
 * Plays the same stored game twice, in short and in long frames, and compares what the businesses
 * earn in ten simulated minutes. Each run has its own folder, clock and session, so the frame
 * length is the only thing that differs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "economy/BalanceManager.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/SqliteSettings.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

namespace fe {
namespace {

struct Outcome {
    double earned = 0.0;
    // The income of one cycle of each business, the most one frame length may move a payout.
    double cycleIncomes = 0.0;
};

// Four managed businesses with no cash, left alone for ten minutes in frames of one length.
Outcome TenMinutesInFramesOf(double frame) {
    test::TempDir dir;
    test::TestLog log;
    {
        // Scoped so that the settings are flushed and closed before the session opens the same
        // file.
        engine::SqliteSettings stored((dir.Path() / GameSession::SettingsFileName).string(), log);
        stored.SetString("playerData", R"({"OwnedGenerators":{"0":60,"1":30,"2":12,"3":4},)"
                                       R"("HiredManagers":{"0":true,"1":true,"2":true,"3":true},"StoredBalance":0})");
        stored.SetInt("FirstTimeRun", 0);
        stored.Flush();
    }
    platform::SimulatedClock clock(engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0));
    GameSession::Options o;
    o.dataFolder = dir.Path();
    GameSession session(o, clock, log);
    // The clock and the frame advance by the same amount, so wall time and game time stay in step.
    auto step = [&](double dt) {
        clock.Advance(dt);
        session.Frame(dt);
    };
    auto inGame = [&] {
        auto* active = session.Engine().Scenes().ActiveScene();
        return active != nullptr && active->BuildIndex() == GameSceneIndex;
    };
    // Startup uses sixtieth-second frames in both runs, for at most 300 frames, so the measured
    // part begins from the same state.
    for (int i = 0; i < 300 && !inGame(); ++i) {
        step(1.0 / 60);
    }
    EXPECT_TRUE(inGame());
    for (int i = 0; i < 30; ++i) {
        step(1.0 / 60);
    }
    auto* scene = session.Engine().Scenes().ActiveScene();
    auto* balance = scene->FindComponent<BalanceManager>();
    Outcome out;
    if (balance == nullptr) {
        ADD_FAILURE() << "no balance manager";
        return out;
    }
    const double start = balance->Balance;
    // Rounded because 1.0 / 60 is not exact in binary, and truncating could lose a frame: 36000
    // short frames or 600 long ones.
    const long frames = std::lround(600.0 / frame);
    for (long i = 0; i < frames; ++i) {
        step(frame);
    }
    out.earned = balance->Balance - start;
    for (auto* view : scene->FindComponents<SimpleGeneratorView>()) {
        out.cycleIncomes += view->GeneratorsOwned() > 0 ? view->Income() : 0.0;
    }
    session.Quit();
    return out;
}

TEST(FrameLength, OneSecondFramesEarnWhatSixtiethsOfASecondEarnOverTenMinutes) {
    const auto fine = TenMinutesInFramesOf(1.0 / 60);
    const auto coarse = TenMinutesInFramesOf(1.0);
    ASSERT_GT(fine.earned, 0.0);
    ASSERT_GT(fine.cycleIncomes, 0.0);
    // A cycle that ends near the ten-minute mark may pay in one run and not yet in the other,
    // hence a tolerance of one cycle's income per business.
    EXPECT_NEAR(coarse.earned, fine.earned, fine.cycleIncomes) << "coarse " << coarse.earned << " fine " << fine.earned;
}

}  // namespace
}  // namespace fe
