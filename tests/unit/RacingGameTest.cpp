/*
 * Checks the car race from the draw of the speed factors to the win or lose screen. The fixture
 * builds a controller with a finish line, four cars and three hidden panels; a test then starts a
 * race and steps the scene's engine by hand, so a race advances only as far as the frames it is
 * given. Other tests draw factors directly without running a race, start one through the toggles
 * of a start panel, or break the layout and read what Validate says about it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GlobalRefs.h"
#include "app/ProcessStateGuard.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/GameRandom.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "minigames/MiniGameTables.h"
#include "minigames/RacingGameController.h"
#include "minigames/RacingGameUI.h"
#include "support/ControlScene.h"

namespace fe {
namespace {

// A race of four cars over the game's own track, in a scene of its own.
class RacingGameTest : public ::testing::Test {
protected:
    // Validate comes last because it judges the finish line and cars set up before it. The panels
    // start hidden so that a later ActiveSelf shows what the race itself did.
    void SetUp() override {
        race = &scene.root->AddComponent<RacingGameController>();
        auto& line = scene.root->CreateChild("FinishLine");
        line.Rect().anchoredPosition.y = -MiniGameTables::TrackLength * race->PixelsPerUnit;
        race->FinishLine = &line;
        for (int i = 0; i < MiniGameTables::CarCount; ++i) {
            race->Cars.push_back(&scene.root->CreateChild("Car" + std::to_string(i)));
        }
        for (auto** panel : {&race->CountdownScreen, &race->WinScreen, &race->LoseScreen}) {
            *panel = &scene.root->CreateChild("Panel");
            (*panel)->SetActive(false);
        }
        ASSERT_EQ(race->Validate(), "");
    }
    // Runs frames of dt seconds until the race is over or far too long has passed.
    void RunRace(double dt) {
        // The 120 s cap keeps a race that never finishes from hanging the test. At dt 100 the loop
        // runs two frames at most, for t = 0 and t = 100.
        for (double t = 0; t < 120.0 && !race->Finished(); t += dt) {
            scene.engine.Frame(dt);
        }
    }

    test::ControlScene scene;
    RacingGameController* race = nullptr;
    // The fixed seed gives the tests the same starting point on each run.
    engine::GameRandom random{0xC0FFEEULL};
};

TEST_F(RacingGameTest, TheDrawnResultHoldsAtEveryFrameLengthUpToTheWholeRaceInOneFrame) {
    struct Case {
        float chance;
        int picked;
        double dt;
    };
    // A chance of 1 or 0 settles the result whatever is drawn, so each row knows whether the
    // picked car must win.
    const Case cases[] = {
        {1.0f, 0, 1.0 / 60}, {1.0f, 3, 0.25}, {1.0f, 3, 2.0}, {1.0f, 2, 100.0},
        {0.0f, 0, 1.0 / 60}, {0.0f, 1, 0.25}, {0.0f, 0, 2.0}, {0.0f, 3, 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("chance " + std::to_string(c.chance) + " car " + std::to_string(c.picked) + " dt " +
                     std::to_string(c.dt));
        // Each row needs a fresh race. SetUp adds another controller with its own cars and panels
        // under the same root and points race at it; the earlier ones stay in the scene.
        SetUp();
        race->WinChance = c.chance;
        race->StartGame(c.picked, random);
        EXPECT_TRUE(race->CountdownScreen->ActiveSelf());
        RunRace(c.dt);
        ASSERT_TRUE(race->Finished());
        ASSERT_EQ(race->FinishOrder().size(), 4u);
        EXPECT_EQ(race->FinishOrder().front() == c.picked, c.chance == 1.0f);
        EXPECT_EQ(race->WinScreen->ActiveSelf(), c.chance == 1.0f);
        EXPECT_EQ(race->LoseScreen->ActiveSelf(), c.chance == 0.0f);
        EXPECT_FALSE(race->CountdownScreen->ActiveSelf());
        // Slower cars cross later: the order follows the factors, fastest first.
        for (std::size_t i = 1; i < 4; ++i) {
            // Equal neighbours pass, since two cars may draw the same factor.
            EXPECT_GE(race->SpeedFactors()[static_cast<std::size_t>(race->FinishOrder()[i - 1])],
                      race->SpeedFactors()[static_cast<std::size_t>(race->FinishOrder()[i])]);
        }
    }
}

TEST_F(RacingGameTest, CarsWaitForTheCountdownThenCoverMaxSpeedTimesTheirFactorPerSecond) {
    race->WinChance = 1.0f;
    race->StartGame(1, random);
    scene.engine.Frame(1.0);
    EXPECT_FALSE(race->Running());
    EXPECT_FLOAT_EQ(race->Height(1), 0.0f);
    scene.engine.Frame(0.5);
    scene.engine.Frame(0.0);
    ASSERT_TRUE(race->Running());
    // The countdown is over by 1.5 s. The height is read here rather than taken as 0, so that only
    // the next full second of driving is measured.
    const float start = race->Height(1);
    scene.engine.Frame(1.0);
    EXPECT_NEAR(race->Height(1) - start, 5.0f, 1e-4f) << "the winning car at MaxSpeed 5";
    // Car 1's height serves as the start for car 0 as well, which counts on the two being level
    // when it was read.
    EXPECT_NEAR(race->Height(0) - start, 5.0f * race->SpeedFactors()[0], 1e-4f);
}

TEST_F(RacingGameTest, AHundredThousandRacesMatchTheRacesChance) {
    constexpr int N = 100000;
    int wins = 0;
    for (int i = 0; i < N; ++i) {
        // The pick goes round the four cars, 25000 races each, so the chance is measured over
        // every index.
        const int picked = i % 4;
        const auto f = RacingGameController::DrawSpeedFactors(picked, MiniGameTables::RaceWinChance, random);
        bool fastest = true;
        for (int j = 0; j < 4; ++j) {
            if (j != picked) {
                ASSERT_GE(f[static_cast<std::size_t>(j)], RacingGameController::OtherLow);
                ASSERT_LT(f[static_cast<std::size_t>(j)], RacingGameController::OtherHigh);
                fastest = fastest && f[static_cast<std::size_t>(picked)] > f[static_cast<std::size_t>(j)];
            }
        }
        // The picked car is faster or slower than all: there is no third outcome.
        ASSERT_TRUE(fastest || f[static_cast<std::size_t>(picked)] == RacingGameController::LoserFactor);
        wins += fastest ? 1 : 0;
    }
    const double p = MiniGameTables::RaceWinChance;
    // The tolerance is four standard deviations of the share of wins. It is widest at p = 0.5,
    // where it comes to 4 * sqrt(0.25 / 100000), about 0.0063.
    EXPECT_NEAR(wins / double(N), p, 4.0 * std::sqrt(p * (1 - p) / N));
}

TEST_F(RacingGameTest, TheStartButtonTakesTheCarOfTheToggleThatIsOnAndNothingWithoutOne) {
    auto& panel = scene.root->CreateChild("StartPanel");
    auto& ui = panel.AddComponent<RacingGameUI>();
    auto& group = panel.AddComponent<engine::ToggleGroup>();
    // Without this the group could refuse to be left with no toggle on, which the first check
    // needs.
    group.SetAllowSwitchOff(true);
    ui.Controller = race;
    ui.ToggleGroup = &group;
    std::vector<engine::Toggle*> toggles;
    // The name of a toggle's object carries the car index, so "x" gives a toggle that is on but
    // names no car.
    for (const char* name : {"0", "1", "2", "x"}) {
        auto& t = panel.CreateChild(name).AddComponent<engine::Toggle>();
        t.SetGroup(&group);
        toggles.push_back(&t);
    }
    scene.engine.Frame(0.0);
    for (auto* t : toggles) {
        t->SetIsOn(false);
    }
    ui.StartGame();
    EXPECT_FALSE(race->CountdownScreen->ActiveSelf());
    EXPECT_TRUE(panel.ActiveSelf());

    toggles[3]->SetIsOn(true);
    ui.StartGame();
    EXPECT_FALSE(race->CountdownScreen->ActiveSelf());
    EXPECT_EQ(scene.log.Count("is not named by a car index"), 1u);

    // The race draws from the player's generator.
    ProcessStateGuard guard;
    PlayerData pdata;
    GlobalRefs::PlayerData = &pdata;
    toggles[2]->SetIsOn(true);
    ui.StartGame();
    // Drawing moves a generator on, so a state other than the default shows that the race used
    // this one.
    EXPECT_NE(pdata.Random.State(), engine::GameRandom::DEFAULT_STATE);
    EXPECT_TRUE(race->CountdownScreen->ActiveSelf());
    EXPECT_EQ(race->PlayerIndex(), 2);
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(RacingGameTest, ARaceWhoseCarsDoNotStartLevelIsRefused) {
    race->Cars[2]->Rect().anchoredPosition.y = -10.0f;
    EXPECT_NE(race->Validate().find("must start level"), std::string::npos);
    // The car goes back level before another is removed, so that the number of cars is the only
    // thing left to refuse.
    race->Cars[2]->Rect().anchoredPosition.y = 0.0f;
    race->Cars.pop_back();
    EXPECT_NE(race->Validate().find("it needs 4"), std::string::npos);
}

}  // namespace
}  // namespace fe
