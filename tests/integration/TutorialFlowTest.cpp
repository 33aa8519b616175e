/*
 * Plays the tutorial and the flash sale by clicking through the real screens of the game process.
 * Progress is carried by the data folder: the guide test opens it with three processes in turn,
 * and the sale test restarts the game inside one. Frames or game time are run after many of the
 * clicks, because what they cause shows later. Results are checked on screen, in the state answer
 * and in the stored settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/GameDriverSteps.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fe::test {
namespace {

constexpr const char* Clock = "2026-12-23T10:00:00";
constexpr const char* Rickshaws = "MainScreen/Businesses/Content/Rickshaws";

// An object can exist and be inactive, so this asks for more than Active does: it turns false when
// the path can no longer be found.
bool Exists(GameDriverSteps& game, const std::string& path) { return !game.Send("get " + path).contains("error"); }

// Plays the rickshaws as a new player would: tap, wait for the fare, buy more, until the
// managers phase shows (or a generous number of rides has passed).
void PlayUntilTheManagersPhase(GameDriverSteps& game) {
    // Reaching 600 rides is not reported here; the caller's assertion on ManagerStep1 catches it.
    for (int ride = 0; ride < 600 && !game.Active("Tutorial/ManagerStep1"); ++ride) {
        // The answer is ignored, so a click that the game refuses does not fail the test or stop
        // the loop.
        game.Send(std::string("click ") + Rickshaws + "/Unlocked/Icon");
        game.Send("advance 0.65");
        const auto state = game.Send("state");
        // Buying stops at 30 rickshaws, so that later fares add up towards 750 instead of being
        // spent again.
        if (state["businesses"][0].value("owned", 0) < 30) {
            game.Send(std::string("click ") + Rickshaws + "/Unlocked/BuyButton");
        }
        // This balance was read before the purchase above. An answer without a balance counts as 0
        // and so is checked as well.
        if (state.value("balance", 0.0) < 750) {
            EXPECT_FALSE(game.Active("Tutorial/ManagerStep1")) << "the phase waits for 750";
        }
    }
}

TEST(Guide, ANewPlayerIsGuidedThroughTheIntroductionAndTheFirstManagerOnce) {
    TempDir dir;
    {
        // All three processes are given the same store mode and folder, and the later two still
        // expect the progress that the earlier ones stored.
        GameProcess process(dir.Path(), Clock, {}, GameProcess::Store::Fresh);
        GameDriverSteps game(process);
        game.WaitForGameScene();
        EXPECT_TRUE(game.Active("Panels/FirstTimeScreen"));
        game.Click("Panels/FirstTimeScreen/Card/Close");
        EXPECT_TRUE(game.Active("Tutorial/Step1"));
        EXPECT_TRUE(game.Active("Tutorial/Step2_Arrow"));
        EXPECT_EQ(game.Send("state")["guide"], "introduction");
        game.Click(std::string(Rickshaws) + "/Locked/UnlockButton");
        game.Click("Tutorial/Step1");
        game.Send("frames 2");
        EXPECT_EQ(game.StoredInt("CurrentTutorialStep"), 2);
        game.Send("quit");
    }
    {
        GameProcess process(dir.Path(), Clock, {}, GameProcess::Store::Fresh);
        GameDriverSteps game(process);
        game.WaitForGameScene();
        // The quit ended the first run: no welcome, and the introduction goes on where it was.
        EXPECT_FALSE(game.Active("Panels/FirstTimeScreen"));
        EXPECT_TRUE(game.Active("Tutorial/Step2"));
        EXPECT_FALSE(game.Active("Tutorial/Step1"));
        game.Click("Tutorial/Step2");
        // The next step is not looked for until 0.6 seconds of game time have passed after the
        // click.
        game.Send("advance 0.6");
        EXPECT_TRUE(game.Active("Tutorial/Step3"));
        EXPECT_EQ(game.StoredInt("CurrentTutorialStep"), 3);
        game.Click("Tutorial/Step3");
        game.Send("advance 0.6");
        EXPECT_EQ(game.StoredInt("TutorialIntroComplete"), 1);
        // A finished introduction has to be gone from the scene, not just hidden.
        EXPECT_FALSE(Exists(game, "Tutorial/Step3"));

        PlayUntilTheManagersPhase(game);
        // Stops the test if the rides ran out, since the clicks below make sense only once the
        // managers phase has begun.
        ASSERT_TRUE(game.Active("Tutorial/ManagerStep1"));
        EXPECT_EQ(game.Send("state")["guide"], "managers");
        game.Click("MainScreen/BottomBar/MenuButton");
        EXPECT_TRUE(game.Active("Tutorial/ManagerStep2"));
        game.Click("Panels/MainMenu/Card/ManagersButton");
        EXPECT_TRUE(game.Active("Panels/Managers"));
        EXPECT_FALSE(game.Active("Tutorial/ManagerStep2"));
        // Opening the managers panel is what completes this phase; no manager has to be hired for
        // it.
        EXPECT_EQ(game.StoredInt("TutorialManagersComplete"), 1);
        game.Send("quit");
    }
    GameProcess process(dir.Path(), Clock, {}, GameProcess::Store::Fresh);
    GameDriverSteps game(process);
    game.WaitForGameScene();
    game.Send("settings set BIGINT_BALANCE string 5000");
    game.Send("advance 1");
    // Both parts were completed in earlier processes, so their steps must be absent here and not
    // merely inactive.
    EXPECT_FALSE(Exists(game, "Tutorial/Step1"));
    EXPECT_FALSE(Exists(game, "Tutorial/ManagerStep1"));
    EXPECT_FALSE(game.Active("Panels/FirstTimeScreen"));
    EXPECT_EQ(game.Send("state")["guide"], "none");
}

TEST(FlashSale, FromTheFifthStartAnOfferIsSoldOnceAndStaysHiddenAfterARestart) {
    TempDir dir;
    GameProcess process(dir.Path(), Clock);
    GameDriverSteps game(process);
    game.WaitForGameScene();
    // The counter names the start about to happen, and the check looks at the one now running.
    // With start at 2 it checks the first start and with 5 the fourth, so the loop ends with the
    // fifth start loaded and not yet checked.
    for (int start = 2; start <= 5; ++start) {
        EXPECT_FALSE(game.Active("MainScreen/FlashSaleButton")) << "start " << start - 1;
        game.Send("quit");
        game.Send("restart");
        game.WaitForGameScene();
    }
    ASSERT_TRUE(game.Active("MainScreen/FlashSaleButton"));
    const auto offer = game.Send("state")["flashSale"];
    EXPECT_EQ(offer["id"], "vantor_promo_60_3lb");
    // Twelve hours after the fifth start, a few seconds of play past ten.
    EXPECT_EQ(offer["ends"].get<std::string>().substr(0, 16), "2026-12-23T22:00");
    game.Click("MainScreen/FlashSaleButton");
    game.Send("frames 1");
    EXPECT_TRUE(game.Active("Panels/FlashSale"));
    EXPECT_FALSE(game.Active("MainScreen/FlashSaleButton"));
    EXPECT_EQ(game.Text("Panels/FlashSale/Card/CoinText"), "60 COINS");
    EXPECT_EQ(game.Text("Panels/FlashSale/Card/RewardText"), "3 Rewards");
    EXPECT_EQ(game.Text("Panels/FlashSale/Card/BuyButton/PriceText"), "$3.99");
    // The coins are read just before buying, so the test depends on the gain of 60 and not on the
    // opening amount. If the member were missing, -1 would be compared with 59 and fail.
    const int coins = game.Send("state").value("coins", -1);
    game.Click("Panels/FlashSale/Card/BuyButton");
    game.Send("store approve");
    game.Send("frames 5");
    EXPECT_EQ(game.Send("state").value("coins", -1), coins + 60);
    EXPECT_FALSE(game.Active("Panels/FlashSale"));
    EXPECT_FALSE(game.Active("MainScreen/FlashSaleButton"));

    game.Send("quit");
    game.Send("restart");
    game.WaitForGameScene();
    EXPECT_FALSE(game.Active("MainScreen/FlashSaleButton"));
    // The sold offer stays in the player record, so the hidden button cannot be explained by a
    // missing offer.
    EXPECT_EQ(game.StoredPlayerData()["CurrentFlashSale"]["Listing"]["StoreIdentifier"], "vantor_promo_60_3lb");
}

}  // namespace
}  // namespace fe::test
