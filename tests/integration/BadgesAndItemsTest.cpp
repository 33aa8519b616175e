/*
 * Plays the real game in its own process through text commands and checks what the player sees
 * against what is stored. Two of the tests kill the process and start another on the same folder,
 * so only what had been saved by then can pass. The temporary folder is declared first in each
 * test and so outlives the processes that use it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

// Every process here starts at this time, the restarted ones too, so no result hangs on the
// machine's date.
const std::string Clock = "2026-12-24T10:00:00";
const std::string Items = "Panels/Upgrades/Card/ItemList/Scroll/Content";

// Names of the list's children in the order the tree command gives them, which the tests take as
// the order on screen.
std::vector<std::string> ItemOrder(GameDriverSteps& game) {
    std::vector<std::string> names;
    const auto tree = game.Send("tree " + Items);
    for (const auto& child : tree["children"]) {
        names.push_back(child["name"]);
    }
    return names;
}

// The keys are the ids as text, "0" to "9", the form OwnedGenerators has in the stored record.
nlohmann::json EveryBusiness(int units) {
    nlohmann::json owned;
    for (int id = 0; id < 10; ++id) {
        owned[std::to_string(id)] = units;
    }
    return owned;
}

TEST(BadgesAndItems, BoughtItemsKeepLevelsPricesAndOrderThroughAKill) {
    TempDir dir;
    auto process = std::make_unique<GameProcess>(dir.Path(), Clock);
    auto game = std::make_unique<GameDriverSteps>(*process);
    // The start has enough money and investors for both purchases below.
    game->StartWith({{"StoredBalance", 1e18}, {"Investors", 5000}, {"OwnedGenerators", {{"0", 30}}}});

    game->Click("MainScreen/BottomBar/UpgradesButton");
    game->Click("Panels/Upgrades/Card/ItemTab");
    game->Send("frames 2");
    // The steps below need the open list, so the test stops here if it is not showing.
    ASSERT_TRUE(game->Active(Items));
    EXPECT_EQ(ItemOrder(*game).front(), "Profit_0");
    const std::string firstPrice = game->Text(Items + "/Profit_0/Background/BuyButton/Price");
    game->Click(Items + "/Profit_0/Background/BuyButton");
    game->Click(Items + "/Profit_All/Background/BuyButton");
    game->Send("frames 30");

    // Bought items move to the end in the order they were bought: Profit_0 first, then Profit_All
    // behind it. The whole order is kept to compare with the one after the restart.
    auto order = ItemOrder(*game);
    EXPECT_EQ(order[order.size() - 2], "Profit_0");
    EXPECT_EQ(order.back(), "Profit_All");
    const std::string nextPrice = game->Text(Items + "/Profit_0/Background/BuyButton/Price");
    EXPECT_NE(nextPrice, firstPrice);
    EXPECT_EQ(game->Text(Items + "/Profit_0/Background/Name"), "Rickshaws fare boost II");
    auto doc = game->StoredPlayerData();
    // Levels are stored by business id, with -1 for the item that covers all businesses.
    EXPECT_EQ(doc["ProfitUpgradeLevel"], (nlohmann::json{{"-1", 1}, {"0", 1}}));
    // The two purchases took 1000 of the 5000 investors.
    EXPECT_EQ(doc["Investors"], 4000.0);
    EXPECT_EQ(doc["GlobalProfitMultiplier"], 2.0);
    EXPECT_EQ(game->Send("state")["itemLevels"]["profit"]["0"], 1);
    // Profit_All is last in the list, and its place is stored under a key of its own.
    EXPECT_EQ(game->StoredInt("upgradeView_siblingIndex_-1_Profit_All_Investors"), 21);

    // Killed without a pause: what a new process finds is all of it.
    process->Kill();
    // The new process starts before the old object is destroyed. Without the Kill above, two games
    // would meet on one folder and the second would refuse to play.
    process = std::make_unique<GameProcess>(dir.Path(), Clock);
    // The old steps were made from the process that is gone, so they are replaced before the next
    // command.
    game = std::make_unique<GameDriverSteps>(*process);
    game->WaitForGameScene();
    game->Click("MainScreen/BottomBar/UpgradesButton");
    game->Click("Panels/Upgrades/Card/ItemTab");
    game->Send("frames 2");
    EXPECT_EQ(ItemOrder(*game), order);
    EXPECT_EQ(game->Text(Items + "/Profit_0/Background/BuyButton/Price"), nextPrice);
    // The screen could be right by chance, so the stored levels are checked as well.
    EXPECT_EQ(game->StoredPlayerData()["ProfitUpgradeLevel"], (nlohmann::json{{"-1", 1}, {"0", 1}}));
}

TEST(BadgesAndItems, ABoosterBadgeIsAnnouncedOnceAndEarnedAgainSilentlyAfterAReset) {
    TempDir dir;
    GameProcess process(dir.Path(), Clock);
    GameDriverSteps game(process);
    // Lifetime savings of 4e15 make 300 claimable investors for the reset below.
    game.StartWith({{"LifetimeEarnings", 4e15}, {"StoredBalance", 1e9}, {"OwnedGenerators", {{"0", 10}}}});

    // The one-time booster's flag as the shop stores it.
    game.Send("settings set purchased_shop_item_2 int 1");
    // Gives the game a few frames to notice the flag and award the badge.
    game.Send("frames 3");
    EXPECT_TRUE(game.Active("Panels/BadgeNotification/Card"));
    EXPECT_EQ(game.Text("Panels/BadgeNotification/Card/Name"), "Speed x2");
    EXPECT_EQ(game.Text("Panels/BadgeNotification/Card/RewardLabel/RewardText"), "x2 Speed");
    auto doc = game.StoredPlayerData();
    EXPECT_EQ(doc["EarnedBadges"], nlohmann::json::array({9}));
    // The reward is part of the stored record, not just a text on the card.
    EXPECT_EQ(doc["GlobalSpeedMultiplier"], 2.0);
    // A tap at once is ignored; one after two seconds closes the card.
    game.Click("Panels/BadgeNotification/Card");
    EXPECT_TRUE(game.Active("Panels/BadgeNotification/Card"));
    // These frames carry the card past its two-second wait.
    game.Send("frames 120");
    game.Click("Panels/BadgeNotification/Card");
    EXPECT_FALSE(game.Active("Panels/BadgeNotification/Card"));

    game.Click("MainScreen/BottomBar/InvestorsButton");
    game.Send("frames 2");
    game.Click("Panels/Investors/Card/ClaimButton");
    game.Send("frames 3");
    // Claiming the investors loads the game scene again, so the checks wait for it.
    game.WaitForGameScene();
    doc = game.StoredPlayerData();
    EXPECT_EQ(doc["EarnedBadges"], nlohmann::json::array({9}));
    // A second reward on top of the first would make this 2 * 2 = 4.
    EXPECT_EQ(doc["GlobalSpeedMultiplier"], 2.0) << "the reward once, not on top of the last run's";
    // The badge is back in the list, but its card must not show a second time.
    EXPECT_FALSE(game.Active("Panels/BadgeNotification/Card"));
    EXPECT_EQ(game.Send("state")["badges"]["earned"], nlohmann::json::array({9}));
}

TEST(BadgesAndItems, TycoonLevelTwoStaysEarnedAndLevelThreeStillToEarnAfterAKill) {
    TempDir dir;
    auto process = std::make_unique<GameProcess>(dir.Path(), Clock);
    auto steps = std::make_unique<GameDriverSteps>(*process);
    // All ten businesses start with 250 units, which earns several badges at once.
    steps->StartWith({{"OwnedGenerators", EveryBusiness(250)}, {"StoredBalance", 1e9}});
    steps->Send("frames 3");
    auto earned = steps->Send("state")["badges"]["earned"];
    EXPECT_EQ(earned, nlohmann::json::array({0, 1, 2, 13, 14}));
    // Kept as found and not as a fixed number: the point is that the restart neither loses a
    // reward nor gives it twice.
    const double speed = steps->StoredPlayerData()["GlobalSpeedMultiplier"];

    // Killed right after: the badges and their rewards were saved together as they were earned.
    process->Kill();
    process = std::make_unique<GameProcess>(dir.Path(), Clock);
    steps = std::make_unique<GameDriverSteps>(*process);
    // Bound after the restart on purpose; a reference taken from the first steps would point to a
    // destroyed object.
    auto& game = *steps;
    game.WaitForGameScene();
    EXPECT_EQ(game.Send("state")["badges"]["earned"], earned);
    EXPECT_EQ(game.StoredPlayerData()["GlobalSpeedMultiplier"], speed);
    game.Click("MainScreen/BottomBar/MenuButton");
    game.Click("Panels/MainMenu/Card/BadgesButton");
    game.Send("frames 2");
    EXPECT_TRUE(game.Active("Panels/Badges"));
    // The tile names the highest level earned, so a lost level or one too many would change this
    // text.
    EXPECT_EQ(game.Text("Panels/Badges/Card/Grid/Badge_Tycoon/Name"), "Tycoon Level 2");
    game.Click("Panels/Badges/Card/Grid/Badge_Tycoon");
    EXPECT_EQ(game.Text("Panels/Badges/Details/Card/Name"), "Tycoon Level 2");
}

}  // namespace
}  // namespace fe::test
