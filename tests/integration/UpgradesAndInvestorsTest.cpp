#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

const std::string List = "Panels/Upgrades/Card/CashList/Scroll";

std::string Entry(int index) { return List + "/Content/Upgrade_" + std::to_string(index) + "/Background"; }

TEST(Upgrades, TheListScrollsToTheEndAndBackAndSellsAnEntryFromTheMiddle) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    nlohmann::json owned;
    for (int id = 0; id < 10; ++id) {
        owned[std::to_string(id)] = 50;
    }
    game.StartWith({{"StoredBalance", 1e307}, {"OwnedGenerators", owned}});

    game.Click("MainScreen/BottomBar/UpgradesButton");
    game.Send("frames 3");
    ASSERT_TRUE(game.Active("Panels/Upgrades"));
    // Only the entries in view are bound: the first one has its title, one far below has none.
    EXPECT_FALSE(game.Text(Entry(0) + "/Title").empty());
    EXPECT_FALSE(game.Active(Entry(400)));

    for (int i = 0; i < 40 && game.Send("get " + List)["scroll"].get<double>() > 0.0; ++i) {
        game.Send("scroll " + List + " -50");
        game.Send("frames 2");
    }
    EXPECT_EQ(game.Send("get " + List)["scroll"], 0.0);
    EXPECT_TRUE(game.Active(Entry(428)));
    EXPECT_FALSE(game.Text(Entry(428) + "/Title").empty());
    for (int i = 0; i < 40 && game.Send("get " + List)["scroll"].get<double>() < 1.0; ++i) {
        game.Send("scroll " + List + " 50");
        game.Send("frames 2");
    }
    EXPECT_EQ(game.Send("get " + List)["scroll"], 1.0);

    // Down to the middle of the list, then buy what is there.
    for (int i = 0; i < 80 && !game.Active(Entry(214)); ++i) {
        game.Send("scroll " + List + " -5");
        game.Send("frames 2");
    }
    ASSERT_TRUE(game.Active(Entry(214)));
    const std::string title = game.Text(Entry(214) + "/Title");
    EXPECT_FALSE(title.empty());
    game.Click(Entry(214) + "/BuyButton");
    game.Send("frames 3");
    const auto bought = game.StoredPlayerData()["BoughtUpgrades"];
    EXPECT_EQ(bought.size(), 1u) << bought.dump();
    // The entry leaves the list, and only it.
    EXPECT_TRUE(game.Send("get " + Entry(214)).contains("error"));
    EXPECT_EQ(game.Send("tree " + List + "/Content")["children"].size(), 428u);
    EXPECT_TRUE(game.Active(Entry(213)));
}

TEST(Investors, EachClaimModeEndsAsItShould) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    // Lifetime savings of 4e15 make 300 claimable investors.
    game.StartWith({{"LifetimeEarnings", 4e15}, {"StoredBalance", 1e9}, {"OwnedGenerators", {{"0", 10}}}});

    const std::string screen = "Panels/Investors";
    auto open = [&] {
        game.Click("MainScreen/BottomBar/InvestorsButton");
        game.Send("frames 2");
        ASSERT_TRUE(game.Active(screen));
    };

    // For coins, without a reset: ten coins are not enough and nothing is taken.
    open();
    game.Click(screen + "/Card/CoinClaimButton");
    game.Send("frames 2");
    EXPECT_FALSE(game.Active(screen + "/Confirm"));
    EXPECT_EQ(game.StoredPlayerData()["Investors"], 0.0);
    EXPECT_EQ(game.Text("MainScreen/TopBar/Coins/Count"), "10");
    // With coins from the store the claim is made, saved, and the run goes on.
    game.Send("store buy 2");
    game.Send("frames 2");
    game.Send("store approve");
    game.Send("frames 2");
    game.Click(screen + "/Card/CoinClaimButton");
    game.Click(screen + "/Confirm/Card/ConfirmButton");
    game.Send("frames 2");
    EXPECT_EQ(game.StoredPlayerData()["Investors"], 300.0);
    EXPECT_EQ(game.StoredInt("Coins"), 50);
    EXPECT_EQ(game.Send("scene")["active"], "Game");
    EXPECT_EQ(game.StoredPlayerData()["OwnedGenerators"]["0"], 10);

    // After a video: the permanent profit doubles and survives the reload.
    game.Send("pause");
    auto doc = game.StoredPlayerData();
    doc["LifetimeEarnings"] = 1.6e16;  // 600 claimable, 300 of them new
    game.Send("settings set playerData string " + doc.dump());
    game.Send("restart");
    game.WaitForGameScene();
    open();
    game.Click(screen + "/Card/ClaimButtonAd");
    EXPECT_EQ(game.Send("ad finish").value("ok", false), true);
    game.Send("frames 3");
    game.WaitForGameScene();
    doc = game.StoredPlayerData();
    EXPECT_EQ(doc["PermanentProfitMultiplier"], 2.0);
    EXPECT_EQ(doc["Investors"], 600.0);

    // Plain claim: the run resets through the loading scene and the investors stay.
    game.Send("pause");
    doc = game.StoredPlayerData();
    doc["LifetimeEarnings"] = 6.4e16;  // 1200 claimable
    doc["OwnedGenerators"] = {{"0", 10}};
    game.Send("settings set playerData string " + doc.dump());
    game.Send("restart");
    game.WaitForGameScene();
    open();
    game.Click(screen + "/Card/ClaimButton");
    game.Send("frames 3");
    EXPECT_EQ(game.Send("scene")["active"], "Loading");
    game.WaitForGameScene();
    doc = game.StoredPlayerData();
    EXPECT_EQ(doc["Investors"], 1200.0);
    EXPECT_EQ(doc["PermanentProfitMultiplier"], 2.0);
    EXPECT_TRUE(doc["OwnedGenerators"].empty()) << doc["OwnedGenerators"].dump();
    EXPECT_EQ(game.Text("MainScreen/TopBar/BalanceNumber"), "$4.00");
    EXPECT_EQ(game.StoredInt("resets"), 2);
}

}  // namespace
}  // namespace fe::test
