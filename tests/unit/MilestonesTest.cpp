/*
 * Checks the milestone ladder: owning enough units of a business moves it up a rung, multiplies
 * its speed or profit once, adds points and sends one announcement. The fixture places a
 * LevelTracker beside an AchievementTracker and collects announcements from the tracker's Proc
 * signal. Tests seed the owned count, call Load, change the count with Own or a purchase, and let
 * a frame pass for the tracker to notice. The rewards are then read from the player's record, and
 * Restart shows what survives a new start.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "progression/AchievementText.h"
#include "progression/AchievementTracker.h"
#include "progression/LevelDb.h"
#include "progression/LevelTracker.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

// The money scene with the milestone tracker (and the achievement tracker whose points it
// raises, holding no achievements of its own); every milestone announcement is kept.
class MilestonesTest : public test::BalanceFixture {
protected:
    void SetUp() override {
        BalanceFixture::SetUp();
        // The ladder is loaded before any scene is built, so the tracker has its rungs from the
        // start.
        LevelDb::Load();
        extra = [this](engine::Scene& s) {
            auto& object = s.CreateObject("Progression");
            achievements = &object.AddComponent<AchievementTracker>();
            achievements->BalanceManager = balance;
            milestones = &object.AddComponent<LevelTracker>();
            milestones->BalanceManager = balance;
            milestones->LevelUpIcon = "lvlUp";
            milestones->AchiTracker = achievements;
            // The connection is handed to the tracker's own object, because a restart builds a new
            // tracker and connects it afresh through this same hook.
            milestones->GetGameObject().Keep(
                milestones->Proc.Connect([this](const Achievement& a) { announced.push_back(a); }));
        };
    }

    // Clears the list before the base restart, not after it, so that an announcement made while
    // the scene starts again is still counted.
    void Restart() {
        announced.clear();
        BalanceFixture::Restart();
    }

    // Returns nullopt for a missing key, so a test can tell a multiplier that was never granted
    // from one stored as 1.
    static std::optional<double> Entry(const std::map<int, double>& map, int id) {
        const auto it = map.find(id);
        return it != map.end() ? std::optional<double>(it->second) : std::nullopt;
    }
    std::optional<double> Speed(int id = 0) { return Entry(Record().TimeMultipliers, id); }
    std::optional<double> Profit(int id = 0) { return Entry(Record().ProfitMultipliers, id); }
    void RefreshRow(int index = 0) {
        // Sets the row's elapsed time to the full interval so that the next frame refreshes it,
        // instead of stepping through many frames.
        views[static_cast<std::size_t>(index)]->frameTime = SimpleGeneratorView::RefreshInterval;
        Frame();
    }

    AchievementTracker* achievements = nullptr;
    LevelTracker* milestones = nullptr;
    std::vector<Achievement> announced;
};

// --- Entering a rung -------------------------------------------------------------------------

struct EnterCase {
    const char* name;
    int from;
    int to;
    int rung;
    // Nullopt means that the map must have no entry for the business, so a speed rung must leave
    // profit untouched and the other way round.
    std::optional<double> speed;
    std::optional<double> profit;
    int prevThreshold;
    int nextThreshold;
    const char* rewardText;
};

class EnterRung : public MilestonesTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterRung, GrantsTheHighestRungEnteredOnceWithOneAnnouncement) {
    const auto& c = GetParam();
    // Capturing the case by reference is fine here because the parameter outlives the test body,
    // and with it the Load call that uses the seed.
    seed = [&c](PlayerData& pd) { pd.OwnedGenerators[0] = c.from; };
    Load();
    ASSERT_TRUE(announced.empty()) << "the start grants nothing";

    Own(c.to);
    Frame();
    ASSERT_EQ(announced.size(), 1u);
    const Achievement& a = announced.front();
    EXPECT_EQ(a.Name, "Level Up");
    EXPECT_EQ(a.Points, 5);
    EXPECT_EQ(a.Icon, "lvlUp");
    EXPECT_EQ(RewardTextOf(a), c.rewardText);
    EXPECT_EQ(generators[0]->CurrentLevel.Current, c.rung);
    EXPECT_EQ(Speed(), c.speed);
    EXPECT_EQ(Profit(), c.profit);
    EXPECT_EQ(views[0]->PrevLevelProgThreshold, c.prevThreshold);
    EXPECT_EQ(views[0]->LevelProgThreshold, c.nextThreshold);
    EXPECT_EQ(Record().AchiPoints, 5);
    EXPECT_EQ(achievements->Points, 5);

    // Standing on the rung grants nothing more.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(Speed(), c.speed);
    EXPECT_EQ(Profit(), c.profit);
    EXPECT_EQ(Record().AchiPoints, 5);
}

// A jump pays only for the rung it lands on. Going from 0 to 100 passes the speed milestone at 25
// but gives just the x2 profit of rung 4, and reaching 7000 from 6000 gives the same single x3 as
// reaching it from 6999.
INSTANTIATE_TEST_SUITE_P(
    Ladder, EnterRung,
    ::testing::Values(
        EnterCase{"FirstMilestoneDoublesSpeed", 24, 25, 1, 2.0, std::nullopt, 25, 50, "x2 Speed"},
        EnterCase{"JumpFromNothingToHundred", 0, 100, 4, std::nullopt, 2.0, 100, 200, "x2 Profit"},
        EnterCase{"ThreeHundredIsTwentyfold", 299, 300, 6, std::nullopt, 20.0, 300, 400, "x20 Profit"},
        EnterCase{"SevenThousandSkipsTheRepeatedRow", 6999, 7000, 44, std::nullopt, 3.0, 7000, 7250, "x3 Profit"},
        EnterCase{"JumpIntoSevenThousand", 6000, 7000, 44, std::nullopt, 3.0, 7000, 7250, "x3 Profit"},
        EnterCase{"NineThousandEightHundred", 9799, 9800, 61, std::nullopt, 19999.0, 9800, 9999, "x19999 Profit"},
        EnterCase{"TopRung", 9998, 9999, 62, std::nullopt, 5.0, 9999, 10000, "x5 Profit"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Counts that enter no rung ---------------------------------------------------------------

struct QuietCase {
    const char* name;
    int start;
    std::vector<int> counts;  // one per frame
    int rung;
};

class NoMilestone : public MilestonesTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(NoMilestone, GrantsNothing) {
    const auto& c = GetParam();
    seed = [&c](PlayerData& pd) { pd.OwnedGenerators[0] = c.start; };
    Load();
    for (int count : c.counts) {
        Own(count);
        Frame();
    }
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(generators[0]->CurrentLevel.Current, c.rung);
    EXPECT_FALSE(Speed().has_value());
    EXPECT_FALSE(Profit().has_value());
    EXPECT_EQ(Record().AchiPoints, 0);
}

// In the last case 60 units stand on rung 2 from the start. Falling to 30 and 0 and climbing back
// to 60 and 74 earns nothing, and the rung is 2 again at the end.
INSTANTIATE_TEST_SUITE_P(Ladder, NoMilestone,
                         ::testing::Values(QuietCase{"WithinTheFirstRung", 0, {1, 10, 24}, 0},
                                           QuietCase{"PastTheTop", 9999, {10000, 25000}, 62},
                                           QuietCase{"UnitsLostAndRegained", 60, {30, 0, 60, 74}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The start ---------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    // Nullopt leaves the business out of the map altogether, which must give the same rung as an
    // entry of zero.
    std::optional<int> owned;
    int rung;
    int prevThreshold;
    int nextThreshold;
};

class StartRung : public MilestonesTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartRung, ComesFromTheUnitsOwnedAndGrantsNothing) {
    const auto& c = GetParam();
    seed = [&c](PlayerData& pd) {
        if (c.owned) {
            pd.OwnedGenerators[0] = *c.owned;
        }
        // Values other than 1 would expose a grant at the start: a doubling would turn 7 into 14
        // or 3 into 6, and the points would rise above 40.
        pd.ProfitMultipliers[0] = 7.0;
        pd.TimeMultipliers[0] = 3.0;
        pd.AchiPoints = 40;
    };
    Load();
    Frame();
    EXPECT_EQ(generators[0]->CurrentLevel.Current, c.rung);
    EXPECT_EQ(views[0]->PrevLevelProgThreshold, c.prevThreshold);
    EXPECT_EQ(views[0]->LevelProgThreshold, c.nextThreshold);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Profit(), 7.0);
    EXPECT_EQ(Speed(), 3.0);
    EXPECT_EQ(Record().AchiPoints, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Ladder, StartRung,
    ::testing::Values(StartCase{"NeverBought", std::nullopt, 0, 0, 25}, StartCase{"NoUnits", 0, 0, 0, 25},
                      StartCase{"OneShortOfTheFirst", 24, 0, 0, 25}, StartCase{"OnTheFirst", 25, 1, 25, 50},
                      StartCase{"Hundred", 100, 4, 100, 200}, StartCase{"SevenThousand", 7000, 44, 7000, 7250},
                      StartCase{"TopOfTheLadder", 10000, 0, 10000, 25},
                      StartCase{"FarPastTheTop", 20000, 0, 10000, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Exactly once ------------------------------------------------------------------------------

TEST_F(MilestonesTest, RewardsReachCycleTimeAndProfitExactlyOnceAcrossFramesAndRestarts) {
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 24; };
    Load();
    Generator& gen = *generators[0];
    // One unit on top of the seeded 24 reaches 25, the first milestone, through a real purchase
    // rather than by setting the count.
    balance->BuyGenerator(gen, 1, true);
    // The controllers refresh before the tracker, so the new speed shows from the next refresh.
    Frame();
    RefreshRow();
    ASSERT_EQ(announced.size(), 1u);
    // The undivided time for 25 units is taken from the generator and halved by hand, so the row
    // must show the x2 speed applied exactly once.
    const float halved = gen.CalculateGenerationTime(25, 1) / 2.0f;
    EXPECT_FLOAT_EQ(static_cast<float>(views[0]->ActualTimeToGenerate()), halved);
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(Speed(), 2.0);

    // The pause saves the record; the next start finds the milestone granted already.
    Record().Save();
    Restart();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    RefreshRow();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Speed(), 2.0);
    EXPECT_FLOAT_EQ(static_cast<float>(views[0]->ActualTimeToGenerate()), halved);

    // Rung 4 in one purchase: profit doubles once, speed stays.
    balance->BuyGenerator(*generators[0], 75, true);
    RefreshRow();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(Profit(), 2.0);
    EXPECT_EQ(Speed(), 2.0);
    Record().Save();
    Restart();
    RefreshRow();
    RefreshRow();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(Profit(), 2.0);
    EXPECT_EQ(Speed(), 2.0);
    // Income must match the generator's own figure for 100 units at a profit multiplier of 2.
    // Applying the reward again after the restart would give a larger one.
    EXPECT_DOUBLE_EQ(views[0]->Income(), generators[0]->CalculateIncome(100, 2.0, 0.0));
    // Two milestones at 5 points each, with neither restart adding more.
    EXPECT_EQ(Record().AchiPoints, 10);
}

TEST_F(MilestonesTest, AKillRightAfterTheMilestoneKeepsItsReward) {
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 24; };
    Load();
    balance->BuyGenerator(*generators[0], 1, true);
    Frame();
    ASSERT_EQ(Speed(), 2.0);
    // No pause and no quit: the next start reads only what was stored by then.
    Restart();
    Frame();
    EXPECT_EQ(Speed(), 2.0);
    EXPECT_EQ(Record().OwnedGenerators[0], 25);
}

// The tracker reads the record its balance manager holds now: a record replaced after the
// start (and the old one gone) is the one that gets the milestone.
TEST_F(MilestonesTest, AMilestoneAfterTheRecordWasReplacedGoesIntoTheNewRecord) {
    // Replaces the fixture's hook with a scene that has no AchievementTracker, so AchiTracker
    // stays unset and the points can be seen only in the record.
    extra = [this](engine::Scene& s) {
        milestones = &s.CreateObject("Progression").AddComponent<LevelTracker>();
        milestones->BalanceManager = balance;
        milestones->GetGameObject().Keep(
            milestones->Proc.Connect([this](const Achievement& a) { announced.push_back(a); }));
    };
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 24; };
    Load();
    Frame();
    ASSERT_TRUE(announced.empty());
    // The assignment destroys the old record, so any pointer to it kept from the start would now
    // dangle.
    balance->PlayerData = std::make_unique<PlayerData>(settings, log);
    balance->PlayerData->Load();
    // The global pointer does not own the record and has to be moved to the new one by hand.
    GlobalRefs::PlayerData = balance->PlayerData.get();
    // Taken from the new record after its Load, so the check below measures only what the
    // milestone adds.
    const int points = Record().AchiPoints;
    Own(25);
    Frame();
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(Speed(), 2.0);
    EXPECT_EQ(Record().AchiPoints, points + LevelTracker::PointsPerLevel);
}

TEST_F(MilestonesTest, BusinessesPassingMilestonesInOneFrameEachGetTheirOwn) {
    // Set before Load, since the scene is built from this list.
    businesses = {test::BusinessSetup{0}, test::BusinessSetup{1}, test::BusinessSetup{2}};
    seed = [](PlayerData& pd) { pd.ProfitMultipliers[1] = 3.0; };
    Load();
    Own(25, 0);
    Own(300, 1);
    // Ten units stay below the first milestone at 25, so the third business must get neither an
    // announcement nor a multiplier.
    Own(10, 2);
    Frame();
    ASSERT_EQ(announced.size(), 2u);
    // The announcements follow the order of the businesses, and each carries the reward of its own
    // rung.
    EXPECT_EQ(RewardTextOf(announced[0]), "x2 Speed");
    EXPECT_EQ(RewardTextOf(announced[1]), "x20 Profit");
    EXPECT_EQ(Speed(0), 2.0);
    EXPECT_FALSE(Profit(0).has_value());
    // The reward multiplies what is already stored: 3 x 20 = 60.
    EXPECT_EQ(Profit(1), 60.0);
    EXPECT_FALSE(Speed(1).has_value());
    EXPECT_FALSE(Speed(2).has_value());
    EXPECT_FALSE(Profit(2).has_value());
    EXPECT_EQ(Record().AchiPoints, 10);
    EXPECT_EQ(achievements->Points, 10);
}

}  // namespace
}  // namespace fe
