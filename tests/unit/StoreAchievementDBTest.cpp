/*
 * Pins down the contents and order of the achievement table, which other tests address by id. The
 * entries are checked by position: 0 to 49 and 77 to 86 are the per-business ones, and 50 to 76
 * are those with a threshold or a single condition. The list is shared and can be changed by its
 * users, so each test calls Load first to start from the full table. Inserting or moving an entry
 * shifts the positions used here and needs the tables below to follow.
 */
#include "progression/StoreAchievementDB.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fe {
namespace {

using G = StoreAchievementGroup;
using C = StoreAchievementCondition;

TEST(StoreAchievementDBTest, GroupsComeInTableOrderWithTheirSizes) {
    StoreAchievementDB::Load();
    const auto& entries = StoreAchievementDB::StoreAchievements();
    ASSERT_EQ(entries.size(), 87U);

    std::vector<std::pair<G, int>> runs;
    // Counts neighbouring entries of the same group as one run. A group split by another would
    // give two runs and so fail the comparison, even if its total were right.
    for (const StoreAchievementItem& entry : entries) {
        if (runs.empty() || runs.back().first != entry.Group) {
            runs.emplace_back(entry.Group, 0);
        }
        ++runs.back().second;
    }
    // The sizes add up to 87. The first five groups fill 0 to 49, the next three take 9 + 11 + 7 =
    // 27 entries, and the managers therefore begin at 77.
    const std::vector<std::pair<G, int>> expected = {
        {G::LoadUnlocks2, 10},  {G::LoadUnlocks3, 10},           {G::LoadUnlocks4, 10},
        {G::LoadUpgrades1, 10}, {G::LoadUpgrades2, 10},          {G::LoadCash1, 9},
        {G::LoadRewards1, 11},  {G::LoadInvestorsUpgraddes1, 7}, {G::LoadManagers1, 10},
    };
    EXPECT_EQ(runs, expected);
}

TEST(StoreAchievementDBTest, PerBusinessGroupsRunFromZeroToNine) {
    StoreAchievementDB::Load();
    const auto& entries = StoreAchievementDB::StoreAchievements();
    struct Case {
        std::size_t first;
        C condition;
        double threshold;
    };
    // Each row names the position of business 0; the nine entries after it must target businesses
    // 1 to 9 with the same condition and threshold. For example, row 10 with k = 3 is entry 13,
    // business 3 at 1000.
    const Case cases[] = {
        {0, C::GeneratorCountSAI, 100}, {10, C::GeneratorCountSAI, 1000}, {20, C::GeneratorCountSAI, 5000},
        {30, C::OwnedUpgradeSAI, 0},    {40, C::AllUpgradesOwnedSAI, 0},  {77, C::HasManagerSAI, 0},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 10; ++k) {
            const StoreAchievementItem& entry = entries.at(c.first + static_cast<std::size_t>(k));
            SCOPED_TRACE(entry.AchievementId);
            EXPECT_EQ(entry.Condition, c.condition);
            EXPECT_EQ(entry.Target, k);
            EXPECT_EQ(entry.Threshold, c.threshold);
        }
    }
}

TEST(StoreAchievementDBTest, ThresholdEntriesInOrder) {
    StoreAchievementDB::Load();
    const auto& entries = StoreAchievementDB::StoreAchievements();
    struct Case {
        C condition;
        double threshold;
        const char* stat;
    };
    // These 27 rows are compared with entries 50 to 76 in turn. Only the StatAtLeast rows name a
    // counter; the others must leave StatName empty.
    const std::vector<Case> expected = {
        {C::CashEarnedSAI, 1e6, ""},       {C::CashEarnedSAI, 1e9, ""},           {C::CashEarnedSAI, 1e15, ""},
        {C::CashEarnedSAI, 1e18, ""},      {C::CashEarnedSAI, 1e33, ""},          {C::CashEarnedSAI, 1e42, ""},
        {C::CashEarnedSAI, 1e54, ""},      {C::CashEarnedSAI, 1e60, ""},          {C::CashEarnedSAI, 1e303, ""},
        {C::StatAtLeast, 1, "slotsWon"},   {C::StatAtLeast, 10, "slotsWon"},      {C::StatAtLeast, 20, "slotsWon"},
        {C::StatAtLeast, 50, "slotsWon"},  {C::StatAtLeast, 100, "slotsWon"},     {C::DailyBonusGathered, 0, ""},
        {C::ConsecutiveDaysEquals, 6, ""}, {C::PlayerLevelAbove, 1, ""},          {C::PlayerLevelAtLeast, 50, ""},
        {C::PlayerLevelAtLeast, 100, ""},  {C::GameFinishedAbove, 0, ""},         {C::ResetsAtLeast, 1, ""},
        {C::ResetsAtLeast, 20, ""},        {C::InvestorsAtLeast, 1e6, ""},        {C::InvestorsAtLeast, 1e15, ""},
        {C::InvestorsAtLeast, 1e24, ""},   {C::AllInvestorUpgradesBought, 0, ""}, {C::AnyInvestorUpgradeBought, 0, ""},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const StoreAchievementItem& entry = entries.at(50 + i);
        SCOPED_TRACE(entry.AchievementId);
        EXPECT_EQ(entry.Condition, expected[i].condition);
        EXPECT_EQ(entry.Threshold, expected[i].threshold);
        EXPECT_EQ(entry.StatName, expected[i].stat);
        // None of these entries belongs to one business, so each must carry the NoTarget mark and
        // not a business number such as 0.
        EXPECT_EQ(entry.Target, StoreAchievementItem::NoTarget);
    }
}

TEST(StoreAchievementDBTest, EveryEntryHasItsOwnIdentifier) {
    StoreAchievementDB::Load();
    std::set<std::string> ids;
    for (const StoreAchievementItem& entry : StoreAchievementDB::StoreAchievements()) {
        // The prefix fareempire_ach_ has 15 characters and the number three, so a number without
        // its leading zeros would be caught.
        EXPECT_EQ(entry.AchievementId.size(), 18U) << entry.AchievementId;
        // The set swallows duplicates, so its final size is 87 only if no id occurs twice.
        ids.insert(entry.AchievementId);
    }
    EXPECT_EQ(ids.size(), 87U);
}

TEST(StoreAchievementDBTest, LoadBringsBackReportedEntries) {
    StoreAchievementDB::Load();
    auto& entries = StoreAchievementDB::StoreAchievements();
    // Copied as a string, because the erase below destroys the entry it comes from.
    const std::string first = entries.front().AchievementId;
    // Leaves 47 entries. Load must refill the list from scratch: adding to what is left would give
    // 47 + 87 = 134.
    entries.erase(entries.begin(), entries.begin() + 40);

    StoreAchievementDB::Load();
    ASSERT_EQ(StoreAchievementDB::StoreAchievements().size(), 87U);
    EXPECT_EQ(StoreAchievementDB::StoreAchievements().front().AchievementId, first);
}

}  // namespace
}  // namespace fe
