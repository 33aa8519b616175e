/*
 * Tests reward boxes from the random draw to the screen. The first tests work on plain data:
 * rarity thresholds, draw frequencies against the listed odds, box slots and the candidate table.
 * The payout tests then load a scene, pay a hand-built box and compare the player record, balance,
 * coins, statistics, analytics and saved data. The last group drives the rewards panel through
 * preparing, opening and frame steps, where one tap draws, pays and saves the box before its items
 * are revealed. Seeds are fixed throughout, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/Currencies.h"
#include "engine/GameRandom.h"
#include "engine/Label.h"
#include "monetization/IAPManager.h"
#include "monetization/Lootbox.h"
#include "monetization/LootboxCatalog.h"
#include "monetization/LootboxItemView.h"
#include "monetization/LootboxOdds.h"
#include "monetization/LootboxOpenView.h"
#include "monetization/LootboxRewardManager.h"
#include "monetization/RarityHelper.h"
#include "monetization/RewardsButton.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "support/RewardsScene.h"

namespace fe {
namespace {

using T = LootboxRewardType;

// Builds a table entry with just the fields a test cares about. A target of -1 ties the reward to
// no business, while 0 or above is a business id. Entries left with the default text can't be told
// apart by it, so such tests compare addresses or rarities.
LootboxItem Candidate(Rarity r, T type, double value = 1, int target = -1, std::string text = "item") {
    LootboxItem item;
    item.Rarity = r;
    item.RewardType = type;
    item.RewardValue = value;
    item.TargetGenerator = target;
    item.DescText = std::move(text);
    return item;
}

TEST(RarityHelper, DrawsMapToRaritiesByCumulativeThresholds) {
    // Each upper bound belongs to the rarer side: 0.01 is still Legendary and 0.0101 is Epic, 0.09
    // is Epic and 0.095 is Rare, 0.1 is Rare and 0.1001 is Common. The bands are therefore 1, 8, 1
    // and 90 percent wide.
    const struct {
        double x;
        Rarity rarity;
    } cases[] = {
        {0.0, Rarity::Legendary}, {0.005, Rarity::Legendary}, {0.01, Rarity::Legendary}, {0.0101, Rarity::Epic},
        {0.05, Rarity::Epic},     {0.09, Rarity::Epic},       {0.095, Rarity::Rare},     {0.1, Rarity::Rare},
        {0.1001, Rarity::Common}, {0.5, Rarity::Common},      {0.999, Rarity::Common},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RarityHelper::RarityOfDraw(c.x), c.rarity) << c.x;
    }
}

TEST(RarityHelper, EachRarityHasItsColourAndAnythingElseTheFallback) {
    EXPECT_EQ(RarityHelper::GetRarityColor(Rarity::Common).ToHex(), "#FFFFFFFF");
    EXPECT_EQ(RarityHelper::GetRarityColor(Rarity::Rare).ToHex(), "#87CEEBFF");
    EXPECT_EQ(RarityHelper::GetRarityColor(Rarity::Epic).ToHex(), "#EE82EEFF");
    EXPECT_EQ(RarityHelper::GetRarityColor(Rarity::Legendary).ToHex(), "#FFBD63FF");
    // 7 matches no named rarity, so this takes the path for unknown values, whose colour differs
    // from the four above.
    EXPECT_EQ(RarityHelper::GetRarityColor(static_cast<Rarity>(7)).ToHex(), "#FFFF00FF");
}

// Within four standard deviations of a binomial count: a sound draw fails this about once in
// sixteen thousand runs, and the seed is fixed, so it fails only when the draw changes.
void ExpectNear(int count, int n, double p, const std::string& what) {
    // For n = 100000 and p = 0.01 sigma is about 31.5, so counts from roughly 875 to 1125 pass.
    // With p at 0 or 1 sigma is zero, and the tiny constant below then absorbs rounding in n * p.
    const double sigma = std::sqrt(n * p * (1 - p));
    EXPECT_NEAR(count, n * p, 4 * sigma + 1e-9) << what << ": " << count << " of " << n << ", expected " << n * p;
}

TEST(LootboxDraw, HundredThousandSlotsMatchThePublishedOdds) {
    const auto& candidates = LootboxCatalog::Candidates();
    PlayerData owner;
    // Owning businesses 0 to 9 keeps their unit rewards in the draw. Without them those rewards
    // would be left out and their share would move to others, so the counts would no longer fit
    // the listed odds.
    for (int id = 0; id < 10; ++id) {
        owner.OwnedGenerators[id] = 1;
    }
    engine::GameRandom random(0x0123456789ABCDEFULL);
    constexpr int N = 100'000;
    const Lootbox lb = LootboxRewardManager::Draw(candidates, N, owner, random);
    // Keyed by address: the box holds pointers into the candidate table instead of copies, so the
    // same entry drawn twice counts under one key. The table has to outlive the box.
    std::map<const LootboxItem*, int> seen;
    std::map<Rarity, int> byRarity;
    for (const auto* item : lb.Items()) {
        ASSERT_NE(item, nullptr);
        ++seen[item];
        ++byRarity[item->Rarity];
    }
    for (const Rarity r : RarityHelper::RarestFirst) {
        ExpectNear(byRarity[r], N, RarityHelper::ChanceOf(r), RarityHelper::NameOf(r));
    }
    // Each candidate's published line is its rarity's chance times its share within the rarity.
    Rarity current = Rarity::Common;
    double rarityChance = 0;
    // Lines arrive as a rarity heading followed by the items of that rarity, so the last heading
    // seen supplies the rarity and chance for the item lines after it.
    for (const auto& line : LootboxOdds::Lines(candidates)) {
        if (line.Heading) {
            current = line.Rarity;
            rarityChance = line.Chance;
            continue;
        }
        // Looks the candidate up by rarity and text, because an odds line carries no pointer. Two
        // entries of one rarity with the same text would both resolve to the first, and its count
        // would come out too low.
        const auto it = std::find_if(candidates.begin(), candidates.end(), [&](const LootboxItem& c) {
            return c.Rarity == current && c.DescText == line.Text;
        });
        ASSERT_NE(it, candidates.end()) << line.Text;
        // An item with half of the Common share, for example, is expected in 0.9 * 0.5 of the
        // slots, which is 45000 of 100000.
        ExpectNear(seen[&*it], N, rarityChance * line.Chance, line.Text);
    }
}

TEST(LootboxDraw, UnitRewardsForBusinessesNotOwnedGiveTheirShareToTheRest) {
    const std::vector<LootboxItem> candidates{
        Candidate(Rarity::Common, T::Coins, 1),    Candidate(Rarity::Common, T::Generators, 5, 3),
        Candidate(Rarity::Rare, T::Coins, 2),      Candidate(Rarity::Epic, T::Coins, 3),
        Candidate(Rarity::Legendary, T::Coins, 4),
    };
    PlayerData nothingOwned;
    engine::GameRandom random(42);
    const Lootbox lb = LootboxRewardManager::Draw(candidates, 20'000, nothingOwned, random);
    int coins = 0;
    for (const auto* item : lb.Items()) {
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->RewardType, T::Generators);
        // Compared by address, since the coin entries here share the same default text.
        coins += item == &candidates[0] ? 1 : 0;
    }
    // Both Common entries would normally get 0.45 each. With business 3 not owned the coins take
    // the full 0.9, about 18000 slots with a tolerance near 170, far from the 9000 they would have
    // if the share were lost.
    ExpectNear(coins, 20'000, 0.9, "the common coins");
}

// A rarity holding only unit rewards for businesses not owned ends the draw at once: it
// falls back (Legendary to Epic to Rare) or leaves the slot empty, never spinning.
TEST(LootboxDraw, ARarityWithNothingToGiveFallsBackOrLeavesTheSlotEmpty) {
    // Common has no fallback: with only a Rare entry in the table, the roughly 90 percent of
    // Common draws leave empty slots, while Legendary and Epic draws end at Rare.
    const struct {
        const char* name;
        std::vector<LootboxItem> candidates;
        std::vector<Rarity> drawnRarities;  // rarities a filled slot may have
        bool emptiesExpected;
    } cases[] = {
        {"only unowned units anywhere",
         {Candidate(Rarity::Common, T::Generators, 5, 4), Candidate(Rarity::Legendary, T::Generators, 5, 4)},
         {},
         true},
        {"legendary and epic fall back to rare",
         {Candidate(Rarity::Common, T::Coins), Candidate(Rarity::Rare, T::Coins),
          Candidate(Rarity::Legendary, T::Generators, 5, 4)},
         {Rarity::Common, Rarity::Rare},
         false},
        {"nothing under common", {Candidate(Rarity::Rare, T::Coins)}, {Rarity::Rare}, true},
        {"no candidates", {}, {}, true},
    };
    for (const auto& c : cases) {
        PlayerData nothingOwned;
        engine::GameRandom random(7);
        // With 5000 slots even a one percent rarity is expected about 50 times, so each fallback
        // path is exercised in a single draw.
        const Lootbox lb = LootboxRewardManager::Draw(c.candidates, 5'000, nothingOwned, random);
        bool empties = false;
        for (const auto* item : lb.Items()) {
            if (item == nullptr) {
                empties = true;
                continue;
            }
            EXPECT_NE(std::find(c.drawnRarities.begin(), c.drawnRarities.end(), item->Rarity), c.drawnRarities.end())
                << c.name;
        }
        EXPECT_EQ(empties, c.emptiesExpected) << c.name;
        // A single empty slot makes the whole box invalid, so validity must be the exact opposite
        // of having seen one.
        EXPECT_EQ(lb.IsValid(), !c.emptiesExpected) << c.name;
    }
}

TEST(LootboxDraw, TheSameSeedDrawsTheSameBox) {
    const auto& candidates = LootboxCatalog::Candidates();
    PlayerData owner;
    engine::GameRandom a(99);
    // A second generator is needed because drawing advances the state; reusing the first would
    // continue its sequence instead of repeating it.
    engine::GameRandom b(99);
    // Both draws use the same table, so equal pointers mean the same entries in the same slots.
    EXPECT_EQ(LootboxRewardManager::Draw(candidates, 50, owner, a).Items(),
              LootboxRewardManager::Draw(candidates, 50, owner, b).Items());
}

TEST(Lootbox, SlotsOutsideTheBoxAreEmptyAndAnEmptyBoxIsValid) {
    const LootboxItem coins = Candidate(Rarity::Common, T::Coins, 1, -1, "coins");
    Lootbox lb(2);
    EXPECT_FALSE(lb.IsValid());
    lb.Set(0, &coins);
    lb.Set(1, &coins);
    // Writing past the end is ignored: slot 5 of a box of two changes neither its size nor its
    // validity.
    lb.Set(5, &coins);
    EXPECT_TRUE(lb.IsValid());
    EXPECT_EQ(lb[-1], nullptr);
    EXPECT_EQ(lb[2], nullptr);
    // The override belongs to the slot, not the item. Both slots point at the same entry, yet slot
    // 0 goes on showing the entry's own text.
    lb.SetSlotText(1, "paid 100");
    EXPECT_EQ(lb.SlotText(0), "coins");
    EXPECT_EQ(lb.SlotText(1), "paid 100");
    EXPECT_TRUE(Lootbox(0).IsValid());
    // A negative size is treated as zero.
    EXPECT_EQ(Lootbox(-3).Size(), 0);
}

TEST(LootboxCatalog, TheGameTableIsSoundAndABadTableIsNamed) {
    EXPECT_EQ(LootboxCatalog::Check(LootboxCatalog::Candidates()), "");
    // Epic is present but holds only a unit reward, which can't be drawn for a player who doesn't
    // own that business. The check therefore asks for something in each rarity that anyone can
    // receive, and its message has to name the rarity that lacks it.
    std::vector<LootboxItem> onlyUnits{Candidate(Rarity::Common, T::Coins), Candidate(Rarity::Rare, T::Coins),
                                       Candidate(Rarity::Epic, T::Generators, 5, 0),
                                       Candidate(Rarity::Legendary, T::Coins)};
    EXPECT_NE(LootboxCatalog::Check(onlyUnits).find("Epic"), std::string::npos);
    // A copy, so that adding the bad entry leaves the shared table untouched for other tests.
    std::vector<LootboxItem> manager = LootboxCatalog::Candidates();
    manager.push_back(Candidate(Rarity::Rare, T::Manager, 1, 0, "a manager"));
    EXPECT_NE(LootboxCatalog::Check(manager).find("manager"), std::string::npos);
    int previous = 0;
    for (const auto& day : LootboxCatalog::Days()) {
        EXPECT_GE(day.RewardCount, previous) << day.DayName;
        // The panel has a fixed number of reveal slots, so a larger daily box would have items
        // with nowhere to appear.
        EXPECT_LE(day.RewardCount, LootboxScreenBuilder::RevealSlots) << day.DayName;
        previous = day.RewardCount;
    }
    EXPECT_EQ(LootboxCatalog::Days().size(), 7u);
    // The loop above accepts equal neighbours, so a table with the same count on all days would
    // pass it; this demands real growth over the week.
    EXPECT_GT(LootboxCatalog::Days().back().RewardCount, LootboxCatalog::Days().front().RewardCount);
}

TEST(LootboxOdds, ListsRaritiesAsDrawnAndSharesWithinEach) {
    const std::vector<LootboxItem> candidates{Candidate(Rarity::Common, T::Coins, 1, -1, "1 coin"),
                                              Candidate(Rarity::Common, T::Generators, 5, 0, "5 rickshaws"),
                                              Candidate(Rarity::Epic, T::Coins, 9, -1, "9 coins")};
    std::vector<std::string> texts;
    for (const auto& line : LootboxOdds::Lines(candidates)) {
        texts.push_back(LootboxOdds::Format(line));
    }
    // Rarities follow the order in which a draw is tested, not the order of their chances, so Epic
    // at 8% stands before Rare at 1%. Rarities without candidates are still listed. The star marks
    // the unit reward, whose share shifts when its business isn't owned.
    EXPECT_EQ(texts, (std::vector<std::string>{"Legendary 1%", "Epic 8%", "  9 coins 100%", "Rare 1%", "Common 90%",
                                               "  1 coin 50%", "  5 rickshaws * 50%"}));
}

// The record after a payout of one item, in a scene with one business (id 0).
class GiveRewardsTest : public test::RewardsFixture {
protected:
    // Puts the same item into all slots and pays the box. The payout may write slot texts into the
    // box, so the copy is taken afterwards. The copy still points at the item, which must live as
    // long as the test reads it.
    bool Pay(const LootboxItem& item, int slots = 1) {
        Lootbox lb(slots);
        for (int i = 0; i < slots; ++i) {
            lb.Set(i, &item);
        }
        const bool paid = lootboxes.manager->GiveRewards(lb);
        last = lb;
        return paid;
    }
    Lootbox last;
};

TEST(GiveRewards, EachKindGivesItsReward) {
    // Starting values behind the expected numbers: cash is 1000, and an owned business has 10
    // units. So 25.7 units truncate to 25 and give 35, 500 cash gives 1500, and a tenth of the
    // balance gives 1100. Coins are compared with the count before the payout.
    const struct {
        const char* name;
        LootboxItem item;
        bool owned;
        std::function<void(test::RewardsScene&, int coinsBefore)> check;
    } cases[] = {
        {"coins truncate", Candidate(Rarity::Common, T::Coins, 7.9), false,
         [](test::RewardsScene& s, int coins) { EXPECT_EQ(s.systems.iap->Coins(), coins + 7); }},
        {"units of an owned business", Candidate(Rarity::Common, T::Generators, 25.7, 0), true,
         [](test::RewardsScene& s, int) { EXPECT_EQ(s.Record().OwnedGenerators[0], 35); }},
        {"a business not owned gets its first unit", Candidate(Rarity::Common, T::Generators, 25, 0), false,
         [](test::RewardsScene& s, int) { EXPECT_EQ(s.Record().OwnedGenerators[0], 1); }},
        {"a business that does not exist gets nothing", Candidate(Rarity::Common, T::Generators, 25, 9), false,
         [](test::RewardsScene& s, int) { EXPECT_FALSE(s.Record().OwnedGenerators.contains(9)); }},
        {"profit for good", Candidate(Rarity::Legendary, T::ProfitUpgrade, 2), false,
         [](test::RewardsScene& s, int) { EXPECT_DOUBLE_EQ(s.Record().PermanentProfitMultiplier, 2.0); }},
        {"speed for good", Candidate(Rarity::Legendary, T::SpeedUpgrade, 1.5), false,
         [](test::RewardsScene& s, int) { EXPECT_DOUBLE_EQ(s.Record().PermanentSpeedMultiplier, 1.5); }},
        {"profit of an owned business, first entry", Candidate(Rarity::Rare, T::ProfitUpgrade, 3, 0), true,
         [](test::RewardsScene& s, int) { EXPECT_DOUBLE_EQ(s.Record().ProfitMultipliers[0], 3.0); }},
        {"speed of a business not owned gives nothing", Candidate(Rarity::Rare, T::SpeedUpgrade, 3, 0), false,
         [](test::RewardsScene& s, int) {
             // Two wrong outcomes are excluded: an entry made for a business that isn't owned, and
             // the reward falling through to the permanent multiplier for all businesses.
             EXPECT_FALSE(s.Record().TimeMultipliers.contains(0));
             EXPECT_DOUBLE_EQ(s.Record().PermanentSpeedMultiplier, 1.0);
         }},
        {"investors", Candidate(Rarity::Epic, T::Investors, 12), false,
         [](test::RewardsScene& s, int) { EXPECT_DOUBLE_EQ(s.Record().Investors, 12.0); }},
        {"cash", Candidate(Rarity::Epic, T::Balance, 500), false,
         [](test::RewardsScene& s, int) { EXPECT_DOUBLE_EQ(s.balance->Balance, 1500.0); }},
        {"cash and coins",
         [] {
             auto item = Candidate(Rarity::Epic, T::CoinsAndBalance, 500);
             // The mixed reward carries two amounts: the first value is the cash and the second
             // the coins.
             item.RewardValue2 = 4;
             return item;
         }(),
         false,
         [](test::RewardsScene& s, int coins) {
             EXPECT_DOUBLE_EQ(s.balance->Balance, 1500.0);
             EXPECT_EQ(s.systems.iap->Coins(), coins + 4);
         }},
        {"a share of the balance", Candidate(Rarity::Common, T::PercentBalance, 0.1), false,
         [](test::RewardsScene& s, int) { EXPECT_DOUBLE_EQ(s.balance->Balance, 1100.0); }},
        {"a manager gives nothing but says so", Candidate(Rarity::Common, T::Manager, 1, 0), false,
         [](test::RewardsScene& s, int) {
             // The box still counts as paid, so the log line is the one trace that this reward did
             // nothing.
             EXPECT_TRUE(s.log.Contains(LootboxRewardManager::ManagerRewardLine));
             EXPECT_TRUE(s.Record().HiredManagers.empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::RewardsScene s;
        // Set before loading, so the record starts with ten units when the scene comes up.
        if (c.owned) {
            s.seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 10; };
        }
        s.Load();
        s.balance->SetBalance(1000);
        // The collector is a single instance that outlives each scene, so the test compares the
        // change and not the total.
        const double unlockedBefore = StatsCollector::Instance()[Stats::REWARDS_UNLOCKED];
        const int coinsBefore = s.systems.iap->Coins();
        Lootbox lb(1);
        lb.Set(0, &c.item);
        EXPECT_TRUE(s.lootboxes.manager->GiveRewards(lb));
        c.check(s, coinsBefore);
        EXPECT_EQ(StatsCollector::Instance()[Stats::REWARDS_UNLOCKED], unlockedBefore + 1);
        EXPECT_EQ(s.analytics->Named("lootboxOpen").size(), 1u);
        // The investors case gives this comparison its weight: the stored value must already be
        // 12, which shows that the save comes after the reward is applied and not before.
        EXPECT_EQ(s.Stored()["Investors"], s.Record().Investors) << "the payout is saved";
    }
}

// One candidate drawn into two slots shows the amount each slot paid, and the table's own
// text stays as it was for the next box.
TEST_F(GiveRewardsTest, AShareOfTheBalanceShowsItsOwnAmountInEachSlot) {
    Load();
    balance->SetBalance(1000);
    const LootboxItem share = Candidate(Rarity::Common, T::PercentBalance, 0.1, -1, "10% of your cash");
    ASSERT_TRUE(Pay(share, 2));
    const auto& dollar = Currencies::DefaultCurrency();
    // Slots are paid in order, each from the balance the previous one left: 10% of 1000 is 100,
    // then 10% of 1100 is 110, ending at 1210. Working both out from the starting balance would
    // show 100 twice.
    EXPECT_EQ(last.SlotText(0), dollar.CreatePriceString(100, false, " ", false));
    EXPECT_EQ(last.SlotText(1), dollar.CreatePriceString(110, false, " ", false));
    EXPECT_EQ(share.DescText, "10% of your cash");
    EXPECT_DOUBLE_EQ(balance->Balance, 1210.0);
}

TEST_F(GiveRewardsTest, ABoxWithAnEmptySlotPaysCountsAndSavesNothing) {
    Load();
    const LootboxItem coins = Candidate(Rarity::Common, T::Coins, 5);
    Lootbox lb(2);
    // Slot 0 is filled and slot 1 is left empty, so the box has to be checked as a whole before
    // the first reward is applied. Paying slot by slot would already have given five coins.
    lb.Set(0, &coins);
    const double unlockedBefore = StatsCollector::Instance()[Stats::REWARDS_UNLOCKED];
    const int coinsBefore = systems.iap->Coins();
    EXPECT_FALSE(lootboxes.manager->GiveRewards(lb));
    EXPECT_EQ(systems.iap->Coins(), coinsBefore);
    EXPECT_EQ(StatsCollector::Instance()[Stats::REWARDS_UNLOCKED], unlockedBefore);
    // The key's absence also relies on loading the scene without writing a record; a save during
    // loading would make this check fail.
    EXPECT_FALSE(settings.HasKey(PlayerData::KEY));
    EXPECT_TRUE(analytics->Named("lootboxOpen").empty());
}

TEST_F(GiveRewardsTest, AnEmptyBoxPaysNothingButSavesAndReports) {
    Load();
    // With no slots there is no empty slot either, so the box is valid and goes through the normal
    // payout path, unlike the half-filled box above.
    Lootbox lb = lootboxes.manager->CreateLootbox(0);
    EXPECT_TRUE(lootboxes.manager->GiveRewards(lb));
    EXPECT_TRUE(settings.HasKey(PlayerData::KEY));
    EXPECT_EQ(analytics->Named("lootboxOpen").size(), 1u);
}

// The reveal of the rewards panel, frame by frame, for every box size the panels hold.
class LootboxRevealTest : public test::RewardsFixture {
protected:
    // Returns the indexes of the views currently switched on, in ascending order. It shows the
    // state of one moment, so the order of appearance has to be gathered by calling it on each
    // frame.
    std::vector<int> ActiveSlots() {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(lootboxes.rewards->Views.size()); ++i) {
            if (lootboxes.rewards->Views[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf()) {
                out.push_back(i);
            }
        }
        return out;
    }
};

TEST_F(LootboxRevealTest, ItemsAppearInTheirSlotsOneDelayApart) {
    // Small boxes are centred: one item uses slot 1, and two items use slots 0 and 2. From three
    // items on, item and slot numbers agree.
    const struct {
        int size;
        std::vector<int> order;  // the slots in the order they light up
    } cases[] = {
        {0, {}}, {1, {1}}, {2, {0, 2}}, {3, {0, 1, 2}}, {4, {0, 1, 2, 3}}, {5, {0, 1, 2, 3, 4}},
    };
    // Ten boxes are more than the six sizes need, so the count can't run out partway through the
    // loop.
    seed = [](PlayerData& pd) { pd.AvailableRewards = 10; };
    Load();
    auto& panel = *lootboxes.rewards;
    constexpr double Step = 0.01;
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        panel.DefaultRewardCount = c.size;
        // Resets the panel between sizes. Slots left on from the previous box would otherwise be
        // recorded at time zero and spoil the order.
        panel.Prepare();
        EXPECT_TRUE(panel.OpenLootboxButton->ActiveSelf());
        EXPECT_TRUE(panel.TapText->ActiveSelf());
        panel.OpenLootbox();
        EXPECT_FALSE(panel.OpenLootboxButton->ActiveSelf());
        EXPECT_FALSE(panel.TapText->ActiveSelf());
        // When each slot and the continue button first show, in seconds after the tap.
        std::vector<int> order;
        std::vector<double> times;
        double continueAt = -1;
        // The window grows with the box: five items get 1.4 seconds, about 140 frames. The state
        // is read before each frame step, so time zero is the moment right after the tap.
        for (double t = 0; t < 0.2 * (c.size + 2); t += Step) {
            for (int slot : ActiveSlots()) {
                // Slots stay on once revealed, so only the first sighting is recorded.
                if (std::find(order.begin(), order.end(), slot) == order.end()) {
                    order.push_back(slot);
                    times.push_back(t);
                }
            }
            if (continueAt < 0 && panel.ContinueButton->ActiveSelf()) {
                continueAt = t;
            }
            Frame(Step);
        }
        EXPECT_EQ(order, c.order);
        if (c.size == 0) {
            EXPECT_LT(continueAt, 0) << "an empty box offers nothing to continue from";
            continue;
        }
        EXPECT_LE(times.front(), Step) << "the first item shows at once";
        // The continue button is treated as one more item after the last, so the loop below also
        // checks the pause before it.
        times.push_back(continueAt);
        // A box of one has no pause at all: its continue button comes with the item.
        const double gap = c.size == 1 ? 0.0 : LootboxOpenView::DefaultInterItemDelay;
        for (std::size_t i = 1; i < times.size(); ++i) {
            // Both times are rounded to whole frames, so their difference can be off by about one
            // step; the extra half step covers floating-point error.
            EXPECT_NEAR(times[i] - times[i - 1], gap, 1.5 * Step) << "after item " << i;
        }
    }
}

TEST_F(LootboxRevealTest, RevealedSlotsShowTheItemInItsRarityColour) {
    seed = [](PlayerData& pd) { pd.AvailableRewards = 1; };
    Load();
    auto& panel = *lootboxes.rewards;
    panel.Prepare();
    panel.OpenLootbox();
    for (int i = 0; i < 30; ++i) {
        Frame(0.1);
    }
    const auto& shown = panel.Shown();
    // Stops the test if the size is wrong, because the loop pairs view i with item i. That pairing
    // holds for boxes of three or more but not for one or two, which skip slots.
    ASSERT_EQ(shown.Size(), LootboxOpenView::DefaultDefaultRewardCount);
    for (int i = 0; i < shown.Size(); ++i) {
        const auto& view = *panel.Views[static_cast<std::size_t>(i)];
        EXPECT_EQ(view.Sprite, shown[i]->Icon);
        EXPECT_EQ(view.DescText->Text(), shown.SlotText(i));
        EXPECT_EQ(view.DescText->Color(), RarityHelper::GetRarityColor(shown[i]->Rarity));
        // The ray may have its own transparency, so its alpha is set to full and only the hue is
        // compared.
        EXPECT_EQ(view.LightRay->Color().WithAlpha(1), RarityHelper::GetRarityColor(shown[i]->Rarity));
    }
}

// The box from the rewards button is paid and used up in one save, so a kill right after the
// tap neither loses the box nor opens it again; the generator's state goes with it, so the
// draw is the same after a reload.
TEST_F(LootboxRevealTest, TheRewardsCountDropsInTheSaveThatPaysTheBox) {
    seed = [](PlayerData& pd) { pd.AvailableRewards = 2; };
    Load();
    auto& panel = *lootboxes.rewards;
    auto* button = main->Find("RewardsButton")->GetComponent<RewardsButton>();
    button->Click();
    ASSERT_TRUE(panel.GetGameObject().ActiveSelf());
    panel.OpenLootbox();
    // Read right after the tap with no frame in between, so the save has to happen inside the
    // opening itself and not during the reveal.
    const auto stored = Stored();
    EXPECT_EQ(stored["AvailableRewards"], 1);
    EXPECT_EQ(stored["RandomState"], Record().Random.StateText());
    panel.OpenLootbox();
    EXPECT_EQ(Record().AvailableRewards, 1) << "a second tap on an opened box opens nothing";
}

TEST_F(LootboxRevealTest, TheRewardsButtonOpensOnlyWhileABoxWaits) {
    seed = [](PlayerData& pd) { pd.AvailableRewards = 1; };
    Load();
    auto& panel = *lootboxes.rewards;
    auto* button = main->Find("RewardsButton")->GetComponent<RewardsButton>();
    auto* count = main->Find("RewardsButton/RewardCount")->GetComponent<engine::Label>();
    EXPECT_EQ(count->Text(), "1x");
    button->Click();
    ASSERT_TRUE(panel.GetGameObject().ActiveSelf());
    panel.OpenLootbox();
    // Two seconds of frames let the reveal finish and the count label catch up with the record.
    for (int i = 0; i < 10; ++i) {
        Frame(0.2);
    }
    EXPECT_EQ(count->Text(), "0x");
    panel.Close();
    // The count is now zero, so this click must leave the closed panel closed.
    button->Click();
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    // A panel shown again starts over: its box closed, its hint back, nothing revealed.
    Record().AvailableRewards = 1;
    button->Click();
    EXPECT_TRUE(panel.OpenLootboxButton->ActiveSelf());
    EXPECT_TRUE(panel.TapText->ActiveSelf());
    EXPECT_FALSE(panel.ContinueButton->ActiveSelf());
    for (auto* view : panel.Views) {
        EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    }
}

TEST_F(LootboxRevealTest, AnEmptySlotShowsAPlaceholderAndStillUsesTheBoxUp) {
    seed = [](PlayerData& pd) { pd.AvailableRewards = 1; };
    Load();
    // Leaves Rare as the sole rarity with an entry. A Common draw has no fallback, so it yields an
    // empty slot.
    lootboxes.manager->PotentialRewards = {Candidate(Rarity::Rare, T::Coins, 5)};
    auto& panel = *lootboxes.rewards;
    panel.DefaultRewardCount = 1;
    // Draw until a common rarity comes first, which this table cannot fill.
    for (std::uint64_t s = 1;; ++s) {
        engine::GameRandom probe(s);
        if (RarityHelper::GetWeightedRarity(probe) == Rarity::Common) {
            // Setting the state to the seed must match constructing a generator with it; otherwise
            // the panel would not repeat the Common draw just found.
            Record().Random.SetState(s);
            break;
        }
    }
    const int coinsBefore = systems.iap->Coins();
    panel.Prepare();
    panel.OpenLootbox();
    // A box of one uses slot 1, so the placeholder appears there.
    EXPECT_EQ(panel.Views[1]->DescText->Text(), LootboxOpenView::PlaceholderText);
    EXPECT_EQ(systems.iap->Coins(), coinsBefore);
    // The box can't be paid, yet the lower count must still reach the saved record, or the same
    // box would be waiting again after a reload.
    EXPECT_EQ(Stored()["AvailableRewards"], 0);
}

}  // namespace
}  // namespace fe
