#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

using nlohmann::json;

const std::string Days = "Panels/DailyBonus/Card/Days/";
const std::string DailyBox = "Panels/DailyLootbox/Card/";
const std::string RewardsBox = "Panels/RewardsLootbox/Card/";

// A player who comes back day after day, through the driver as a person would play.
class RewardsTest : public ::testing::Test {
protected:
    RewardsTest() : process(dir.Path(), "2026-12-23T10:00:00"), game(process) { game.WaitForGameScene(); }

    // Closes the game, moves the device clock and starts the game again.
    void ComeBackAfter(double seconds) {
        game.Send("quit");
        game.Send("clock +" + std::to_string(seconds));
        game.Send("restart");
        game.WaitForGameScene();
    }

    // The status line of a day, on the daily screen opened from the main screen's button.
    std::string Status(int day) {
        if (!game.Active("Panels/DailyBonus")) {
            game.Click("MainScreen/DailyBonus/Button");
            game.Send("frames 1");
        }
        return game.Text(Days + "Day" + std::to_string(day) + "/StatusText");
    }

    // Taps today's day, checks that nothing is gathered before the box opens, opens it and
    // waits for the reveal; returns the stored record after the box was paid.
    json ClaimToday(int day, int items) {
        EXPECT_EQ(Status(day), "Claim today");
        const int streak = game.Send("state")["consecutiveDaysEntered"];
        game.Click(Days + "Day" + std::to_string(day));
        EXPECT_TRUE(game.Active("Panels/DailyLootbox"));
        // A pause with the box still closed saves the record: the day must still be there.
        game.Send("pause");
        game.Send("resume");
        EXPECT_EQ(game.Send("state")["dailyBonusGathered"], false) << "not gathered before the box opens";
        EXPECT_EQ(game.StoredPlayerData()["DailyBonusGathered"], false);
        EXPECT_EQ(game.StoredPlayerData()["ConsecutiveDaysEntered"], streak);
        game.Click(DailyBox + "OpenLootboxButton");
        const json stored = game.StoredPlayerData();
        EXPECT_EQ(stored["DailyBonusGathered"], true);
        game.Send("advance " + std::to_string(0.2 * items + 0.1));
        for (int slot = 0; slot < items; ++slot) {
            const int view = items == 1 ? 1 : items == 2 ? slot * 2 : slot;
            EXPECT_TRUE(game.Active(DailyBox + "Slots/Slot" + std::to_string(view))) << "day " << day;
        }
        EXPECT_TRUE(game.Active(DailyBox + "ContinueButton"));
        game.Click(DailyBox + "ContinueButton");
        EXPECT_FALSE(game.Active("Panels/DailyLootbox"));
        game.Send("frames 1");
        EXPECT_EQ(Status(day), "Claimed");
        game.Click("Panels/DailyBonus/Card/Close");
        return stored;
    }

    TempDir dir;
    GameProcess process;
    GameDriverSteps game;
};

