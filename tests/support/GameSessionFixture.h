#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "platform/SimulatedClock.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "support/GuidesSeen.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

namespace fe::test {

// The whole game in-process over a temporary data folder, with a clock that moves only with frames.
class GameSessionFixture : public ::testing::Test {
protected:
    void Boot() {
        if (guidesSeen) {
            PresetGuidesSeen(dir.Path());
        }
        GameSession::Options o;
        o.dataFolder = dir.Path();
        session = std::make_unique<GameSession>(o, clock, log);
    }
    void BootToGame() {
        Boot();
        RunUntilGame();
    }
    void RunUntilGame() {
        for (int i = 0; i < 200 && !InGame(); ++i) {
            Frame();
        }
        ASSERT_TRUE(InGame());
        for (int i = 0; i < 20; ++i) {
            Frame();
        }
    }
    bool InGame() {
        auto* active = session->Engine().Scenes().ActiveScene();
        return active && active->BuildIndex() == GameSceneIndex;
    }
    void Frame(double seconds = 1.0 / 60) {
        clock.Advance(seconds);
        session->Frame(seconds);
    }
    engine::Engine& Engine() { return session->Engine(); }
    template <typename T>
    T* Find() {
        auto* scene = Engine().Scenes().GetSceneByIndex(GameSceneIndex);
        return scene ? scene->FindComponent<T>() : nullptr;
    }
    void TearDown() override { session.reset(); }

    TempDir dir;
    TestLog log;
    platform::SimulatedClock clock{engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0)};
    std::unique_ptr<GameSession> session;
    // Cleared by tests of the first-run guide, which start from a store the game never used.
    bool guidesSeen = true;
};

}  // namespace fe::test
