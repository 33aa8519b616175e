#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

const std::string Row = "MainScreen/Businesses/Content/Rickshaws/";
const std::string Balance = "MainScreen/TopBar/BalanceNumber";

// Money labels read "$1,234.50"-free plain text such as "$12.50"; turn one into a number.
double Money(const std::string& label) {
    const auto start = label.find_first_of("0123456789");
    return start == std::string::npos ? -1.0 : std::stod(label.substr(start));
}

// One session as a player plays it: the first rickshaw, manual cycles, a purchase by ten,
// a manager, two hours away, the welcome-back panel and its doubling video.
TEST(ProductionLoop, APlayersFirstSessionThroughTheDriver) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();

    // A new player has $4, exactly the first rickshaw.
    EXPECT_EQ(game.Text(Balance), "$4.00");
    EXPECT_EQ(game.Text("MainScreen/TopBar/Coins/Count"), "10");
    EXPECT_TRUE(game.Active(Row + "Locked"));
    game.Click(Row + "Locked/UnlockButton");
    game.Send("frames 15");
    EXPECT_TRUE(game.Active(Row + "Unlocked"));
    EXPECT_EQ(game.Text(Row + "Unlocked/CountBadge/Count"), "1");
    EXPECT_EQ(game.Text(Balance), "$0.00");
    auto doc = game.StoredPlayerData();
    EXPECT_EQ(doc["OwnedGenerators"]["0"], 1);
    EXPECT_EQ(doc["CurrentXP"], 400);

    // A tap runs one cycle of 0.6 s that pays one dollar.
    game.Click(Row + "Unlocked/Icon");
    game.Send("advance 0.3");
    EXPECT_EQ(game.Text(Balance), "$0.00");
    game.Send("advance 0.5");
    EXPECT_EQ(game.Text(Balance), "$1.00");

    // Tap until ten more rickshaws are affordable, then buy them at once.
    game.Click("MainScreen/TopBar/BuyQuantity");
    game.Send("frames 15");
    EXPECT_EQ(game.Text(Row + "Unlocked/BuyButton/Multiplier"), "10");
    for (int i = 0; i < 200 && !game.Send("get " + Row + "Unlocked/BuyButton").value("interactable", false); ++i) {
        game.Click(Row + "Unlocked/Icon");
        game.Send("advance 0.7");
    }
    const double before = Money(game.Text(Balance));
    game.Click(Row + "Unlocked/BuyButton");
    game.Send("frames 15");
    EXPECT_EQ(game.Text(Row + "Unlocked/CountBadge/Count"), "11");
    EXPECT_LT(Money(game.Text(Balance)), before);
    doc = game.StoredPlayerData();
    EXPECT_EQ(doc["OwnedGenerators"]["0"], 11);
    EXPECT_EQ(doc["CurrentXP"], 400 + 10 * 65);

    // Earn the manager's $1000, then hire it: cycles start by themselves.
    game.Click("MainScreen/TopBar/BuyQuantity");  // on to x100, which is out of reach for now
    for (int i = 0; i < 400 && Money(game.Text(Balance)) < 1000.0; ++i) {
        game.Click(Row + "Unlocked/Icon");
        game.Send("advance 0.7");
    }
    game.Click("MainScreen/BottomBar/ManagersButton");
    EXPECT_TRUE(game.Active("Panels/Managers"));
    game.Send("frames 2");
    game.Click("Panels/Managers/Card/List/Content/Rickshaws/BuyButton");
    EXPECT_EQ(game.StoredPlayerData()["HiredManagers"]["0"], true);
    game.Click("Panels/Managers/Card/Close");
    const double afterHire = Money(game.Text(Balance));
    game.Send("advance 3");
    EXPECT_GT(Money(game.Text(Balance)), afterHire);

    // Two hours away: the managed rickshaws earn, and the panel says so on return.
    game.Send("pause");
    const auto storedPause = game.Send("settings LAST_PAUSE")["value"];
    EXPECT_TRUE(storedPause.is_string());
    game.Send("clock +7200");
    const double beforeAway = Money(game.Text(Balance));
    game.Send("resume");
    game.Send("frames 2");
    EXPECT_TRUE(game.Active("Panels/WelcomeBack"));
    EXPECT_EQ(game.Text("Panels/WelcomeBack/Card/OfflineTime"), "02:00:00");
    const double earned = Money(game.Text("Panels/WelcomeBack/Card/OfflineBalance"));
    EXPECT_GT(earned, 0.0);
    EXPECT_GT(Money(game.Text(Balance)), beforeAway);

    // The doubling video pays the amount once more when watched to the end.
    const double beforeVideo = Money(game.Text(Balance));
    game.Click("Panels/WelcomeBack/Card/DoubleButton");
    EXPECT_EQ(game.Send("ad finish").value("ok", false), true);
    game.Send("frames 2");
    EXPECT_FALSE(game.Active("Panels/WelcomeBack"));
    EXPECT_GT(Money(game.Text(Balance)), beforeVideo);
    EXPECT_EQ(game.Send("settings STATS_COLLECTOR")["type"], "string");
}

TEST(ProductionLoop, StorePurchaseIsGrantedOnceAndSaved) {
    TempDir dir;
    GameProcess process(dir.Path(), "2026-12-23T10:00:00");
    GameDriverSteps game(process);
    game.WaitForGameScene();
    game.Send("frames 5");
    EXPECT_EQ(game.Send("store buy 2").value("ok", false), true);
    game.Send("frames 2");
    EXPECT_TRUE(game.Active("Panels/PurchaseLoading"));
    EXPECT_EQ(game.Send("store approve").value("ok", false), true);
    game.Send("frames 2");
    EXPECT_FALSE(game.Active("Panels/PurchaseLoading"));
    EXPECT_EQ(game.Text("MainScreen/TopBar/Coins/Count"), "70");
    EXPECT_EQ(game.StoredInt("Coins"), 70);

    EXPECT_EQ(game.Send("store buy 0").value("ok", false), true);
    game.Send("frames 2");
    EXPECT_EQ(game.Send("store decline").value("ok", false), true);
    game.Send("frames 2");
    EXPECT_EQ(game.StoredInt("Coins"), 70);
    EXPECT_TRUE(game.Send("store approve").contains("error"));
}

}  // namespace
}  // namespace fe::test
