/*
 * Follows the seven-day bonus row from the start of a day to a paid claim. The first tests call
 * the rules directly on a player record: BeginDay settles streak, gathered flag and expiry, and
 * Statuses derives the row from the first two. The fixture tests seed a record, start the game's
 * scene and tap days; a tap on today's day opens the lootbox panel, and opening the box pays,
 * advances the streak and saves. The streak is thus the index of the next day to claim, from 0 to
 * 6.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/DateTime.h"
#include "engine/Label.h"
#include "monetization/DailyBonusButton.h"
#include "monetization/DailyBonusItem.h"
#include "monetization/DailyBonusManager.h"
#include "monetization/DailyBonusScreen.h"
#include "monetization/LootboxOpenView.h"
#include "support/RewardsScene.h"
#include "support/TestLog.h"

namespace fe {
namespace {

using engine::DateTime;
using S = DailyBonusStatus;

DateTime At(int day, int hour, int minute = 0) { return DateTime::FromCivil(2026, 12, day, hour, minute, 0); }

// Calendar days count, not 24-hour spans: a claim at 23:59 is followed by a new day two minutes
// later, with the streak of 4 kept. A claim on the 21st seen on the 23rd leaves out the 22nd, so
// the streak ends. In every case the expiry becomes the midnight after now.
TEST(DailyBonusDay, TheStartOpensANewDayAndKeepsOrEndsTheStreak) {
    const struct {
        const char* name;
        DateTime lastClaim;
        DateTime expires;
        bool gathered;
        int streak;
        DateTime now;
        int streakAfter;
        bool gatheredAfter;
        DateTime expiresAfter;
    } cases[] = {
        {"a new player", DateTime(), DateTime(), false, 0, At(23, 12), 0, false, At(24, 0)},
        {"claimed today, same day", At(23, 9), At(24, 0), true, 3, At(23, 18), 3, true, At(24, 0)},
        {"not claimed yet today", At(22, 9), At(24, 0), false, 3, At(23, 18), 3, false, At(24, 0)},
        {"claimed yesterday", At(22, 9), At(23, 0), true, 3, At(23, 18), 3, false, At(24, 0)},
        {"23:59 then 00:01", At(22, 23, 59), At(23, 0), true, 4, At(23, 0, 1), 4, false, At(24, 0)},
        {"a skipped day", At(21, 9), At(22, 0), true, 4, At(23, 8), 0, false, At(24, 0)},
        {"a skipped day, not gathered", At(21, 9), At(22, 0), false, 2, At(23, 8), 0, false, At(24, 0)},
        {"the row wrapped yesterday", At(22, 9), At(23, 0), true, 0, At(23, 8), 0, false, At(24, 0)},
        {"a stored streak past the row", At(22, 9), At(23, 0), true, 9, At(23, 8), 0, false, At(24, 0)},
        {"a stored streak below 0", At(22, 9), At(24, 0), false, -2, At(23, 8), 0, false, At(24, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData pd;
        pd.DateOfferClicked = c.lastClaim;
        pd.CurrentOfferExpires = c.expires;
        pd.DailyBonusGathered = c.gathered;
        pd.ConsecutiveDaysEntered = c.streak;
        test::TestLog log;
        DailyBonusManager::BeginDay(pd, c.now, log);
        EXPECT_EQ(pd.ConsecutiveDaysEntered, c.streakAfter);
        EXPECT_EQ(pd.DailyBonusGathered, c.gatheredAfter);
        EXPECT_EQ(pd.CurrentOfferExpires, c.expiresAfter);
        // The warning concerns the stored value: 9 and -2 are reported and set to 0, while a
        // streak ended by a skipped day is not reported.
        EXPECT_EQ(log.Contains("is outside 0..6"), c.streak < 0 || c.streak > 6);
    }
}

// Days before the streak are Claimed and the day at its index is Available, unless today is
// gathered: the claim has already moved the streak on, so index 3 is then the next day's and
// Future. Streak 0 with gathered true is the state after the seventh claim.
TEST(DailyBonusDay, StatusesFollowTheStreakAndWhetherTodayIsGathered) {
    const struct {
        int streak;
        bool gathered;
        std::vector<S> statuses;
    } cases[] = {
        {0, false, {S::Available, S::Future, S::Future, S::Future, S::Future, S::Future, S::Future}},
        {0, true, {S::Future, S::Future, S::Future, S::Future, S::Future, S::Future, S::Future}},
        {3, false, {S::Claimed, S::Claimed, S::Claimed, S::Available, S::Future, S::Future, S::Future}},
        {3, true, {S::Claimed, S::Claimed, S::Claimed, S::Future, S::Future, S::Future, S::Future}},
        {6, false, {S::Claimed, S::Claimed, S::Claimed, S::Claimed, S::Claimed, S::Claimed, S::Available}},
    };
    for (const auto& c : cases) {
        PlayerData pd;
        pd.ConsecutiveDaysEntered = c.streak;
        pd.DailyBonusGathered = c.gathered;
        EXPECT_EQ(DailyBonusManager::Statuses(pd, 7), c.statuses) << c.streak << " " << c.gathered;
    }
}

TEST(DailyBonusDay, TextsOfTheRowAndTheTimer) {
    EXPECT_EQ(DailyBonusItem::ItemCountText(1), "1 Item");
    EXPECT_EQ(DailyBonusItem::ItemCountText(3), "3 Items");
    const struct {
        std::int64_t seconds;
        const char* text;
    } spans[] = {{0, "00:00:00"}, {5 * 3600 + 4 * 60 + 3, "05:04:03"}, {86'399, "23:59:59"}, {-61, "00:01:01"}};
    // The sign is dropped, so -61 seconds reads "00:01:01".
    for (const auto& s : spans) {
        EXPECT_EQ(DailyBonusScreen::FormatTimer(engine::TimeSpan(s.seconds * DateTime::TicksPerSecond)), s.text);
    }
}

// The daily screen in the game's scene, started at noon with the record seeded.
class DailyBonusTest : public test::RewardsFixture {
protected:
    // The seed has to be set before Load, so that the scene starts with this record. An expiry of
    // At(23, 0) has passed by noon on the 23rd, so the start opens a new day.
    void StartWith(int streak, bool gathered, DateTime lastClaim, DateTime expires) {
        seed = [=](PlayerData& pd) {
            pd.ConsecutiveDaysEntered = streak;
            pd.DailyBonusGathered = gathered;
            pd.DateOfferClicked = lastClaim;
            pd.CurrentOfferExpires = expires;
        };
        Load();
    }
};

TEST_F(DailyBonusTest, TappingTodayOpensItsBoxAndTheDayCountsOnlyWhenPaid) {
    StartWith(2, false, At(22, 9), At(23, 0));
    auto& panel = *lootboxes.daily;
    ASSERT_EQ(Day(2).Status, S::Available);
    Day(2).Click();
    ASSERT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(panel.Icon->Picture(), Day(2).ButtonBG);
    EXPECT_EQ(daily->LastClicked(), &Day(2));
    // A pause saves the record while the box is still closed: the day must still be there.
    Record().Save();
    EXPECT_EQ(Stored()["DailyBonusGathered"], false);
    EXPECT_EQ(Stored()["ConsecutiveDaysEntered"], 2);
    EXPECT_EQ(Day(2).Status, S::Available);
    // The test does not call Save after this, so the stored values below show that opening the box
    // writes the record itself.
    panel.OpenLootbox();
    EXPECT_EQ(panel.Shown().Size(), Day(2).RewardCount);
    const auto stored = Stored();
    EXPECT_EQ(stored["DailyBonusGathered"], true);
    EXPECT_EQ(stored["ConsecutiveDaysEntered"], 3);
    EXPECT_EQ(Record().DateOfferClicked, clock.Now());
    EXPECT_EQ(Day(2).Status, S::Claimed);
    EXPECT_EQ(Day(3).Status, S::Future) << "the next day waits for the next start";
    EXPECT_EQ(analytics->Named("dailyBonusCollected").size(), 1u);
}

TEST_F(DailyBonusTest, AClosedPanelLeavesTheDayToClaimAgain) {
    StartWith(0, false, DateTime(), DateTime());
    Day(0).Click();
    lootboxes.daily->Close();
    EXPECT_EQ(Day(0).Status, S::Available);
    Day(0).Click();
    EXPECT_TRUE(lootboxes.daily->GetGameObject().ActiveSelf());
}

TEST_F(DailyBonusTest, TapsOnOtherDaysOnlyReport) {
    StartWith(2, false, At(22, 9), At(23, 0));
    // With a streak of 2, day 0 is already claimed and days 3 and 6 lie ahead; each tap still
    // reports one event, three in all.
    for (int i : {0, 3, 6}) {
        Day(i).Click();
        EXPECT_FALSE(lootboxes.daily->GetGameObject().ActiveSelf()) << i;
    }
    EXPECT_EQ(analytics->Named("dailyBonusCollected").size(), 3u);
    // A box opened for a day that is not today's claimable one pays nothing.
    lootboxes.daily->PrepareClaim(Day(3));
    // PrepareClaim was called without a tap, so the refusal here cannot come from the item's click
    // handling.
    lootboxes.daily->OpenLootbox();
    EXPECT_FALSE(lootboxes.daily->Opened());
    EXPECT_EQ(Record().ConsecutiveDaysEntered, 2);
}

TEST_F(DailyBonusTest, TheSeventhDayWrapsTheRow) {
    StartWith(6, false, At(22, 9), At(23, 0));
    Day(6).Click();
    lootboxes.daily->OpenLootbox();
    // After index 6 the streak goes back to 0 instead of 7. The tapped item still shows Claimed,
    // although Statuses gives Future for the whole row at streak 0 with the day gathered.
    EXPECT_EQ(Record().ConsecutiveDaysEntered, 0);
    EXPECT_EQ(Day(6).Status, S::Claimed);
    EXPECT_EQ(Stored()["ConsecutiveDaysEntered"], 0);
}

TEST_F(DailyBonusTest, TheButtonWaitsOnTheFirstLaunchAndGoesOnceGathered) {
    StartWith(0, false, DateTime(), DateTime());
    auto* holder = main->Find("DailyBonus");
    auto* button = main->Find("DailyBonus/Button");
    EXPECT_FALSE(button->ActiveSelf());
    // The button is still hidden after 199 one-second frames and shown after 200.1 seconds; the
    // short last frame keeps the check off the exact boundary.
    for (int i = 0; i < 199; ++i) {
        Frame(1.0);
    }
    EXPECT_FALSE(button->ActiveSelf());
    Frame(1.0);
    Frame(0.1);
    EXPECT_TRUE(button->ActiveSelf());
    holder->GetComponent<DailyBonusButton>()->Click();
    EXPECT_TRUE(Shown("Panels/DailyBonus"));
    Day(0).Click();
    lootboxes.daily->OpenLootbox();
    Frame();
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(DailyBonusTest, OnLaterStartsTheButtonIsThereAtOnceUntilTheBonusIsGathered) {
    // Has to come before StartWith, which starts the scene; otherwise the wait of a first launch
    // would apply.
    settings.SetInt(LocalData::FirstTimeRunKey, 0);
    StartWith(1, false, At(22, 9), At(23, 0));
    EXPECT_TRUE(main->Find("DailyBonus/Button")->ActiveSelf());
    EXPECT_FALSE(Shown("Panels/DailyBonus"));
}

TEST_F(DailyBonusTest, TheTimerCountsDownToMidnightUntilGathered) {
    StartWith(1, false, At(22, 9), At(23, 0));
    auto* screen = engine.Scenes().GetSceneByIndex(1)->Find("Panels/DailyBonus");
    screen->SetActive(true);
    Frame();
    auto* timer = screen->Find("Card/TimeRemaining/Timer")->GetComponent<engine::Label>();
    // Noon to midnight is 12 hours, less the little time already run, cut down to whole seconds.
    // It also shows that the start moved the expiry on from the seeded At(23, 0).
    EXPECT_EQ(timer->Text(), "11:59:59");
    Day(1).Click();
    lootboxes.daily->OpenLootbox();
    Frame();
    EXPECT_FALSE(screen->Find("Card/TimeRemaining")->ActiveSelf());
}

}  // namespace
}  // namespace fe
