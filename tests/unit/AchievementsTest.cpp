/*
 * Runs the achievement and milestone trackers, their views and the notification panel in a small
 * scene, and checks what they announce, store and show. A test first fills `table` or `seed`, then
 * calls Load, which builds the scene through the `extra` hook. After that it changes unit counts
 * and steps frames, because the trackers react on a frame and not at the change itself. Results
 * are read from the announcements kept by the fixture, from the live record, and from a second
 * record loaded afresh out of the settings.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "progression/AchievementCatalog.h"
#include "progression/AchievementNotificationHandler.h"
#include "progression/AchievementPopup.h"
#include "progression/AchievementProgressView.h"
#include "progression/AchievementText.h"
#include "progression/AchievementTracker.h"
#include "progression/AchievementView.h"
#include "progression/LevelDb.h"
#include "progression/LevelTracker.h"
#include "progression/Stats.h"
#include "scenes/NotificationPanelBuilder.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

// The name is derived from the id, so id 1 becomes "Goal 1"; the check for the duplicate-id log
// line depends on that text.
AchievementGoal Goal(int id, int business, int count, int points, RewardType type = RewardType::None, int value = 0,
                     std::string customText = "") {
    AchievementGoal g;
    g.Info.Id = id;
    g.Info.Name = "Goal " + std::to_string(id);
    g.Info.CustomText = std::move(customText);
    g.Info.Points = points;
    g.Info.RewardType = type;
    g.Info.RewardValue = value;
    g.TargetGeneratorId = business;
    g.TargetCount = count;
    return g;
}

// Two businesses, the achievement tracker over `table` and the milestone tracker beside it;
// every achievement announcement is kept.
class AchievementsTest : public test::BalanceFixture {
protected:
    void SetUp() override {
        BalanceFixture::SetUp();
        LevelDb::Load();
        businesses = {test::BusinessSetup{0}, test::BusinessSetup{1}};
        // This hook runs when the scene is built, not in SetUp. It reads `table` at that moment,
        // so a test must fill the table before Load, and `tracker` and `milestones` stay null
        // until then.
        extra = [this](engine::Scene& s) {
            auto& object = s.CreateObject("Progression");
            tracker = &object.AddComponent<AchievementTracker>();
            tracker->BalanceManager = balance;
            tracker->Achievements = table;
            tracker->GetGameObject().Keep(
                tracker->Proc.Connect([this](const Achievement& a) { announced.push_back(a.Id); }));
            milestones = &object.AddComponent<LevelTracker>();
            milestones->BalanceManager = balance;
            // Milestone rungs pay into the achievement tracker's point total, which is why the two
            // are linked: in the points test below, 83 points become 88 when a rung is entered.
            milestones->AchiTracker = tracker;
        };
    }

    void Restart() {
        // Cleared before the base restart, so that anything raised while the scene comes up again
        // is still caught.
        announced.clear();
        BalanceFixture::Restart();
    }
    // The record as the next start reads it.
    PlayerData Stored() {
        // A second record over the same settings store sees only what has been saved. A change
        // that lives only in the running game's record does not show up here.
        PlayerData pd(settings, log);
        pd.Load();
        return pd;
    }
    // Keeps a missing entry apart from a stored value. Indexing the map could not do that, as it
    // would insert a 0, and it does not compile on a const map.
    static std::optional<double> Entry(const std::map<int, double>& map, int id) {
        const auto it = map.find(id);
        return it != map.end() ? std::optional<double>(it->second) : std::nullopt;
    }

    std::vector<AchievementGoal> table;
    AchievementTracker* tracker = nullptr;
    LevelTracker* milestones = nullptr;
    std::vector<int> announced;
    // Set only by the test that adds an achievement row; null in the others.
    engine::Label* requirement = nullptr;
};

// --- Rewards -----------------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    // The four optional factors belong to business 1. An empty one means the map has no entry at
    // all, which the checks treat as different from any number.
    std::optional<double> profitBefore;
    std::optional<double> speedBefore;
    RewardType type;
    int value;
    std::optional<double> profitAfter;
    std::optional<double> speedAfter;
    const char* rewardText;
};

class AchievementReward : public AchievementsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(AchievementReward, CompletingGrantsPointsRewardAndCountsAndSavesOnce) {
    const auto& c = GetParam();
    table = {Goal(42, 1, 10, 15, c.type, c.value, "A lootbox to open")};
    seed = [&c](PlayerData& pd) {
        // One unit short of the target of 10, so the first frame must announce nothing and
        // whatever follows comes from the step to 10.
        pd.OwnedGenerators[1] = 9;
        if (c.profitBefore) {
            pd.ProfitMultipliers[1] = *c.profitBefore;
        }
        if (c.speedBefore) {
            pd.TimeMultipliers[1] = *c.speedBefore;
        }
    };
    Load();
    Frame();
    ASSERT_TRUE(announced.empty());
    EXPECT_EQ(tracker->Achievements[0].RewardText(), c.rewardText);

    Own(10, 1);
    Frame();
    // A second frame at the same count would show a reward paid twice: an entry of 2 with a x3
    // reward has to end at 6, not 18.
    Frame();
    EXPECT_EQ(announced, std::vector<int>{42});
    EXPECT_TRUE(tracker->Achievements[0].IsCompleted);
    EXPECT_EQ(tracker->Points, 15);
    EXPECT_EQ(StatsCollector::Instance()[Stats::REWARDS_UNLOCKED], 1.0);
    // Saved at once, reward included.
    const PlayerData stored = Stored();
    EXPECT_EQ(stored.CompletedAchievements, std::vector<int>{42});
    EXPECT_EQ(stored.AchiPoints, 15);
    EXPECT_EQ(Entry(stored.ProfitMultipliers, 1), c.profitAfter);
    EXPECT_EQ(Entry(stored.TimeMultipliers, 1), c.speedAfter);
    // The reward belongs to the business the goal counts, so business 0 must not even gain an
    // entry.
    EXPECT_FALSE(Entry(stored.ProfitMultipliers, 0).has_value());
}

// A factor multiplies the entry that is there, and a missing entry counts as 1: 2 with x3 gives 6,
// none with x3 gives 3. A speed reward takes 4 to 8 and leaves the profit at 5. Lootbox and
// mini-game rewards change neither map, yet the goal still completes, pays its points and shows
// the custom text. A factor of 0 is refused, so 2 stays 2 instead of wiping out the profit.
INSTANTIATE_TEST_SUITE_P(
    Types, AchievementReward,
    ::testing::Values(RewardCase{"ProfitOnAnEntry", 2.0, std::nullopt, RewardType::ProfitUpgrade, 3, 6.0, std::nullopt,
                                 "x3 Profit"},
                      RewardCase{"ProfitWithoutEntry", std::nullopt, std::nullopt, RewardType::ProfitUpgrade, 3, 3.0,
                                 std::nullopt, "x3 Profit"},
                      RewardCase{"SpeedLeavesProfit", 5.0, 4.0, RewardType::SpeedUpgrade, 2, 5.0, 8.0, "x2 Speed"},
                      RewardCase{"LootboxGrantsNothingHere", 2.0, std::nullopt, RewardType::Lootbox, 4, 2.0,
                                 std::nullopt, "A lootbox to open"},
                      RewardCase{"MiniGameTryGrantsNothingHere", std::nullopt, std::nullopt, RewardType::MiniGameTry, 1,
                                 std::nullopt, std::nullopt, "A lootbox to open"},
                      RewardCase{"ZeroFactorIsRefused", 2.0, std::nullopt, RewardType::ProfitUpgrade, 0, 2.0,
                                 std::nullopt, "x0 Profit"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- When one completes ------------------------------------------------------------------------

struct CountCase {
    const char* name;
    // Empty means the business is not in the unit map at all, as for one that was never bought.
    std::optional<int> owned;
    bool completes;
    const char* requirement;
};

class AchievementCount : public AchievementsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(AchievementCount, CompletesAtTheTargetCountOrMore) {
    const auto& c = GetParam();
    table = {Goal(1, 0, 50, 10)};
    seed = [&c](PlayerData& pd) {
        if (c.owned) {
            pd.OwnedGenerators[0] = *c.owned;
        }
    };
    // Wraps the fixture's hook instead of replacing it. The old hook is copied into `inner` before
    // `extra` is overwritten, and it must run first, because the view takes `tracker`, which is
    // null until then.
    extra = [this, inner = extra](engine::Scene& s) {
        inner(s);
        auto& row = s.CreateObject("Row");
        auto& view = row.AddComponent<AchievementView>();
        view.Tracker = tracker;
        view.AchievementId = 1;
        view.Requirement = &row.CreateChild("Requirement").AddComponent<engine::Label>();
        view.RequirementCompletedColor = engine::Color::White();
        requirement = view.Requirement;
    };
    Load();
    Frame();
    EXPECT_EQ(tracker->Achievements[0].IsCompleted, c.completes);
    EXPECT_EQ(announced.size(), c.completes ? 1u : 0u);
    // The displayed count stops at the target: 49 units read 49/50, but 80 units read 50/50.
    EXPECT_EQ(requirement->Text(), c.requirement);
}

INSTANTIATE_TEST_SUITE_P(Counts, AchievementCount,
                         ::testing::Values(CountCase{"NeverBought", std::nullopt, false, "0/50"},
                                           CountCase{"OneShort", 49, false, "49/50"},
                                           CountCase{"Exactly", 50, true, "50/50"},
                                           CountCase{"More", 80, true, "50/50"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ids 7, 3, 4, 9 are unsorted and business 1 comes first, so the result 7, 3, 9 follows table
// order; goal 4 needs 50 units and stays open. Both factors on business 0 build up, 2 times 5
// making 10, and the points are 10 + 20 + 40 = 70. Five units stay below the first milestone rung
// at 25, so no rung adds to these sums.
TEST_F(AchievementsTest, SeveralInOneFrameCompleteInTableOrderEachWithItsOwnSave) {
    table = {Goal(7, 1, 5, 10), Goal(3, 0, 5, 20, RewardType::ProfitUpgrade, 2), Goal(4, 0, 50, 30),
             Goal(9, 0, 1, 40, RewardType::ProfitUpgrade, 5)};
    Load();
    Own(5, 0);
    Own(5, 1);
    Frame();
    EXPECT_EQ(announced, (std::vector<int>{7, 3, 9}));
    EXPECT_EQ(Record().CompletedAchievements, (std::vector<int>{7, 3, 9}));
    EXPECT_EQ(Entry(Stored().ProfitMultipliers, 0), 10.0);
    EXPECT_EQ(Stored().AchiPoints, 70);
    EXPECT_EQ(StatsCollector::Instance()[Stats::REWARDS_UNLOCKED], 3.0);
}

TEST_F(AchievementsTest, ACompletedOneStaysCompletedThroughLostUnitsAndRestartsUntilTheReset) {
    table = {Goal(5, 0, 10, 25, RewardType::ProfitUpgrade, 3)};
    Load();
    Own(10);
    Frame();
    ASSERT_EQ(announced.size(), 1u);
    // Dropping to 0 and rising to 12 crosses the target of 10 a second time. The remembered
    // completion decides, not the count, so no second announcement may come.
    Own(0);
    Frame();
    Own(12);
    Frame();
    EXPECT_EQ(announced.size(), 1u);

    Restart();
    Frame();
    Frame();
    EXPECT_TRUE(tracker->Achievements[0].IsCompleted);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(tracker->Points, 25);
    // Had the restart granted the reward again, this would be 3 times 3, so 9.
    EXPECT_EQ(Entry(Record().ProfitMultipliers, 0), 3.0);

    // The investors reset empties the run; the next run earns it again on fresh multipliers.
    Record().CompletedAchievements.clear();
    Record().AchiPoints = 0;
    Record().OwnedGenerators.clear();
    Record().ProfitMultipliers.clear();
    // Saved so that the next start finds the emptied run. With the old multiplier left in, earning
    // the goal again would give 9 instead of 3, and with the old points left in, 50 instead of 25.
    Record().Save();
    Restart();
    Own(10);
    Frame();
    EXPECT_EQ(announced, std::vector<int>{5});
    EXPECT_EQ(Entry(Record().ProfitMultipliers, 0), 3.0);
    EXPECT_EQ(tracker->Points, 25);
}

// Both trackers test again only on a frame where some unit count moved; a purchase after a long
// quiet spell completes the achievement and enters the milestone on that very frame.
TEST_F(AchievementsTest, APurchaseAfterQuietFramesCompletesAndEntersOnItsFrame) {
    table = {Goal(8, 1, 25, 10)};
    seed = [](PlayerData& pd) {
        // One short of 25, which is both the goal's target and the first milestone rung, so a
        // single purchase has to set off both trackers.
        pd.OwnedGenerators[1] = 24;
        pd.StoredBalance = 1e6;
    };
    Load();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    ASSERT_TRUE(announced.empty());
    ASSERT_EQ(generators[1]->CurrentLevel.Current, 0);

    balance->BuyGenerator(*generators[1], 1, false);
    Frame();
    EXPECT_EQ(announced, std::vector<int>{8});
    EXPECT_EQ(generators[1]->CurrentLevel.Current, 1) << "the first rung is at 25 units";
    EXPECT_EQ(tracker->Points, 10 + LevelTracker::PointsPerLevel);
}

// --- Points ------------------------------------------------------------------------------------

TEST_F(AchievementsTest, MaximumCountsEveryAchievementAndFivePointsPerMilestoneRung) {
    // Targets of 1000 keep all ten goals open, so only a milestone can move the points in this
    // test.
    for (int i = 0; i < 10; ++i) {
        table.push_back(Goal(i, i % 2, 1000, 10));
    }
    seed = [](PlayerData& pd) {
        pd.AchiPoints = 83;
        pd.OwnedGenerators[0] = 24;
    };
    // Captured by reference and filled when Load builds the scene, so it may be used only after
    // that call.
    engine::Image* bar = nullptr;
    extra = [this, inner = extra, &bar](engine::Scene& s) {
        inner(s);
        auto& view = s.CreateObject("AchievementProgress").AddComponent<AchievementProgressView>();
        view.Tracker = tracker;
        view.ProgressBar = bar = &view.GetGameObject().AddComponent<engine::Image>();
    };
    Load();
    // Ten goals of 10 points make the 100; the rungs add 5 each. The 83 points come straight from
    // the seeded record, not from completed goals.
    const int max = 100 + 5 * static_cast<int>(LevelDb::LevelCount);
    EXPECT_EQ(tracker->MaxPoints(), max);
    EXPECT_FLOAT_EQ(tracker->PercentCompletion(), 83.0f / static_cast<float>(max));
    EXPECT_FLOAT_EQ(bar->FillAmount(), 83.0f / static_cast<float>(max));
    // A milestone raises the same points, and the bar follows on the next frame.
    Own(25);
    Frame();
    // Going from 24 to 25 units enters the first rung, worth 5 points, in the tracker and the
    // record alike.
    EXPECT_EQ(tracker->Points, 88);
    EXPECT_EQ(Record().AchiPoints, 88);
    Frame();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 88.0f / static_cast<float>(max));
}

TEST_F(AchievementsTest, GetAchievementFindsTheFirstWithTheIdAndTheTableFaultsAreLogged) {
    // Id 1 appears twice, with targets 5 and 7, so finding 5 shows that the earlier row wins.
    // Business 8 is not one of the two in the scene. Both faults are logged and lookups go on
    // working.
    table = {Goal(1, 0, 5, 1), Goal(2, 0, 6, 2), Goal(1, 0, 7, 3), Goal(3, 8, 1, 4)};
    Load();
    ASSERT_NE(tracker->GetAchievement(1), nullptr);
    EXPECT_EQ(tracker->GetAchievement(1)->TargetCount, 5);
    EXPECT_EQ(tracker->GetAchievement(2)->TargetCount, 6);
    EXPECT_EQ(tracker->GetAchievement(99), nullptr);
    EXPECT_TRUE(log.Contains("Achievement id 1 (\"Goal 1\") is used twice"));
    EXPECT_TRUE(log.Contains("counts business 8, which the scene lacks"));
}

TEST(AchievementCatalogTest, EveryBusinessHasARisingLadderOfUniqueAchievements) {
    const auto all = AchievementCatalog::All();
    std::set<int> ids;
    // The last target seen for each business. A business not met yet reads as 0, so its first
    // target must be at least 1, and each later one must exceed the one before it in catalog
    // order.
    std::map<int, int> lastCount;
    for (const auto& goal : all) {
        SCOPED_TRACE(goal.Info.Name);
        EXPECT_TRUE(ids.insert(goal.Info.Id).second);
        EXPECT_GE(goal.TargetGeneratorId, 0);
        EXPECT_LT(goal.TargetGeneratorId, 10);
        EXPECT_GT(goal.TargetCount, lastCount[goal.TargetGeneratorId]);
        lastCount[goal.TargetGeneratorId] = goal.TargetCount;
        EXPECT_GT(goal.Info.Points, 0);
        EXPECT_FALSE(goal.RewardText().empty());
        if (goal.Info.RewardType == RewardType::ProfitUpgrade || goal.Info.RewardType == RewardType::SpeedUpgrade) {
            // A factor of 1 would change nothing, and 0 is refused, as the reward cases above
            // show.
            EXPECT_GE(goal.Info.RewardValue, 2);
        }
    }
    // The loop cannot notice a business that has no goals. With ids held to 0 through 9, ten keys
    // mean that each business has at least one.
    EXPECT_EQ(lastCount.size(), 10u);
}

// --- The notification panel --------------------------------------------------------------------

// The game's panel as the scene builder makes it, over ten businesses and the level manager.
class NotificationPanelTest : public test::BalanceFixture {
protected:
    void SetUp() override {
        BalanceFixture::SetUp();
        LevelDb::Load();
        businesses.clear();
        for (int id = 0; id < 10; ++id) {
            businesses.push_back(test::BusinessSetup{id});
        }
        extra = [this](engine::Scene& s) {
            // Created before the builder runs, since the finished card sits two levels below this
            // object, as the first panel test checks.
            s.CreateObject("Panels");
            parts = NotificationPanelBuilder::Build(s, systems, views);
        };
    }

    // Valid only after Load, because `parts` is filled when the scene is built.
    engine::GameObject& Card() const { return *parts.notification->NotificationContainer; }
    bool Shown() const { return Card().ActiveInHierarchy(); }
    std::vector<std::string> Texts() const {
        // Name, reward, points, picture: the expected rows in the tests below follow this order.
        const auto* n = parts.notification;
        return {n->Name->Text(), n->RewardText->Text(), n->Points->Text(), n->Image->Picture()};
    }
    bool Tap() { return Card().GetComponent<engine::Button>()->Click(); }

    NotificationPanelBuilder::Parts parts;
};

TEST_F(NotificationPanelTest, AnnouncementsComeUpOneAfterAnotherInTheOrderRaisedEachAfterATap) {
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 0; };
    Load();
    ASSERT_EQ(Card().Parent()->Parent()->Name(), "Panels");
    EXPECT_FALSE(Shown());

    // Raised before the units change, so the level card heads the queue.
    levels->AddXP(2000);  // level 2
    Own(25);              // milestone and the first two rickshaw achievements in the next frame
    Frame();
    // Within the frame after Own, the achievement tracker announces ahead of the milestone
    // tracker, so both rickshaw cards come before "Level Up".
    const std::vector<std::vector<std::string>> expected = {
        {"Level 2", "Grats!", "10", "lvlUp"},
        {"First Pedal", "Welcome aboard!", "5", "biz_rickshaw"},
        {"Pedal Pusher", "x2 Profit", "10", "biz_rickshaw"},
        {"Level Up", "x2 Speed", "5", "lvlUp"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // A tap only hides the card; it takes this frame to bring up the next one.
        Frame();
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Texts(), expected[i]);
        // Counts the cards waiting behind the one shown, so over the four rows it runs 3, 2, 1, 0.
        EXPECT_EQ(parts.notification->PendingCount(), expected.size() - 1 - i);
        // Further frames leave it up.
        Frame();
        EXPECT_TRUE(Shown());
        ASSERT_TRUE(Tap());
        // Hidden for one frame before the next comes up, so its appearance starts again.
        EXPECT_FALSE(Shown());
    }
    Frame();
    Frame();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(parts.notification->Current().has_value());
}

TEST_F(NotificationPanelTest, WithoutTheQueueTheLastRaisedInAFrameIsShown) {
    Load();
    // With the queue off, a new announcement replaces the one held. Both are raised before the
    // next frame, so "First" is never shown and nothing is left pending after "Second".
    parts.notification->QueueAnnouncements = false;
    Achievement first;
    first.Name = "First";
    Achievement second;
    second.Name = "Second";
    second.RewardType = RewardType::SpeedUpgrade;
    second.RewardValue = 2;
    second.Points = 5;
    // Raised directly on the milestone tracker's signal, so no unit count has to change.
    parts.milestones->Proc.Invoke(log, "test", first);
    parts.milestones->Proc.Invoke(log, "test", second);
    Frame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Second", "x2 Speed", "5", ""}));
    EXPECT_EQ(parts.notification->PendingCount(), 0u);
    ASSERT_TRUE(Tap());
    Frame();
    EXPECT_FALSE(Shown());
}

TEST_F(NotificationPanelTest, AchievementsAndMilestonesReachTheRecordThroughTheBuiltTrackers) {
    Load();
    Own(100, 3);
    Frame();
    // Trams: 1, 10 and 60 units (profit x2, speed x2) and rung 4 (profit x2) at once.
    EXPECT_EQ(Record().CompletedAchievements, (std::vector<int>{30, 31, 32}));
    // The goal's x2 and the rung's x2 multiply to 4.
    EXPECT_EQ(Record().ProfitMultipliers[3], 4.0);
    EXPECT_EQ(Record().TimeMultipliers[3], 2.0);
    // The three goals pay 5, 10 and 15. The last 5 is for the milestone: jumping straight to rung
    // 4 pays for one entry, not for each rung passed.
    EXPECT_EQ(Record().AchiPoints, 5 + 10 + 15 + 5);
    EXPECT_EQ(parts.milestones->LevelUpIcon, "lvlUp");
}

// Show and Hide both fire "proc"; a tap toggles; MaybeShow shows only on a draw above
// 1 - MaybeShowChance, and never without a random source.
TEST_F(AchievementsTest, ThePopupTogglesOnTapsAndShowsByChanceOnlyAboveTheThreshold) {
    engine::GameObject* content = nullptr;
    AchievementPopup* popup = nullptr;
    engine::Animator* animator = nullptr;
    // Replaces the fixture's hook without calling it, so this scene has no trackers and the popup
    // stands alone.
    extra = [&](engine::Scene& s) {
        auto& holder = s.CreateObject("Tip");
        animator = &holder.AddComponent<engine::Animator>();
        popup = &holder.AddComponent<AchievementPopup>();
        content = &holder.CreateChild("Bubble");
        popup->Content = content;
    };
    Load();
    EXPECT_FALSE(content->ActiveSelf());

    popup->Tap();
    EXPECT_TRUE(popup->Visible() && content->ActiveSelf());
    popup->Tap();
    EXPECT_FALSE(popup->Visible() || content->ActiveSelf());
    // One trigger for the tap that showed it and one for the tap that hid it.
    EXPECT_EQ(animator->TriggerCount(AchievementPopup::PROC_TRIGGER), 2);

    // About one opening in five shows the tip, drawn from the generator it is given.
    engine::GameRandom random(11);
    popup->Random = &random;
    int shown = 0;
    constexpr int Openings = 10000;
    for (int i = 0; i < Openings; ++i) {
        // Hidden before each draw, since a popup left visible by an earlier round would be counted
        // even when its own draw failed.
        popup->Hide();
        popup->MaybeShow();
        EXPECT_EQ(content->ActiveSelf(), popup->Visible());
        shown += popup->Visible() ? 1 : 0;
    }
    // The expected count is 2000, and the deviation is the square root of 10000 × 0.2 × 0.8, which
    // is 40, so 1840 to 2160 passes. The fixed seed makes the draws repeat from run to run.
    EXPECT_NEAR(shown, Openings / 5, 4 * 40);  // four standard deviations of 10000 draws at 0.2
}

}  // namespace
}  // namespace fe
