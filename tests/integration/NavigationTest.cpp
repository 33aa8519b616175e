#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

// Opening a screen parks the main screen out of drawing; closing it puts it back in its place.
TEST(Navigation, ScreensParkTheMainScreenAndRestoreItsDrawingOrder) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    const int mainIndex = game.Send("get MainScreen")["siblingIndex"];

    const struct {
        const char* open;
        const char* panel;
        const char* close;
    } screens[] = {
        {"MainScreen/BottomBar/ManagersButton", "Panels/Managers", "Panels/Managers/Card/Close"},
        {"MainScreen/TopBar/Coins", "Panels/CoinStore", "Panels/CoinStore/Card/Close"},
    };
    for (const auto& s : screens) {
        game.Click(s.open);
        EXPECT_TRUE(game.Active(s.panel)) << s.panel;
        if (std::string(s.panel) == "Panels/Managers") {
            // Parked: still there, under the never-drawn holder, but not at the root.
            EXPECT_TRUE(game.Send("get MainScreen").contains("error"));
            EXPECT_TRUE(game.Active("Dummy/MainScreen"));
        }
        game.Click(s.close);
        EXPECT_FALSE(game.Active(s.panel)) << s.panel;
        EXPECT_EQ(game.Send("get MainScreen")["siblingIndex"], mainIndex) << s.panel;
    }

    // Modal panels dim the main screen without parking it.
    game.Click("MainScreen/BottomBar/BoostButton");
    EXPECT_TRUE(game.Active("Panels/Boost"));
    EXPECT_EQ(game.Send("get MainScreen")["siblingIndex"], mainIndex);
    game.Click("Panels/Boost/Card/Close");
    EXPECT_FALSE(game.Active("Panels/Boost"));

    game.Click("MainScreen/BottomBar/MenuButton");
    EXPECT_TRUE(game.Active("Panels/MainMenu"));
    game.Click("Panels/MainMenu/Card/Close");
    EXPECT_FALSE(game.Active("Panels/MainMenu"));
}

TEST(Navigation, BackClosesTheTopPanelThenAsksTwiceBeforeQuitting) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    game.Click("MainScreen/BottomBar/ManagersButton");
    game.Send("back");
    EXPECT_FALSE(game.Active("Panels/Managers"));
    EXPECT_TRUE(game.Active("MainScreen"));

    game.Send("back");
    EXPECT_TRUE(game.Active("Panels/PressBackToExit"));
    // The hint goes after four seconds, and with it the chance to quit by a second press.
    game.Send("advance 4.5");
    EXPECT_FALSE(game.Active("Panels/PressBackToExit"));
    game.Send("back");
    const auto answer = game.Send("back");
    EXPECT_EQ(answer.value("quit", false), true) << answer.dump();
    EXPECT_TRUE(game.Send("frames 1").contains("error"));
}

TEST(Navigation, TheEndOfTheGameRestartsWithItsGift) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    game.Send("pause");
    auto doc = game.StoredPlayerData();
    doc["StoredBalance"] = "Infinity";
    doc["Investors"] = 12.0;
    doc["GlobalProfitMultiplier"] = 3.0;
    doc["PermanentSpeedMultiplier"] = 2.0;
    doc["LifetimeEarnings"] = 5e300;
    game.Send("settings set playerData string " + doc.dump());
    game.Send("restart");
    game.WaitForGameScene();
    EXPECT_TRUE(game.Active("Panels/Endgame"));
    const int coinsBefore = game.StoredInt("Coins") < 0 ? 10 : game.StoredInt("Coins");

    game.Click("Panels/Endgame/Card/RestartButton");
    game.Send("frames 2");
    EXPECT_EQ(game.Send("scene")["active"], "Loading");
    game.WaitForGameScene();
    EXPECT_FALSE(game.Active("Panels/Endgame"));
    EXPECT_EQ(game.Text("MainScreen/TopBar/BalanceNumber"), "$4.00");
    doc = game.StoredPlayerData();
    EXPECT_EQ(doc["Investors"], 0.0);
    EXPECT_EQ(doc["GlobalProfitMultiplier"], 1.0);
    EXPECT_EQ(doc["PermanentSpeedMultiplier"], 1.0);
    EXPECT_EQ(doc["LifetimeEarnings"], 0.0);
    EXPECT_EQ(doc["GameFinished"], 1);
    EXPECT_EQ(game.StoredInt("Coins"), coinsBefore + 1000);
}

TEST(Navigation, TheRatingPromptShowsOnTheSeventhStartAndPaysOnce) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    game.Send("pause");
    auto doc = game.StoredPlayerData();
    doc["SessionCount"] = 6;
    game.Send("settings set playerData string " + doc.dump());
    game.Send("restart");
    game.WaitForGameScene();
    ASSERT_TRUE(game.Active("Panels/RateApp"));
    game.Click("Panels/RateApp/Card/RateButton");
    EXPECT_FALSE(game.Active("Panels/RateApp"));
    EXPECT_EQ(game.StoredInt("Coins"), 20);
    EXPECT_EQ(game.StoredPlayerData()["UserRated"], true);

    game.Send("restart");
    game.WaitForGameScene();
    EXPECT_FALSE(game.Active("Panels/RateApp"));
}

}  // namespace
}  // namespace fe::test
