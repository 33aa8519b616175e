/*
 * Plays the social buttons and the promo code panel in a real game process and checks what the
 * player sees against the live state, the stored save and the log. Each test builds its own
 * OfflineGame, so it starts from a fresh directory with a new player's save. Steps go in as clicks
 * on widget paths or text commands, and the replies come back as JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

using nlohmann::json;

// Member order matters: the process needs the directory's path and the steps need the process, and
// destruction runs the other way round, so the directory outlives the game using it.
struct OfflineGame {
    TempDir dir;
    GameProcess process{dir.Path(), "2026-12-23T10:00:00"};
    GameDriverSteps game{process};

    OfflineGame() { game.WaitForGameScene(); }
    // A reply without the field gives -1, which no expected balance here matches.
    int Coins() { return game.Send("state").value("coins", -1); }
    // Starts from the main screen and goes through the main menu; entry is the name of the button
    // on the menu card.
    void Open(const std::string& entry) {
        game.Click("MainScreen/BottomBar/MenuButton");
        game.Click("Panels/MainMenu/Card/" + entry);
        game.Send("frames 2");
    }
    // Compares whole lines, so the expected text must include the prefix and everything after it.
    bool LogHas(const json& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// Each network's first tap pays 10 coins with the flag in the same write; every later tap,
// also after a restart, only opens the page.
TEST(OnlineScreens, EachSocialButtonPaysTenCoinsOnceForTheLifeOfTheSave) {
    OfflineGame g;
    auto& game = g.game;
    const struct {
        const char* rewardButton;
        const char* plainButton;
        const char* flag;
        const char* page;
    } networks[] = {
        {"Page10Coins", "PageNormal", "FreeCoinsFB", "https://townboard.fare-empire.example/fare-empire"},
        {"Feed10Coins", "FeedNormal", "FreeCoinsTW", "https://chatter.fare-empire.example/fare_empire"},
    };
    g.Open("SocialButton");
    for (const auto& n : networks) {
        const std::string card = "Panels/Social/Card/";
        EXPECT_TRUE(game.Active(card + n.rewardButton)) << n.rewardButton;
        EXPECT_FALSE(game.Active(card + n.plainButton)) << n.plainButton;
        // Taken afresh for each network, since the first reward raises the starting point of the
        // second: a new player's 10 coins become 20, then 30.
        const int before = g.Coins();
        game.Send("log");
        game.Click(card + n.rewardButton);
        EXPECT_EQ(g.Coins(), before + 10) << n.rewardButton;
        EXPECT_EQ(game.StoredInt("Coins"), before + 10) << "the coins are written with the tap";
        // The default of false makes a missing flag fail just like an unset one.
        EXPECT_EQ(game.StoredPlayerData().value(n.flag, false), true) << n.flag;
        EXPECT_TRUE(g.LogHas(game.Send("log")["lines"], std::string("SocialScreen: opened ") + n.page));
        EXPECT_FALSE(game.Active(card + n.rewardButton));
        EXPECT_TRUE(game.Active(card + n.plainButton));
        game.Click(card + n.plainButton);
        EXPECT_EQ(g.Coins(), before + 10) << "the second tap pays nothing";
        EXPECT_TRUE(g.LogHas(game.Send("log")["lines"], std::string("SocialScreen: opened ") + n.page));
    }
    const int paid = g.Coins();
    game.Send("restart");
    game.WaitForGameScene();
    g.Open("SocialButton");
    for (const auto& n : networks) {
        // The plain button must be the one shown after a restart too, which proves the flag was
        // read back from the save.
        EXPECT_FALSE(game.Active(std::string("Panels/Social/Card/") + n.rewardButton));
        game.Click(std::string("Panels/Social/Card/") + n.plainButton);
    }
    EXPECT_EQ(g.Coins(), paid);
}

TEST(OnlineScreens, ABlankCodeNeverLeavesAndWithoutAServiceACodeCannotBeVerified) {
    OfflineGame g;
    auto& game = g.game;
    g.Open("PromocodeButton");
    const int before = g.Coins();
    const struct {
        const char* typed;
        const char* title;
        const char* text;
    } cases[] = {
        {"", "Hold on", "It seems you didn't enter a code"},
        {"   ", "Hold on", "It seems you didn't enter a code"},
        {"WELCOME50", "Error", "Unable to verify code."},
    };
    for (const auto& c : cases) {
        // The code is everything after the path, so the first case sends nothing there and the
        // second only spaces.
        game.Send(std::string("type Panels/PromoCode/Card/CodeField ") + c.typed);
        game.Click("Panels/PromoCode/Card/RedeemButton");
        game.Send("frames 3");
        EXPECT_EQ(game.Text("Panels/PromoCodeResult/Card/Title"), c.title) << c.typed;
        EXPECT_EQ(game.Text("Panels/PromoCodeResult/Card/Desc"), c.text) << c.typed;
        EXPECT_TRUE(game.Active("Panels/PromoCodeResult/Card/ContinueButton"));
        // Continue without the progress circle means the answer is final, not still awaited.
        EXPECT_FALSE(game.Active("Panels/PromoCodeResult/Card/ProgressCircle"));
        game.Click("Panels/PromoCodeResult/Card/ContinueButton");
        // Closing the result leaves the code panel open, and the next case types into it without
        // reopening the menu.
        EXPECT_FALSE(game.Active("Panels/PromoCodeResult"));
    }
    EXPECT_EQ(g.Coins(), before);
}

TEST(OnlineScreens, AnAddressThatIsNotHttpsKeepsTheGameOffline) {
    OfflineGame g;
    auto& game = g.game;
    // The address is stored while the game runs and takes effect through the restart below, so the
    // log is read only after the scene is back.
    game.Send("settings set ONLINE_SERVICE_URL string http://127.0.0.1:1");
    game.Send("log");
    game.Send("restart");
    game.WaitForGameScene();
    const json lines = game.Send("log")["lines"];
    EXPECT_TRUE(g.LogHas(lines, "Online service: ONLINE_SERVICE_URL is not an https address; the game stays offline"))
        << lines.dump();
    const json online = game.Send("state")["online"];
    EXPECT_EQ(online.value("signedIn", false), true) << "the device's own account";
    EXPECT_EQ(online.value("playerId", std::string()), "local player") << "never the device's identifier";
    g.Open("PromocodeButton");
    game.Send("type Panels/PromoCode/Card/CodeField WELCOME50");
    game.Click("Panels/PromoCode/Card/RedeemButton");
    game.Send("frames 3");
    // The code is not blank, so it passes the "Hold on" check and ends in the same error as with
    // no address at all.
    EXPECT_EQ(game.Text("Panels/PromoCodeResult/Card/Title"), "Error");
}

}  // namespace
}  // namespace fe::test
