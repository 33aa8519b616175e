/*
 * Checks how XP awards turn into levels, rewards, notices and changes on the main screen. LoadAt
 * seeds a player record, loads the scene and subscribes to the manager's two signals; a test then
 * calls AddXP and compares Record(), awards and levelUps with what it expects. Tests of the views
 * also step time with Frame(), because the bar glides and the flash appears over later frames, not
 * inside AddXP. The limit and portrait suites need no scene, since they call static functions
 * directly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Image.h"
#include "engine/Label.h"
#include "progression/MainScreenProgressTracker.h"
#include "progression/XPNotificationHandler.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

constexpr int IntMax = std::numeric_limits<int>::max();

// The level manager with the XP bar and the XP flash of the main screen.
class PlayerLevelTest : public test::BalanceFixture {
protected:
    // Builds both views from bare objects. The lambda is only stored here, so tracker and
    // notifications stay null until loading runs it; a test must load before it touches them.
    void SetUp() override {
        BalanceFixture::SetUp();
        businesses.clear();
        extra = [this](engine::Scene& s) {
            auto& bar = s.CreateObject("XPBar");
            tracker = &bar.AddComponent<MainScreenProgressTracker>();
            tracker->SetExecutionOrder(ViewOrder);
            tracker->ProgressBar = &bar.CreateChild("Fill").AddComponent<engine::Image>();
            tracker->ProgressXPText = &bar.CreateChild("Text").AddComponent<engine::Label>();
            auto& flash = s.CreateObject("XPFlash");
            notifications = &flash.AddComponent<XPNotificationHandler>();
            notifications->Notif = &flash.CreateChild("Notif");
            notifications->DisplayText = &notifications->Notif->AddComponent<engine::Label>();
        };
    }
    // Writes the three numbers as given, even when the limit does not belong to the level, which
    // the damaged-record tests rely on. They are captured by value because seed is kept after this
    // call returns. Seeding has to come before Load(), and subscribing after it, when the manager
    // is there to listen to.
    void LoadAt(int level, int xp, int limit) {
        seed = [=](PlayerData& pd) {
            pd.Level = level;
            pd.CurrentXP = xp;
            pd.XPLevelLimit = limit;
        };
        Load();
        // Keep gives the connection to the manager's own object, so it lasts beyond this statement
        // without the test holding it.
        levels->GetGameObject().Keep(levels->AddXpEvent.Connect([this](int award) { awards.push_back(award); }));
        levels->GetGameObject().Keep(levels->LevelUp.Connect([this](const Achievement& a) { levelUps.push_back(a); }));
    }
    float Fill() const { return tracker->ProgressBar->FillAmount(); }

    MainScreenProgressTracker* tracker = nullptr;
    XPNotificationHandler* notifications = nullptr;
    std::vector<int> awards;
    std::vector<Achievement> levelUps;
};

TEST(XPLimitTest, EachLevelNeedsTheTabledOrRootGrowingAmount) {
    struct Case {
        int level;
        int xp;
    };
    // The first five levels rise by 500 each, level 6 jumps to 11000, and from there the steps
    // shrink: 3935 more for level 7, 3019 for level 8, 2546 for level 9. The far levels would
    // expose a curve that drifts from the root.
    const Case cases[] = {{1, 2000},   {2, 2500},   {3, 3000},   {4, 3500},    {5, 4000},
                          {6, 11000},  {7, 14935},  {8, 17954},  {9, 20500},   {10, 22742},
                          {14, 30000}, {20, 38293}, {50, 65227}, {100, 94094}, {1000, 301164}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerLevelManager::GetXPLimit(c.level), c.xp) << "level " << c.level;
    }
    // A damaged level below 1 needs what the first level needs, not the root of a negative.
    EXPECT_EQ(PlayerLevelManager::GetXPLimit(0), 2000);
    EXPECT_EQ(PlayerLevelManager::GetXPLimit(-7), 2000);
    // The largest level must still give a positive limit, since an overflow to zero or below would
    // leave AddXP nothing usable to divide by.
    EXPECT_GT(PlayerLevelManager::GetXPLimit(IntMax), 0);
}

TEST(PortraitDetailsTest, StarsCountHundredsAndTheElementIsTheTensDigitInEveryCycle) {
    struct Case {
        int level;
        int stars;
        int element;
    };
    // The stars start again every 600 levels: 750 leaves 150, so one star, and the tens digit of
    // 50 gives element 5. The pairs 99/100 and 599/600 sit on either side of a rollover.
    const Case cases[] = {{57, 0, 5}, {230, 2, 3}, {750, 1, 5}, {1, 0, 0},
                          {99, 0, 9}, {100, 1, 0}, {599, 5, 9}, {600, 0, 0}};
    for (const auto& c : cases) {
        const auto d = LevelPortraitDetails::FromLevel(c.level);
        EXPECT_EQ(d.Stars, c.stars) << c.level;
        EXPECT_EQ(d.MaxElement, c.element) << c.level;
    }
    // The single-precision share of a hundred must never fall just below a tens digit.
    for (int level = 1; level <= 1200; ++level) {
        const auto d = LevelPortraitDetails::FromLevel(level);
        // Integer arithmetic serves as the reference over two full cycles of 600. ASSERT stops at
        // the first wrong level instead of reporting hundreds of them.
        ASSERT_EQ(d.Stars, (level % 600) / 100) << level;
        ASSERT_EQ(d.MaxElement, (level % 100) / 10) << level;
    }
}

struct AwardCase {
    const char* name;
    // The record before the award and the award itself; the next row is the record afterwards.
    // rewardsGained is compared with the whole AvailableRewards count, as LoadAt seeds no rewards
    // of its own.
    int level, xp, limit, award;
    int levelAfter, xpAfter, limitAfter, rewardsGained;
    const char* notification;  // empty: none
    int points;
};

class AwardTest : public PlayerLevelTest, public ::testing::WithParamInterface<AwardCase> {};

// The limit is read once per award and not raised between levels. With 6500 XP at limit 2000, 6500
// / 2000 gives three levels and 500 left over. Taking 2000 and then 2500 would leave 2000, short
// of the next 3000, and end at level 3 instead of 4.
TEST_P(AwardTest, AnAwardRaisesLevelsAtTheLimitThatHeldWhenItArrived) {
    const auto& c = GetParam();
    LoadAt(c.level, c.xp, c.limit);
    levels->AddXP(c.award);
    EXPECT_EQ(Record().Level, c.levelAfter);
    EXPECT_EQ(Record().CurrentXP, c.xpAfter);
    EXPECT_EQ(Record().XPLevelLimit, c.limitAfter);
    EXPECT_EQ(Record().AvailableRewards, c.rewardsGained);
    // The signal carries the raw award, once, however many levels it crosses.
    EXPECT_EQ(awards, std::vector<int>{c.award});
    if (std::string(c.notification).empty()) {
        EXPECT_TRUE(levelUps.empty());
    } else {
        // Several levels gained together give a single notice that names the last one and adds up
        // the points, 10 for each level: three levels make "Level 4" with 30.
        ASSERT_EQ(levelUps.size(), 1u);
        EXPECT_EQ(levelUps[0].Name, c.notification);
        EXPECT_EQ(levelUps[0].Points, c.points);
        EXPECT_EQ(levelUps[0].CustomText, "Grats!");
        EXPECT_EQ(levelUps[0].RewardType, RewardType::None);
        EXPECT_EQ(levelUps[0].Icon, "lvlUp");
    }
    // Portrait details must be refreshed by the award itself. Only the case that ends at level 10
    // moves the element, from 0 to 1.
    EXPECT_EQ(levels->PortraitDetails.MaxElement, LevelPortraitDetails::FromLevel(c.levelAfter).MaxElement);
}

// The cases for level 6 pin the boundary: 10999 of 11000 stays, and one more point levels up with
// 0 left, so reaching the limit is enough. The last argument turns each name into the test's name,
// so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AwardTest,
    ::testing::Values(AwardCase{"ANewPlayersFirstUpgrade", 1, 0, 2000, 70, 1, 70, 2000, 0, "", 0},
                      AwardCase{"OneLevel", 1, 1990, 2000, 70, 2, 60, 2500, 1, "Level 2", 10},
                      AwardCase{"ThreeLevelsAtTheFirstLimit", 1, 0, 2000, 6500, 4, 500, 3500, 3, "Level 4", 30},
                      AwardCase{"ExactlyTheLimitOfLevelFive", 5, 0, 4000, 4000, 6, 0, 11000, 1, "Level 6", 10},
                      AwardCase{"OneShortOfLevelSeven", 6, 0, 11000, 10999, 6, 10999, 11000, 0, "", 0},
                      AwardCase{"TheLastPointToLevelSeven", 6, 10999, 11000, 1, 7, 0, 14935, 1, "Level 7", 10},
                      AwardCase{"IntoTheTens", 9, 20000, 20500, 3000, 10, 2500, 22742, 1, "Level 10", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerLevelTest, AwardsPastTheIntRangeSaturateInsteadOfWrapping) {
    // Only a damaged record holds this much; the count must still not wrap negative.
    LoadAt(1, IntMax - 10, 2000);
    // The sum is capped at 2147483647 before it is divided by 2000, which gives 1073741 levels and
    // 1647 XP left. Ten points for each of those levels still fit in an int.
    levels->AddXP(100);
    EXPECT_EQ(Record().Level, 1 + IntMax / 2000);
    EXPECT_EQ(Record().CurrentXP, IntMax % 2000);
    EXPECT_EQ(Record().AvailableRewards, IntMax / 2000);
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(levelUps[0].Points, 10 * (IntMax / 2000));
    EXPECT_GT(Record().XPLevelLimit, 0);
}

TEST_F(PlayerLevelTest, ADamagedLimitOfZeroIsReplacedNotLoopedOn) {
    LoadAt(3, 10, 0);
    // Dividing by a limit of 0 is impossible, so the manager first takes the limit of level 3,
    // which is 3000, and logs the bad value. The award itself is kept: 10 + 5 = 15.
    levels->AddXP(5);
    EXPECT_EQ(Record().Level, 3);
    EXPECT_EQ(Record().CurrentXP, 15);
    EXPECT_EQ(Record().XPLevelLimit, 3000);
    EXPECT_TRUE(log.Contains("XPLevelLimit 0 is not positive"));
}

TEST_F(PlayerLevelTest, LevelsCountWithoutListenersAndThePortraitFollowsFromTheStart) {
    // Seeds by hand instead of through LoadAt, which would connect the two listeners this test has
    // to do without.
    seed = [](PlayerData& pd) {
        pd.Level = 230;
        pd.CurrentXP = 0;
        pd.XPLevelLimit = PlayerLevelManager::GetXPLimit(230);
    };
    Load();
    EXPECT_EQ(levels->PortraitDetails.Stars, 2);
    EXPECT_EQ(levels->PortraitDetails.MaxElement, 3);
    // Ten times the current limit gives exactly ten levels, because the limit of level 230 holds
    // for the whole award.
    levels->AddXP(Record().XPLevelLimit * 10);
    EXPECT_EQ(Record().Level, 240);
    EXPECT_EQ(Record().AvailableRewards, 10);
    EXPECT_EQ(levels->PortraitDetails.MaxElement, 4);
}

TEST_F(PlayerLevelTest, TheBarShowsTheNumbersAndGlidesToTheNewShare) {
    LoadAt(1, 0, 2000);
    EXPECT_EQ(tracker->ProgressXPText->Text(), "0 / 2000 XP");
    EXPECT_EQ(Fill(), 0.0f);
    levels->AddXP(1400);
    Frame(0.1);
    EXPECT_EQ(tracker->ProgressXPText->Text(), "1400 / 2000 XP");
    // The text has already switched to the new numbers, while the fill may still be on its way.
    // Each later frame is compared with the one before, so a glide that overshoots and swings back
    // would fail.
    float last = Fill();
    bool between = false;
    for (int i = 0; i < 7; ++i) {
        Frame(0.1);
        EXPECT_GE(Fill(), last);
        between = between || (Fill() > 0.0f && Fill() < 0.7f);
        last = Fill();
    }
    // Without this check a bar that jumps straight to 0.7 would pass as well.
    EXPECT_TRUE(between);
    EXPECT_FLOAT_EQ(Fill(), 0.7f);

    // A level-up makes the bar run back to the small share of the new level.
    levels->AddXP(700);
    // 1400 + 700 passes 2000 by 100, and level 2 needs 2500, so the bar has to settle at 100 /
    // 2500 = 0.04.
    ASSERT_EQ(Record().Level, 2);
    Frame(0.1);
    EXPECT_EQ(tracker->ProgressXPText->Text(), "100 / 2500 XP");
    last = Fill();
    for (int i = 0; i < 7; ++i) {
        Frame(0.1);
        EXPECT_LE(Fill(), last);
        last = Fill();
    }
    EXPECT_FLOAT_EQ(Fill(), 0.04f);
}

TEST_F(PlayerLevelTest, EveryAwardFlashesAfterOneHiddenFrame) {
    LoadAt(1, 0, 2000);
    levels->GetGameObject().Keep(levels->AddXpEvent.Connect([this](int xp) { notifications->ProcNotification(xp); }));
    EXPECT_FALSE(notifications->Notif->ActiveSelf());
    // Shown by hand first, so that the hidden state after the award proves the handler switched it
    // off and not that it was never on.
    notifications->Notif->SetActive(true);

    levels->AddXP(70);
    EXPECT_FALSE(notifications->Notif->ActiveSelf());
    Frame();
    EXPECT_TRUE(notifications->Notif->ActiveSelf());
    EXPECT_EQ(notifications->DisplayText->Text(), "+70 XP");

    levels->AddXP(65);
    EXPECT_FALSE(notifications->Notif->ActiveSelf());
    Frame();
    EXPECT_TRUE(notifications->Notif->ActiveSelf());
    EXPECT_EQ(notifications->DisplayText->Text(), "+65 XP");
}

// Awards of one frame show in one flash, the last award's; a flash stopped before it showed
// leaves the next award of that frame to flash on its own.
TEST_F(PlayerLevelTest, TheAwardsOfOneFrameShowInOneFlash) {
    LoadAt(1, 0, 2000);
    levels->GetGameObject().Keep(levels->AddXpEvent.Connect([this](int xp) { notifications->ProcNotification(xp); }));

    levels->AddXP(10);
    levels->AddXP(20);
    levels->AddXP(30);
    // Each award hides the flash again and replaces the text, but only one showing is pending for
    // the next frame.
    EXPECT_FALSE(notifications->Notif->ActiveSelf());
    Frame();
    EXPECT_TRUE(notifications->Notif->ActiveSelf());
    EXPECT_EQ(notifications->DisplayText->Text(), "+30 XP");

    levels->AddXP(40);
    // Cancels the showing that the award of 40 had pending. If the handler still counted it as
    // pending, the award of 50 would wait for a routine that no longer runs.
    notifications->StopAllRoutines();
    levels->AddXP(50);
    Frame();
    EXPECT_TRUE(notifications->Notif->ActiveSelf());
    EXPECT_EQ(notifications->DisplayText->Text(), "+50 XP");
}

// The flash rises and fades within its time and then goes, so an award never stays on screen;
// the next award starts it over from its resting place.
TEST_F(PlayerLevelTest, TheFlashRisesAndFadesOutAndTheNextAwardStartsItOver) {
    LoadAt(1, 0, 2000);
    const auto flash = levels->AddXpEvent.Connect([this](int xp) { notifications->ProcNotification(xp); });
    auto* notif = notifications->Notif;
    // Resting height and opacity are read before the first award, as every later check measures
    // against them. Rising lowers the anchored y, so the helper subtracts the current y from restY
    // to get a positive rise.
    const float restY = notif->Rect().anchoredPosition.y;
    const float alpha = notifications->DisplayText->Color().a;
    const auto riseAndAlpha = [&] {
        return std::pair{restY - notif->Rect().anchoredPosition.y, notifications->DisplayText->Color().a};
    };

    levels->AddXP(400);
    Frame(0.1);  // it appears on the frame after the award, at rest and opaque
    ASSERT_TRUE(notif->ActiveSelf());
    EXPECT_EQ(riseAndAlpha(), std::pair(0.0f, alpha));
    // Six frames of 0.125 s make 0.75 s, half of the 1.5 s the flash lasts, hence half the rise
    // and half the opacity. The frame in which it appears does not count towards that time.
    for (int i = 0; i < 6; ++i) {
        Frame(0.125);
    }
    const auto [rise, faded] = riseAndAlpha();
    EXPECT_NEAR(rise, XPNotificationHandler::RiseDistance / 2, 0.01f);
    EXPECT_NEAR(faded, alpha / 2, 0.01f);

    levels->AddXP(65);  // halfway through: hidden for a frame, then at rest and opaque again
    EXPECT_FALSE(notif->ActiveSelf());
    Frame(0.1);
    EXPECT_TRUE(notif->ActiveSelf());
    EXPECT_EQ(notifications->DisplayText->Text(), "+65 XP");
    EXPECT_EQ(riseAndAlpha(), std::pair(0.0f, alpha));
    // Eleven frames reach 1.375 s and the twelfth exactly 1.5 s. Since 0.125 has an exact binary
    // form, the sum carries no rounding error that could shift the end by a frame.
    for (int i = 0; i < 11; ++i) {
        Frame(0.125);
    }
    EXPECT_TRUE(notif->ActiveSelf()) << "gone before its time";
    Frame(0.125);
    EXPECT_FALSE(notif->ActiveSelf()) << "still showing after 1.5 s";
    // The place and opacity are put back when the flash goes, so the hidden object is ready for
    // the next award.
    EXPECT_EQ(riseAndAlpha(), std::pair(0.0f, alpha));
}

}  // namespace
}  // namespace fe
