#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

using nlohmann::json;

const std::string Rickshaws = "MainScreen/Businesses/Content/Rickshaws/";

double ExactBalance(GameDriverSteps& game) { return game.Send("get Systems").value("balance", -1.0); }

double TimePlayed(GameDriverSteps& game) {
    const auto stats = json::parse(game.Send("settings STATS_COLLECTOR").value("value", std::string("{}")));
    return stats.contains("Stats") ? stats["Stats"].value("timePlayed", 0.0) : 0.0;
}

// 500 managed taxis finish a cycle every few hundredths of a second: a minimise that counted a
// fraction of a second too much would pay dozens of cycles more than the frames played.
TEST(Earnings, MinimisingAHundredTimesWithTheClockStillPaysOnlyTheFramesPlayed) {
    TempDir dir;
    // A start off the whole second, so every stored stamp loses a fraction.
    GameProcess process(dir.Path(), "2026-12-23T10:00:00.5");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    game.Send("pause");
    game.Send("resume");
    json doc = game.StoredPlayerData();
    doc["OwnedGenerators"] = {{"1", 500}};
    doc["HiredManagers"] = {{"1", true}};
    doc["StoredBalance"] = 0.0;
    ASSERT_EQ(game.Send("settings set playerData string " + doc.dump()).value("ok", false), true);
    game.Send("restart");
    game.WaitForGameScene();

    // The same number of frames once without a minimise and once with a minimise after every sixth.
    const double start = ExactBalance(game);
    game.Send("frames 600");
    const double played = ExactBalance(game) - start;
    ASSERT_GT(played, 0.0);

    const double before = ExactBalance(game);
    for (int minimise = 0; minimise < 100; ++minimise) {
        game.Send("pause");
        game.Send("resume");
        game.Send("frames 6");
    }
    const double withMinimises = ExactBalance(game) - before;
    // Ten seconds hold more than two hundred cycles; the two runs may differ by the cycle under
    // way at either end, while a lost fraction per minimise would add half as much again.
    EXPECT_NEAR(withMinimises, played, 0.01 * played);
    EXPECT_FALSE(game.Active("Panels/WelcomeBack"));

    // Each pause counts the play time since the one before, and nothing while minimised.
    game.Send("pause");
    const double counted = TimePlayed(game);
    game.Send("resume");
    game.Send("frames 60");
    game.Send("pause");
    EXPECT_NEAR(TimePlayed(game) - counted, 1000.0, 1.0);
    game.Send("resume");
}

// Money for the first rickshaw and three taps on its unlock button before any frame runs.
TEST(Earnings, ThreeQuickUnlockTapsWithMoneyForOneBuyOneUnit) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    ASSERT_EQ(ExactBalance(game), 4.0);
    int bought = 0;
    for (int tap = 0; tap < 3; ++tap) {
        bought += game.Send("click " + Rickshaws + "Locked/UnlockButton").value("ok", false) ? 1 : 0;
    }
    EXPECT_EQ(bought, 1);
    // The card turned over in the frame of the purchase.
    EXPECT_TRUE(game.Active(Rickshaws + "Unlocked"));
    game.Send("frames 15");
    EXPECT_EQ(game.Text(Rickshaws + "Unlocked/CountBadge/Count"), "1");
    EXPECT_EQ(ExactBalance(game), 0.0);
    const json doc = game.StoredPlayerData();
    EXPECT_EQ(doc["OwnedGenerators"]["0"], 1);
    EXPECT_EQ(doc["CurrentXP"], 400);
}

}  // namespace
}  // namespace fe::test
