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

// A new player's game under the driver, already in the game scene.
struct NewGame {
    TempDir dir;
    GameProcess process{dir.Path(), "2026-12-23T10:00:00"};
    GameDriverSteps game{process};
    NewGame() { game.WaitForGameScene(); }
};

// Where an object comes in the drawing order; -1 when it is not drawn.
long DrawnAt(const nlohmann::json& order, const std::string& path) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == path) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// Is the popup drawn after everything of the panel it was opened from (its own subtree aside)?
void ExpectOnTop(GameDriverSteps& game, const std::string& popup, const std::string& panel) {
    const auto order = game.Send("draworder")["order"];
    const long at = DrawnAt(order, popup);
    ASSERT_GE(at, 0) << popup << " is not drawn";
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string path = order[i];
        const bool inPanel = path == panel || path.starts_with(panel + "/");
        const bool inPopup = path == popup || path.starts_with(popup + "/");
        if (inPanel && !inPopup) {
            EXPECT_LT(static_cast<long>(i), at) << path << " draws over " << popup;
        }
    }
}

// Every popup opens above the panel it was opened from, takes the finger there, and the back
// key closes it first, then the panel, and only then arms the exit hint.
TEST(Navigation, PopupsOpenAboveTheirPanelAndBackClosesTheTopmostFirst) {
    const struct {
        const char* door;
        const char* action;
        const char* popup;
        const char* panel;
    } cases[] = {
        {"MainScreen/BottomBar/UpgradesButton", "Panels/Upgrades/Card/QuickBuyResearch/ResearchButton",
         "Panels/NotEnoughCoins", "Panels/Upgrades"},
        {"MainScreen/BottomBar/InvestorsButton", "Panels/Investors/Card/CoinClaimButton",
         "Panels/Investors/NothingToClaim", "Panels/Investors"},
        {"MainScreen/BottomBar/BoostButton", "Panels/Boost/Card/WatchButton", "Panels/NoAds", "Panels/Boost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        NewGame newGame;
        auto& game = newGame.game;
        game.Send("ad none");
        game.Click(c.door);
        game.Click(c.action);
        ASSERT_TRUE(game.Active(c.popup));
        ExpectOnTop(game, c.popup, c.panel);
        EXPECT_EQ(game.Send(std::string("press ") + c.popup + "/Card/OkButton")["hit"],
                  std::string(c.popup) + "/Card/OkButton");
        game.Click(c.action);
        ASSERT_TRUE(game.Active(c.popup));

        game.Send("back");
        EXPECT_FALSE(game.Active(c.popup));
        EXPECT_TRUE(game.Active(c.panel));
        EXPECT_FALSE(game.Active("Panels/PressBackToExit"));
        game.Send("back");
        EXPECT_FALSE(game.Active(c.panel));
        EXPECT_FALSE(game.Active("Panels/PressBackToExit"));
        game.Send("back");
        EXPECT_TRUE(game.Active("Panels/PressBackToExit"));
    }
}

// A coin claim with no investor to claim says so and takes nothing; it never asks for coins.
TEST(Navigation, TheCoinClaimWithNothingToClaimSaysSoAndTakesNoCoins) {
    NewGame newGame;
    auto& game = newGame.game;
    game.Send("settings set Coins int 50");
    game.Send("restart");
    game.WaitForGameScene();
    game.Click("MainScreen/BottomBar/InvestorsButton");
    game.Click("Panels/Investors/Card/CoinClaimButton");
    EXPECT_TRUE(game.Active("Panels/Investors/NothingToClaim"));
    EXPECT_FALSE(game.Active("Panels/Investors/Confirm"));
    EXPECT_FALSE(game.Active("Panels/NotEnoughCoins"));
    EXPECT_EQ(game.Text("Panels/Investors/NothingToClaim/Card/Title"), "Nothing to claim yet");
    EXPECT_EQ(game.StoredInt("Coins"), 50);
}

// The store's approval sits above the purchase wait and the coin store; the back key answers
// it as a decline first, then closes the coin store.
TEST(Navigation, BackDeclinesTheStoresApprovalBeforeClosingTheCoinStore) {
    NewGame newGame;
    auto& game = newGame.game;
    const int coins = game.StoredInt("Coins");
    game.Click("MainScreen/TopBar/Coins");
    std::string pack;
    const auto card = game.Send("tree Panels/CoinStore/Card");
    for (const auto& child : card["children"]) {
        if (child["name"].get<std::string>().starts_with("Pack")) {
            pack = "Panels/CoinStore/Card/" + child["name"].get<std::string>();
            break;
        }
    }
    ASSERT_FALSE(pack.empty());
    game.Click(pack + "/BuyButton");
    game.Send("frames 1");
    ASSERT_TRUE(game.Active("SandboxStorePanel"));
    ASSERT_TRUE(game.Active("Panels/PurchaseLoading"));
    ExpectOnTop(game, "SandboxStorePanel", "Panels");

    game.Send("back");
    game.Send("frames 2");
    EXPECT_TRUE(game.Send("get SandboxStorePanel").contains("error"));
    EXPECT_FALSE(game.Active("Panels/PurchaseLoading"));
    EXPECT_TRUE(game.Active("Panels/CoinStore"));
    EXPECT_TRUE(game.Send("store decline").contains("error")) << "the purchase is still waiting";
    game.Send("back");
    EXPECT_FALSE(game.Active("Panels/CoinStore"));
    EXPECT_FALSE(game.Active("Panels/PressBackToExit"));
    EXPECT_EQ(game.StoredInt("Coins"), coins);
}

// The achievements screen opens from the menu with a row per achievement and the points of the
// run against every achievement's and every milestone rung's points; a completed row reads full.
TEST(Navigation, TheAchievementsScreenOpensFromTheMenuAndFollowsTheRun) {
    NewGame newGame;
    auto& game = newGame.game;
    game.Click("MainScreen/BottomBar/MenuButton");
    game.Click("Panels/MainMenu/Card/AchievementsButton");
    game.Send("frames 1");
    ASSERT_TRUE(game.Active("Panels/Achievements"));
    EXPECT_FALSE(game.Active("Panels/MainMenu"));
    const std::string rows = "Panels/Achievements/Card/List/Content";
    EXPECT_EQ(game.Send("tree " + rows)["children"].size(), 60u);
    // 60 achievements worth 1550 points, and 63 milestone rungs of 5 points each.
    EXPECT_EQ(game.Text("Panels/Achievements/Card/Progress/Bar/Text"), "0 / 1865 points");
    const std::string first = rows + "/Achievement_0/Background";
    EXPECT_EQ(game.Text(first + "/Name"), "First Pedal");
    EXPECT_EQ(game.Text(first + "/Requirement"), "0/1");
    EXPECT_FALSE(game.Active(rows + "/Achievement_0/CompletionBorder"));

    // Now and then the tip comes up as the screen opens; the back key closes it before the screen.
    if (game.Send("get Panels/Achievements/Card/Tip").value("visible", false)) {
        game.Send("back");
        EXPECT_FALSE(game.Active("Panels/Achievements/Card/Tip/Bubble"));
        EXPECT_TRUE(game.Active("Panels/Achievements"));
    }
    game.Click("Panels/Achievements/Card/Progress/TipButton");
    EXPECT_TRUE(game.Active("Panels/Achievements/Card/Tip/Bubble"));
    game.Send("back");
    EXPECT_FALSE(game.Active("Panels/Achievements/Card/Tip/Bubble"));
    EXPECT_TRUE(game.Active("Panels/Achievements"));
    game.Send("back");
    EXPECT_FALSE(game.Active("Panels/Achievements"));
    game.Click("MainScreen/Businesses/Content/Rickshaws/Locked/UnlockButton");
    game.Send("frames 3");
    game.Click("MainScreen/BottomBar/MenuButton");
    game.Click("Panels/MainMenu/Card/AchievementsButton");
    game.Send("frames 1");
    EXPECT_EQ(game.Text(first + "/Requirement"), "1/1");
    EXPECT_TRUE(game.Active(rows + "/Achievement_0/CompletionBorder"));
    EXPECT_EQ(game.Text("Panels/Achievements/Card/Progress/Bar/Text"), "5 / 1865 points");
    EXPECT_GT(game.Send("get Panels/Achievements/Card/Progress/Bar/Fill")["fill"].get<double>(), 0.0);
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
