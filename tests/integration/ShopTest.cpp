#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

using nlohmann::json;

constexpr const char* Start = "2026-12-23T10:00:00";
const std::string Shop = "Panels/Shop/Card/List/Content/";

double ExactBalance(GameDriverSteps& game) { return game.Send("get Systems").value("balance", -1.0); }

// A player who opens the shop from the menu and buys; after a kill -9 the game comes back with
// the booster, the coins taken and the item gone for good.
TEST(ShopPlay, BoostersBoughtThroughTheMenuSurviveAKill) {
    TempDir dir;
    auto process = std::make_unique<GameProcess>(dir.Path(), Start);
    auto game = std::make_unique<GameDriverSteps>(*process);
    game->WaitForGameScene();
    ASSERT_EQ(game->Send("settings set Coins int 100").value("ok", false), true);
    game->Click("MainScreen/BottomBar/MenuButton");
    game->Send("frames 2");
    game->Click("Panels/MainMenu/Card/ShopButton");
    game->Send("frames 2");
    EXPECT_TRUE(game->Active("Panels/Shop"));
    EXPECT_FALSE(game->Active("Panels/MainMenu"));
    EXPECT_EQ(game->Text(Shop + "Item2/Name"), "Speed x2");
    EXPECT_EQ(game->Text(Shop + "Item2/BuyButton/Price"), "60");

    // The speed booster for good, then a run-only profit booster.
    game->Click(Shop + "Item2/BuyButton");
    game->Send("frames 2");
    game->Click(Shop + "Item7/BuyButton");
    game->Send("frames 2");
    auto state = game->Send("state");
    EXPECT_EQ(state["coins"], 20);
    EXPECT_EQ(state["boosters"]["permanentSpeed"], 2.0);
    EXPECT_EQ(state["boosters"]["runProfit"], 3.0);
    EXPECT_EQ(state["boosters"]["bought"], json::array({2}));
    EXPECT_TRUE(game->Send("get " + Shop + "Item2").contains("error"));
    const auto doc = game->StoredPlayerData();
    EXPECT_EQ(doc["PermanentSpeedMultiplier"], 2.0);
    EXPECT_EQ(doc["GlobalProfitMultiplier"], 3.0);
    EXPECT_EQ(game->StoredInt("purchased_shop_item_2"), 1);
    EXPECT_EQ(game->StoredInt("Coins"), 20);

    // 20 coins buy no 60-coin booster: the button says so.
    EXPECT_EQ(game->Send("get " + Shop + "Item3/BuyButton").value("interactable", true), false);

    process->Kill();
    process = std::make_unique<GameProcess>(dir.Path(), Start);
    game = std::make_unique<GameDriverSteps>(*process);
    game->WaitForGameScene();
    state = game->Send("state");
    EXPECT_EQ(state["coins"], 20);
    EXPECT_EQ(state["boosters"]["permanentSpeed"], 2.0);
    EXPECT_EQ(state["boosters"]["runProfit"], 3.0);
    EXPECT_EQ(state["boosters"]["bought"], json::array({2}));
    EXPECT_TRUE(game->Send("get " + Shop + "Item2").contains("error"));
    EXPECT_FALSE(game->Send("get " + Shop + "Item3").contains("error"));
}

// Two players with the same managed taxis go away for two hours; the one who enhanced them
// (and was killed right after) comes back to ten times the payout.
TEST(ShopPlay, AnEnhancedManagedBusinessPaysTenTimesForTwoHoursAway) {
    double payout[2] = {0, 0};
    for (int enhanced = 0; enhanced < 2; ++enhanced) {
        SCOPED_TRACE(enhanced);
        TempDir dir;
        auto process = std::make_unique<GameProcess>(dir.Path(), Start);
        auto game = std::make_unique<GameDriverSteps>(*process);
        game->WaitForGameScene();
        game->Send("pause");
        game->Send("resume");
        json doc = game->StoredPlayerData();
        doc["OwnedGenerators"] = {{"1", 10}};
        doc["HiredManagers"] = {{"1", true}};
        ASSERT_EQ(game->Send("settings set playerData string " + doc.dump()).value("ok", false), true);
        ASSERT_EQ(game->Send("settings set Coins int 60").value("ok", false), true);
        game->Send("restart");
        game->WaitForGameScene();
        if (enhanced == 1) {
            game->Click("MainScreen/Businesses/Content/Taxis/Unlocked/EnhanceButton");
            EXPECT_TRUE(game->Active("Panels/Enhance"));
            EXPECT_EQ(game->Text("Panels/Enhance/Card/UpgradeName"), "Taxis");
            game->Click("Panels/Enhance/Card/BuyButton");
            EXPECT_FALSE(game->Active("Panels/Enhance"));
            EXPECT_EQ(game->Send("state")["enhanced"], json::array({1}));
            EXPECT_EQ(game->StoredPlayerData()["EnhancedGenerators"], json::array({1}));
            EXPECT_EQ(game->StoredInt("Coins"), 0);
            process->Kill();
            process = std::make_unique<GameProcess>(dir.Path(), Start);
            game = std::make_unique<GameDriverSteps>(*process);
            game->WaitForGameScene();
            EXPECT_EQ(game->Send("state")["enhanced"], json::array({1}));
            EXPECT_FALSE(game->Active("MainScreen/Businesses/Content/Taxis/Unlocked/EnhanceButton"));
        }
        game->Send("pause");
        game->Send("clock +7200");
        const double before = ExactBalance(*game);
        game->Send("resume");
        game->Send("frames 2");
        EXPECT_TRUE(game->Active("Panels/WelcomeBack"));
        payout[enhanced] = ExactBalance(*game) - before;
    }
    ASSERT_GT(payout[0], 0.0);
    // Two frames of play after the return add a little to each.
    EXPECT_NEAR(payout[1] / payout[0], 10.0, 0.05);
}

}  // namespace
}  // namespace fe::test
