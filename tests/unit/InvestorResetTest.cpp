/*
 * Checks what a player keeps and loses when a run is traded for investors. The first test calls
 * PlayerData::Reset on an in-memory database, and the second checks the percent in the label text.
 * The InvestorClaimTest cases use the game's own screen: StartRun builds and saves a run, a click
 * or a direct Claim follows, and the outcome is read from memory, from the saved data and, where
 * the run is reset, from the game built after the reload. StartRun has to come first, because it
 * sets the view and the reset count that later checks use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/InvestorLabelUpdater.h"
#include "economy/InvestorView.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/SqliteSettings.h"
#include "support/GameScreensSession.h"
#include "support/TestLog.h"

namespace fe {
namespace {

// The run's fields get values other than their start values first, so that finding them empty or
// back at the start shows that Reset did it.
TEST(PlayerDataResetTest, ClearsTheRunKeepsWhatOutlivesItAndSaves) {
    test::TestLog log;
    engine::SqliteSettings settings(":memory:", log);
    PlayerData pd(settings, log);
    pd.OwnedGenerators = {{0, 5}};
    pd.HiredManagers = {{0, true}};
    pd.HiredManagerType = {{0, 1}};
    pd.Efficiencies = {{0, 2.0f}};
    pd.Speeds = {{0, 0.5f}};
    pd.ProfitUpgradeLevel = {{0, 3}};
    pd.SpeedUpgradeLevel = {{0, 3}};
    pd.CompletedAchievements = {1, 2};
    pd.EarnedBadges = {4};
    pd.BoughtUpgrades = {0, 99900};
    // Key 0 has only a run multiplier, while key 1 has 9.0 for the run and 2.0 as its permanent
    // value. Reset has to drop the first and return the second to 2.0, which leaves {1: 2.0}.
    pd.TimeMultipliers = {{0, 9.0}, {1, 9.0}};
    pd.ProfitMultipliers = {{0, 27.0}};
    pd.PermanentTimeMultipliers = {{1, 2.0}};
    pd.PermanentProfitMultipliers = {{2, 3.0}};
    pd.GlobalProfitMultiplier = 9;
    pd.GlobalSpeedMultiplier = 3;
    pd.AchiPoints = 40;
    pd.InvestorEffectiveness = 0.05f;
    // Kept:
    pd.Investors = 300;
    pd.LifetimeEarnings = 4e15;
    pd.PermanentProfitMultiplier = 2;
    pd.PermanentSpeedMultiplier = 3;
    pd.ResearchedGenerators[9] = true;
    pd.EnhancedGenerators = {1};
    pd.Level = 7;
    pd.CurrentXP = 90;
    pd.IsQuickBuyResearched = true;
    pd.HasMicromanager = true;
    pd.MaxTries = 5;
    pd.AvailableRewards = 2;
    pd.SessionCount = 8;
    pd.GameFinished = 1;

    pd.Reset();

    for (const PlayerData* state : {&pd}) {
        EXPECT_TRUE(state->OwnedGenerators.empty());
        EXPECT_TRUE(state->HiredManagers.empty());
        EXPECT_TRUE(state->HiredManagerType.empty());
        EXPECT_TRUE(state->Efficiencies.empty());
        EXPECT_TRUE(state->Speeds.empty());
        EXPECT_TRUE(state->ProfitUpgradeLevel.empty());
        EXPECT_TRUE(state->SpeedUpgradeLevel.empty());
        EXPECT_TRUE(state->CompletedAchievements.empty());
        EXPECT_TRUE(state->EarnedBadges.empty());
        EXPECT_TRUE(state->BoughtUpgrades.empty());
    }
    EXPECT_EQ(pd.TimeMultipliers, (std::map<int, double>{{1, 2.0}}));
    // Key 2 had a permanent multiplier but no entry for the run, so Reset must create the entry
    // and not merely erase key 0.
    EXPECT_EQ(pd.ProfitMultipliers, (std::map<int, double>{{2, 3.0}}));
    // The global multipliers go back to 1 although the permanent ones stay at 2 and 3; the two
    // pairs are separate fields and Reset does not copy one into the other.
    EXPECT_EQ(pd.GlobalProfitMultiplier, 1.0);
    EXPECT_EQ(pd.GlobalSpeedMultiplier, 1.0);
    EXPECT_EQ(pd.AchiPoints, 0);
    EXPECT_EQ(pd.InvestorEffectiveness, 0.01f);

    std::string error;
    // Reads the record back from the settings, so the checks below apply to what was stored and
    // not to the object in memory. The assertion ends the test before an empty result is
    // dereferenced.
    const auto saved = PlayerData::FromJson(settings.GetString(PlayerData::KEY), error);
    ASSERT_TRUE(saved) << error;
    // Equal JSON shows that memory and storage agree. The checks after it are still needed,
    // because a kept value that was lost on both sides would compare equal too.
    EXPECT_EQ(saved->ToJson(), pd.ToJson()) << "the reset is saved";
    EXPECT_EQ(saved->Investors, 300);
    EXPECT_EQ(saved->LifetimeEarnings, 4e15);
    EXPECT_EQ(saved->PermanentProfitMultiplier, 2);
    EXPECT_EQ(saved->PermanentSpeedMultiplier, 3);
    EXPECT_TRUE(saved->ResearchedGenerators.at(9));
    EXPECT_EQ(saved->EnhancedGenerators, std::vector<int>{1});
    EXPECT_EQ(saved->Level, 7);
    EXPECT_EQ(saved->CurrentXP, 90);
    EXPECT_TRUE(saved->IsQuickBuyResearched);
    EXPECT_TRUE(saved->HasMicromanager);
    EXPECT_EQ(saved->MaxTries, 5);
    EXPECT_EQ(saved->AvailableRewards, 2);
    EXPECT_EQ(saved->SessionCount, 8);
    EXPECT_EQ(saved->GameFinished, 1);
}

// The percent has to be worked out in single precision. 0.03f is slightly below 0.03, so
// multiplying it by 100 as a double gives about 2.9999999, while the float product rounds to 3.
TEST(InvestorLabelUpdaterTest, ShowsTheShortestSinglePrecisionPercent) {
    EXPECT_EQ(InvestorLabelUpdater::TextFor(0.01f),
              "Investors boost your base profits for each business by 1% per investor point.");
    // What one "Business manuals" purchase makes of the start value.
    EXPECT_NE(InvestorLabelUpdater::TextFor(0.01f + 2.0f / 100.0f).find(" by 3% "), std::string::npos);
    EXPECT_NE(InvestorLabelUpdater::TextFor(0.015f).find(" by 1.5% "), std::string::npos);
}

// The investor screen in the game, over a data folder: every claim is followed through the
// reload of the game from the loading scene.
class InvestorClaimTest : public test::GameScreensSession {
protected:
    // A run worth 150 more investors: 4e15 earned, 150 investors owned, a business with a
    // manager and a bought upgrade, and cash.
    void StartRun() {
        Boot();
        auto& pd = Record();
        pd.LifetimeEarnings = 4e15;
        pd.Investors = 150;
        pd.OwnedGenerators[0] = 25;
        pd.HiredManagers[0] = true;
        pd.BoughtUpgrades = {0};
        pd.ProfitMultipliers[0] = 3;
        // Differs from the 0.01 a reset restores, so a missed reset shows, and it makes the label
        // read 3%.
        pd.InvestorEffectiveness = 0.03f;
        Balance().SetBalance(1e9);
        // Savings this high bring random events; none is due while the claim is tested.
        LocalData(session->Settings(), &pd).SetNextEventTime(Noon + engine::TimeSpan(engine::DateTime::TicksPerDay));
        pd.Save();
        // Read before the claim, since a claim that resets the run must raise it by exactly one.
        resetsBefore = session->Settings().GetInt(LocalData::ResetsKey, 0);
        view = &OpenInvestors();
    }
    // Serves both the saved copy and the record of the reloaded game. The cash drops from 1e9 to
    // 4, while the lifetime earnings must stay at 4e15. The investor count is left to the caller.
    void ExpectRunStartedOver(const PlayerData& pd) {
        EXPECT_TRUE(pd.OwnedGenerators.empty());
        EXPECT_TRUE(pd.HiredManagers.empty());
        EXPECT_TRUE(pd.BoughtUpgrades.empty());
        EXPECT_TRUE(pd.ProfitMultipliers.empty());
        EXPECT_EQ(pd.InvestorEffectiveness, 0.01f);
        EXPECT_DOUBLE_EQ(pd.StoredBalance, 4.0);
        EXPECT_DOUBLE_EQ(pd.LifetimeEarnings, 4e15);
    }
    // The scene built after a reload may take the old one's address, so the old game carries a mark.
    static constexpr const char* OldGameMark = "OldGameMark";
    void MarkGame() { Game().CreateObject(OldGameMark); }
    // False in the loading scene as well as in a new game, so a false result alone does not mean
    // that the reload is complete.
    bool StillTheMarkedGame() { return InGame() && Game().Find(OldGameMark) != nullptr; }
    // Runs frames until the game scene has been built again.
    void RunUntilReloaded() {
        // Waits through two phases: the old game until its mark is gone, then the loading scene
        // until a game is there again. The limit of 300 frames keeps a reload that never comes
        // from hanging the test.
        for (int i = 0; i < 300 && (!InGame() || StillTheMarkedGame()); ++i) {
            Frame();
        }
        // The loop also ends when its frames run out, so both conditions are checked again here.
        ASSERT_TRUE(InGame());
        ASSERT_FALSE(StillTheMarkedGame());
        Frame();
    }

    // Points into the scene that StartRun opened, so it must not be used once the game has been
    // reloaded.
    InvestorView* view = nullptr;
    int resetsBefore = 0;
};

TEST_F(InvestorClaimTest, AClaimStartsTheRunOverAndTheNewGameLoadsItFromTheDevice) {
    StartRun();
    EXPECT_EQ(Text("Panels/Investors/Card/CurrentInvestors"), "150.00");
    // The target is the gain and not the total: earnings of 4e15 are worth 300 investors, and 150
    // are already owned.
    EXPECT_EQ(Text("Panels/Investors/Card/TargetInvestors"), "150.00");
    EXPECT_NE(Text("Panels/Investors/Card/Effectiveness").find(" by 3% "), std::string::npos);
    MarkGame();
    ASSERT_TRUE(Click("Panels/Investors/Card/ClaimButton"));
    // A second claim before the reload must be refused, or the same earnings could be claimed and
    // the run reset twice.
    view->Claim();
    EXPECT_TRUE(log.Contains("the run is already starting over"));

    // Checked before the reload, because the new game takes its record from here.
    const PlayerData disk = OnDisk();
    EXPECT_DOUBLE_EQ(disk.Investors, 300.0);
    ExpectRunStartedOver(disk);

    RunUntilReloaded();
    EXPECT_DOUBLE_EQ(Record().Investors, 300.0);
    ExpectRunStartedOver(Record());
    EXPECT_DOUBLE_EQ(Balance().Balance, 4.0);
    EXPECT_DOUBLE_EQ(Record().PermanentProfitMultiplier, 1.0);
    EXPECT_EQ(session->Settings().GetInt(LocalData::ResetsKey, 0), resetsBefore + 1);
    // The fallback values are the opposite of what is expected, 0 against 1 here and 1 against 0
    // below, so a key that was never written fails the check.
    EXPECT_EQ(session->Settings().GetInt(LocalData::TutorialInvestorsCompleteKey, 0), 1);
    EXPECT_EQ(session->Settings().GetInt(LocalData::FirstTimeRunKey, 1), 0);
    EXPECT_NE(AnalyticsText().find("\"gameReset\""), std::string::npos);
    auto& upgrades = OpenUpgrades();
    EXPECT_EQ(upgrades.CashSource()->Count(), 429u) << "every upgrade is offered again";
}

TEST_F(InvestorClaimTest, AVideoClaimSavesTheDoubledPermanentMultiplierWithTheReset) {
    StartRun();
    MarkGame();
    ASSERT_TRUE(Click("Panels/Investors/Card/ClaimButtonAd"));
    EXPECT_NE(AnalyticsText().find("\"gameResetWatchAd\""), std::string::npos) << "sent at the request";
    EXPECT_DOUBLE_EQ(Record().Investors, 150.0) << "nothing before the video is watched";
    ASSERT_TRUE(session->RewardedVideo().FinishNow());

    const PlayerData disk = OnDisk();
    // The multiplier goes from 1 to 2 and must be stored together with the reset; if it changed
    // only in memory, the reload would lose it.
    EXPECT_DOUBLE_EQ(disk.PermanentProfitMultiplier, 2.0);
    EXPECT_DOUBLE_EQ(disk.Investors, 300.0);
    ExpectRunStartedOver(disk);

    RunUntilReloaded();
    EXPECT_DOUBLE_EQ(Record().PermanentProfitMultiplier, 2.0);
    EXPECT_DOUBLE_EQ(Record().Investors, 300.0);
}

TEST_F(InvestorClaimTest, AVideoClosedEarlyClaimsNothing) {
    StartRun();
    MarkGame();
    ASSERT_TRUE(Click("Panels/Investors/Card/ClaimButtonAd"));
    ASSERT_TRUE(session->RewardedVideo().SkipNow());
    // A reload takes frames to happen, so a few are run before concluding that none was started.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(StillTheMarkedGame());
    EXPECT_DOUBLE_EQ(Record().Investors, 150.0);
    EXPECT_EQ(Record().OwnedGenerators.at(0), 25);
}

// The coin claim costs 20 coins, 30 down to 10 here, and goes through a confirmation panel. It
// adds the same 150 investors but leaves the business, manager, upgrade and cash alone.
TEST_F(InvestorClaimTest, ACoinClaimAddsInvestorsKeepsTheRunAndIsSaved) {
    StartRun();
    Store().SetCoins(30);
    MarkGame();
    ASSERT_TRUE(Click("Panels/Investors/Card/CoinClaimButton"));
    ASSERT_TRUE(Find("Panels/Investors/Confirm").ActiveSelf());
    ASSERT_TRUE(Click("Panels/Investors/Confirm/Card/ConfirmButton"));
    EXPECT_FALSE(Find("Panels/Investors/Confirm").ActiveSelf());
    EXPECT_DOUBLE_EQ(Record().Investors, 300.0);
    EXPECT_EQ(Store().Coins(), 10);

    const PlayerData disk = OnDisk();
    EXPECT_DOUBLE_EQ(disk.Investors, 300.0);
    EXPECT_EQ(CoinsOnDisk(), 10);
    EXPECT_EQ(disk.OwnedGenerators.at(0), 25);
    EXPECT_EQ(disk.BoughtUpgrades, std::vector<int>{0});
    EXPECT_NE(AnalyticsText().find("\"gameResetCoins\""), std::string::npos);

    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(StillTheMarkedGame()) << "no reload";
    EXPECT_DOUBLE_EQ(Balance().Balance, 1e9);
    EXPECT_EQ(Record().HiredManagers.count(0), 1u);
}

TEST_F(InvestorClaimTest, ACoinClaimOfLessThanOneInvestorOrWithoutCoinsTakesNothing) {
    StartRun();
    // Investors from elsewhere above what the earnings make: the claim would lower them.
    Record().Investors = 310.5;
    Store().SetCoins(30);
    // The view needs a frame to bring its buttons and labels up to the changed record.
    Frame();
    EXPECT_FALSE(Find("Panels/Investors/Card/ClaimButton").GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(Find("Panels/Investors/Card/ClaimButtonAd").GetComponent<engine::Button>()->Interactable());
    // The gain is 300 - 310.5 = -10.5, which the label shows as zero and the log message below as
    // -11.
    EXPECT_EQ(Text("Panels/Investors/Card/TargetInvestors"), "0.00");
    // Calls the view directly, past the buttons, to show that Claim itself refuses and does not
    // rely on the screen to prevent it.
    view->SetCoinBuyMode();
    view->Claim();
    EXPECT_DOUBLE_EQ(Record().Investors, 310.5);
    EXPECT_EQ(Store().Coins(), 30);
    EXPECT_TRUE(log.Contains("a coin claim would add -11 investors; it is refused and no coins are taken."));

    // With 150 investors the claim is worth making again, so the only obstacle left is the price:
    // 19 coins is one short.
    Record().Investors = 150;
    Store().SetCoins(19);
    ASSERT_TRUE(Click("Panels/Investors/Card/CoinClaimButton"));
    EXPECT_TRUE(Find("Panels/NotEnoughCoins").ActiveSelf());
    EXPECT_FALSE(Find("Panels/Investors/Confirm").ActiveSelf());
    view->SetCoinBuyMode();
    view->Claim();
    EXPECT_DOUBLE_EQ(Record().Investors, 150.0);
    EXPECT_EQ(Store().Coins(), 19);
}

// Infinity minus infinity is NaN, and a NaN stored as the investor count would spoil every sum
// made with it later. The claim must therefore stop before it changes or saves anything.
TEST_F(InvestorClaimTest, AClaimThatMakesNoNumberKeepsTheInvestorsAndTheRun) {
    StartRun();
    Record().Investors = std::numeric_limits<double>::infinity();
    Record().LifetimeEarnings = std::numeric_limits<double>::infinity();
    engine::Scene* old = &Game();
    view->SetNormalBuyMode();
    view->Claim();
    EXPECT_TRUE(log.Contains("the claimable investors are not a number; nothing is claimed and the run goes on."));
    EXPECT_TRUE(std::isinf(Record().Investors));
    EXPECT_FALSE(std::isnan(OnDisk().Investors));
    Frame();
    EXPECT_EQ(&Game(), old) << "no reset";
    EXPECT_EQ(Record().OwnedGenerators.at(0), 25);
}

}  // namespace
}  // namespace fe