TEST_F(RewardsTest, SevenDaysOfClaimsWithASkippedDayInBetween) {
    // A new player meets the daily bonus after a while, not at once.
    EXPECT_FALSE(game.Active("MainScreen/DailyBonus/Button"));
    game.Send("advance 201");
    ASSERT_TRUE(game.Active("MainScreen/DailyBonus/Button"));
    EXPECT_EQ(ClaimToday(1, 1)["ConsecutiveDaysEntered"], 1);
    EXPECT_FALSE(game.Active("MainScreen/DailyBonus/Button")) << "today's bonus is gathered";

    // Back the same day: the row is as it was left and nothing more to claim.
    ComeBackAfter(3600);
    game.Send("frames 1");
    EXPECT_FALSE(game.Active("MainScreen/DailyBonus/Button"));
    const json sameDay = game.Send("state");
    EXPECT_EQ(sameDay["dailyBonusGathered"], true);
    EXPECT_EQ(sameDay["consecutiveDaysEntered"], 1);

    ComeBackAfter(86'400);
    EXPECT_EQ(ClaimToday(2, 2)["ConsecutiveDaysEntered"], 2);

    // A whole calendar day skipped: the row starts over at day one.
    ComeBackAfter(2 * 86'400);
    EXPECT_EQ(game.Send("state")["consecutiveDaysEntered"], 0);
    EXPECT_EQ(Status(2), "Future");
    game.Click("Panels/DailyBonus/Card/Close");
    const int sizes[] = {1, 2, 2, 3, 3, 4, 5};
    for (int day = 1; day <= 7; ++day) {
        if (day > 1) {
            ComeBackAfter(86'400);
        }
        EXPECT_EQ(ClaimToday(day, sizes[day - 1])["ConsecutiveDaysEntered"], day % 7) << "day " << day;
    }
    // After the seventh day the row begins again the next day.
    ComeBackAfter(86'400);
    EXPECT_EQ(Status(1), "Claim today");
    EXPECT_EQ(Status(7), "Future");
}

TEST_F(RewardsTest, ALevelUpBoxOpensFromTheRewardsButton) {
    game.Send("pause");
    game.Send("resume");
    json doc = game.StoredPlayerData();
    doc["CurrentXP"] = doc["XPLevelLimit"].get<int>() - 1;
    ASSERT_EQ(game.Send("settings set playerData string " + doc.dump()).value("ok", false), true);
    game.Send("restart");
    game.WaitForGameScene();
    EXPECT_EQ(game.Text("MainScreen/RewardsButton/RewardCount"), "0x");
    game.Click("MainScreen/RewardsButton");
    EXPECT_FALSE(game.Active("Panels/RewardsLootbox")) << "no box to open yet";

    game.Click("MainScreen/Businesses/Content/Rickshaws/Locked/UnlockButton");
    game.Send("frames 2");
    ASSERT_EQ(game.Send("state")["availableRewards"], 1);
    EXPECT_EQ(game.Text("MainScreen/RewardsButton/RewardCount"), "1x");
    EXPECT_TRUE(game.Active("MainScreen/BottomBar/MenuButton/Alert"));

    // The menu's marker leads to the same panel.
    game.Click("MainScreen/BottomBar/MenuButton");
    game.Click("Panels/MainMenu/Card/RewardsButton");
    ASSERT_TRUE(game.Active("Panels/RewardsLootbox"));
    EXPECT_EQ(game.Send("get " + RewardsBox + "OpenLootboxButton")["picture"], "lvlUp");
    game.Send("random seed 00000000000000aa");
    game.Send("audio");  // what was heard so far
    game.Click(RewardsBox + "OpenLootboxButton");
    const json stored = game.StoredPlayerData();
    EXPECT_EQ(stored["AvailableRewards"], 0) << "the box is used up in the save that pays it";
    EXPECT_EQ(stored["RandomState"], game.Send("random")["state"]);
    game.Send("advance 1");
    // Each item sounds as it is revealed.
    int reveals = 0;
    const json heard = game.Send("audio");
    for (const auto& clip : heard["played"]) {
        reveals += clip["clip"] == "lootbox" ? 1 : 0;
    }
    EXPECT_EQ(reveals, 3);
    const std::set<std::string> rarityColours{"#FFFFFFFF", "#87CEEBFF", "#EE82EEFF", "#FFBD63FF"};
    for (int slot = 0; slot < 3; ++slot) {
        const std::string path = RewardsBox + "Slots/Slot" + std::to_string(slot);
        EXPECT_NE(game.Send("get " + path + "/Icon")["picture"], "");
        EXPECT_TRUE(rarityColours.contains(game.Send("get " + path + "/LightRay")["color"].get<std::string>()));
        EXPECT_NE(game.Text(path + "/DescText"), "");
    }
    game.Click(RewardsBox + "OddsButton");
    EXPECT_TRUE(game.Active("Panels/LootboxOdds"));
    EXPECT_EQ(game.Text("Panels/LootboxOdds/Card/Lines/Line0"), "Legendary 1%");
    game.Send("back");
    EXPECT_FALSE(game.Active("Panels/LootboxOdds"));
    game.Click(RewardsBox + "ContinueButton");
    EXPECT_EQ(game.Text("MainScreen/RewardsButton/RewardCount"), "0x");
    EXPECT_FALSE(game.Active("MainScreen/BottomBar/MenuButton/Alert"));
}

// Killed right after the tap that opened a box, the game comes back with the box used up and
// its rewards kept: both went into one save.
TEST(RewardsKill, ABoxOpenedThenKilledIsNeitherLostNorOpenedAgain) {
    TempDir dir;
    int coinsAfterOpening = 0;
    {
        GameProcess process(dir.Path(), "2026-12-23T10:00:00");
        GameDriverSteps game(process);
        game.WaitForGameScene();
        game.Send("pause");
        game.Send("resume");
        json doc = game.StoredPlayerData();
        doc["AvailableRewards"] = 1;
        ASSERT_EQ(game.Send("settings set playerData string " + doc.dump()).value("ok", false), true);
        game.Send("restart");
        game.WaitForGameScene();
        game.Click("MainScreen/RewardsButton");
        game.Click(RewardsBox + "OpenLootboxButton");
        const json state = game.Send("state");
        EXPECT_EQ(state["availableRewards"], 0);
        coinsAfterOpening = state["coins"];
        process.Kill();
    }
    GameProcess process(dir.Path(), "2026-12-23T10:01:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    const json state = game.Send("state");
    EXPECT_EQ(state["availableRewards"], 0);
    EXPECT_EQ(state["coins"], coinsAfterOpening);
    game.Click("MainScreen/RewardsButton");
    EXPECT_FALSE(game.Active("Panels/RewardsLootbox"));
}

}  // namespace
}  // namespace fe::test
