#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "economy/NumberMinifier.h"
#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

const std::string Row = "MainScreen/Businesses/Content/Rickshaws/";
const std::string Balance = "MainScreen/TopBar/BalanceNumber";

// A money label such as "$12.50", or a number and its name ("$1.20" and "THOUSAND"), as a number.
double Money(const std::string& number, const std::string& word = "") {
    const auto start = number.find_first_of("0123456789");
    if (start == std::string::npos) {
        return -1.0;
    }
    double value = std::stod(number.substr(start));
    auto upper = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        return text;
    };
    for (int k = 1; k <= NumberMinifier::NameCount && !word.empty(); ++k) {
        if (upper(std::string(NumberMinifier::NumberName(k))) == upper(word)) {
            return value * std::pow(10.0, 3 * k);
        }
    }
    return value;
}

double ShownBalance(GameDriverSteps& game) {
    return Money(game.Text(Balance), game.Text("MainScreen/TopBar/BalanceWord"));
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
    const double before = ShownBalance(game);
    game.Click(Row + "Unlocked/BuyButton");
    game.Send("frames 15");
    EXPECT_EQ(game.Text(Row + "Unlocked/CountBadge/Count"), "11");
    EXPECT_LT(ShownBalance(game), before);
    doc = game.StoredPlayerData();
    EXPECT_EQ(doc["OwnedGenerators"]["0"], 11);
    EXPECT_EQ(doc["CurrentXP"], 400 + 10 * 65);

    // Earn the manager's $1000, then hire it: cycles start by themselves.
    game.Click("MainScreen/TopBar/BuyQuantity");  // on to x100, which is out of reach for now
    for (int i = 0; i < 400 && ShownBalance(game) < 1000.0; ++i) {
        game.Click(Row + "Unlocked/Icon");
        game.Send("advance 0.7");
    }
    game.Click("MainScreen/BottomBar/ManagersButton");
    EXPECT_TRUE(game.Active("Panels/Managers"));
    game.Send("frames 2");
    game.Click("Panels/Managers/Card/List/Content/Rickshaws/BuyButton");
    EXPECT_EQ(game.StoredPlayerData()["HiredManagers"]["0"], true);
    game.Click("Panels/Managers/Card/Close");
    game.Send("frames 1");
    const double afterHire = ShownBalance(game);
    game.Send("advance 3");
    EXPECT_GT(ShownBalance(game), afterHire);

    // Two hours away: the managed rickshaws earn, and the panel says so on return.
    game.Send("pause");
    const auto storedPause = game.Send("settings LAST_PAUSE")["value"];
    EXPECT_TRUE(storedPause.is_string());
    game.Send("clock +7200");
    const double beforeAway = ShownBalance(game);
    game.Send("resume");
    game.Send("frames 2");
    EXPECT_TRUE(game.Active("Panels/WelcomeBack"));
    EXPECT_EQ(game.Text("Panels/WelcomeBack/Card/OfflineTime"), "02:00:00");
    const double earned = Money(game.Text("Panels/WelcomeBack/Card/OfflineBalance"),
                                game.Text("Panels/WelcomeBack/Card/OfflineBalanceWord"));
    // Eleven rickshaws with a manager: one dollar each per 0.6 s cycle times the rickshaws'
    // profit multiplier (a reward may have raised it), whole cycles only; the stored pause
    // time keeps whole seconds, so the span is 7200 s plus a fraction.
    doc = game.StoredPlayerData();
    const double profit = doc["ProfitMultipliers"].value("0", 1.0) * doc["GlobalProfitMultiplier"].get<double>() *
                          doc["PermanentProfitMultiplier"].get<double>();
    EXPECT_NEAR(earned, 11.0 * profit * 12000, 11.0 * profit * 2);
    EXPECT_GT(ShownBalance(game), beforeAway);

    // The doubling video pays the amount once more when watched to the end.
    const double beforeVideo = ShownBalance(game);
    game.Click("Panels/WelcomeBack/Card/DoubleButton");
    EXPECT_EQ(game.Send("ad finish").value("ok", false), true);
    game.Send("frames 2");
    EXPECT_FALSE(game.Active("Panels/WelcomeBack"));
    // Both labels round to two decimals of thousands.
    EXPECT_NEAR(ShownBalance(game), beforeVideo + earned, 20.0);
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
