/*
 * Checks the badge table, a single list shared by the whole process, and how it exchanges earned
 * marks with a player's record. Load rebuilds the table and marks the badges whose ids the record
 * lists; Save goes the other way, collecting the marked ids into the record and storing it.
 * Because the table outlives each test, every test that depends on its marks begins with a Load.
 * The remaining tests cover the fixed contents, the reward texts and the lookup by id.
 */
#include "progression/BadgeDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/PlayerData.h"
#include "engine/SqliteSettings.h"
#include "support/TestLog.h"

namespace fe {
namespace {

// Walks the table, so the ids come out in table order, whatever order the record listed them in.
// Expected lists in the tests have to follow that order.
std::vector<int> EarnedIds() {
    std::vector<int> ids;
    for (const Badge& badge : BadgeDb::Badges()) {
        if (badge.IsEarned) {
            ids.push_back(badge.Id);
        }
    }
    return ids;
}

// Gives names in place of ids, so a failed comparison says which badge was wrong.
std::vector<std::string> EarnedNames() {
    std::vector<std::string> names;
    for (const Badge& badge : BadgeDb::Badges()) {
        if (badge.IsEarned) {
            names.push_back(badge.Name);
        }
    }
    return names;
}

TEST(BadgeDbTable, HoldsTheFixedBadgesInOrder) {
    // An empty record gives a table with no marks left from another test.
    BadgeDb::Load(PlayerData{});
    const auto& badges = BadgeDb::Badges();
    ASSERT_EQ(badges.size(), 62U);

    // Every badge has its own id, the generated tycoon steps 14 to 61 in table order.
    for (int id = 0; id < 62; ++id) {
        EXPECT_EQ(badges[static_cast<std::size_t>(id)].Id, id);
    }
    EXPECT_EQ(badges[0].Name, "Business Afficionado");
    EXPECT_EQ(badges[0].Kind, BadgeKind::MinimumGeneratorBadge);
    EXPECT_EQ(badges[0].MaxGeneratorCount, 10);
    EXPECT_EQ(badges[3].Kind, BadgeKind::AllManagersBadge);
    EXPECT_EQ(badges[3].MaxManagersCount, 10);
    EXPECT_EQ(badges[7].Name, "The Capitalist");
    EXPECT_EQ(badges[7].StatString, "moneySpent");
    EXPECT_EQ(badges[7].DescString, "Dolars spent:");
    EXPECT_EQ(badges[7].Min, 20);
    EXPECT_EQ(badges[7].RewardType, RewardType::None);
    EXPECT_EQ(badges[8].Kind, BadgeKind::AllUpgradesBadge);
    EXPECT_EQ(badges[12].Kind, BadgeKind::ShopItemBadge);
    EXPECT_EQ(badges[12].ShopItemId, 5);
    EXPECT_EQ(badges[12].RewardValue, 8);
    EXPECT_EQ(badges[13].Name, "Tycoon Level 1");
    EXPECT_EQ(badges[13].N, 100);
    // The first tycoon level is an ordinary entry written out by hand. It counts units in the same
    // way but is not one of the generated steps, which matters for old records.
    EXPECT_FALSE(badges[13].IsTycoon());

    for (std::size_t i = 14; i < badges.size(); ++i) {
        // The level is the index less 12: index 14 is level 2 and asks for 200 units of each
        // business, and index 61 is level 49 and asks for 4900.
        const int k = static_cast<int>(i) - 12;
        SCOPED_TRACE(k);
        EXPECT_TRUE(badges[i].IsTycoon());
        EXPECT_EQ(badges[i].Kind, BadgeKind::AtLeastNGeneratorsBadge);
        EXPECT_EQ(badges[i].Name, "Tycoon Level " + std::to_string(k));
        EXPECT_EQ(badges[i].N, 100 * k);
        EXPECT_EQ(badges[i].Description, "Have at least " + std::to_string(100 * k) + " of each business");
        EXPECT_EQ(badges[i].RewardType, RewardType::SpeedUpgrade);
        EXPECT_EQ(badges[i].RewardValue, 2);
    }
    EXPECT_EQ(badges.back().Name, "Tycoon Level 49");
    EXPECT_TRUE(std::none_of(badges.begin(), badges.end(),
                             [](const Badge& b) { return b.ShouldProcAfterReset || b.ShouldActivateAfterReset; }));
}

TEST(BadgeDbTable, RewardTexts) {
    Badge badge;
    badge.RewardValue = 8;
    badge.RewardType = RewardType::SpeedUpgrade;
    EXPECT_EQ(badge.RewardText(), "x8 Speed");
    badge.RewardType = RewardType::ProfitUpgrade;
    EXPECT_EQ(badge.RewardText(), "x8 Profit");
    // Only speed and profit rewards have a text. The others give an empty one even though the
    // value is still 8.
    for (RewardType other : {RewardType::None, RewardType::MiniGameTry, RewardType::Lootbox}) {
        badge.RewardType = other;
        EXPECT_EQ(badge.RewardText(), "");
    }
}

TEST(BadgeDbLoad, MarksTheBadgesOfTheRecordEarned) {
    struct Case {
        const char* what;
        std::vector<int> stored;
        std::vector<std::string> earned;
    };
    // The expected names are in table order, not in the order stored: 7, 0, 99, 13 comes back as
    // badges 0, 7 and 13, with 99 dropped. Step 16 is level 4, and having it does not mark the
    // lower levels.
    const std::vector<Case> cases = {
        {"new player", {}, {}},
        {"plain ids in any order, unknown ids ignored",
         {7, 0, 99, 13},
         {"Business Afficionado", "The Capitalist", "Tycoon Level 1"}},
        {"one tycoon step by its id", {13, 14}, {"Tycoon Level 1", "Tycoon Level 2"}},
        {"a later tycoon step alone", {16, 5}, {"Ad-dict", "Tycoon Level 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData pdata;
        pdata.EarnedBadges = c.stored;
        BadgeDb::Load(pdata);
        EXPECT_EQ(EarnedNames(), c.earned);
    }
}

// Older records stored -1 for every tycoon step; the steps whose condition holds at load are
// the ones earned, and none is earned (or paid) beyond them.
TEST(BadgeDbLoad, AnOldSharedTycoonIdMarksTheStepsThatHoldNow) {
    struct Case {
        const char* what;
        int unitsOfEach;
        int businesses;
        std::vector<std::string> tycoonEarned;
    };
    // The generated steps start at 200 units, so 199 earns none. At 300 units levels 2 and 3 hold
    // and level 4, at 400, does not. Nine businesses earn nothing however many units they have.
    const std::vector<Case> cases = {
        {"below the first generated step", 199, 10, {}},
        {"exactly two generated steps", 300, 10, {"Tycoon Level 2", "Tycoon Level 3"}},
        {"enough units but a business missing", 5000, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData pdata;
        // The shared id stands for the generated steps alone. At 300 units Tycoon Level 1 would
        // hold too, but it has its own id, 13, and must stay unmarked because the record does not
        // list it.
        pdata.EarnedBadges = {-1};
        for (int id = 0; id < c.businesses; ++id) {
            pdata.OwnedGenerators[id] = c.unitsOfEach;
        }
        BadgeDb::Load(pdata);
        std::vector<std::string> tycoon;
        for (const Badge& badge : BadgeDb::Badges()) {
            if (badge.IsEarned) {
                EXPECT_TRUE(badge.IsTycoon()) << badge.Name;
                tycoon.push_back(badge.Name);
            }
        }
        EXPECT_EQ(tycoon, c.tycoonEarned);
    }
}

TEST(BadgeDbLoad, ReplacesTheEarlierTable) {
    PlayerData pdata;
    pdata.EarnedBadges = {1, 2};
    BadgeDb::Load(pdata);
    // This mark is set in the table only and no record knows of it, so the next Load clears it
    // only if it really starts over.
    BadgeDb::Badges()[5].IsEarned = true;

    // After a reset the record's list is empty again and nothing may stay earned.
    BadgeDb::Load(PlayerData{});
    EXPECT_EQ(BadgeDb::Badges().size(), 62U);
    EXPECT_TRUE(EarnedIds().empty());
}

TEST(BadgeDbSave, StoresEarnedIdsInTableOrderAndSavesTheRecord) {
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    PlayerData pdata{settings, log};
    pdata.EarnedBadges = {99};
    BadgeDb::Load(pdata);
    auto& badges = BadgeDb::Badges();
    // The marks are set out of order on purpose. Save walks the table, so the stored ids come out
    // ascending, and the unknown 99 disappears because the list is built anew.
    for (std::size_t i : {12U, 0U, 15U, 14U, 4U}) {
        badges[i].IsEarned = true;
    }

    BadgeDb::Save(pdata);

    const std::vector<int> expected = {0, 4, 12, 14, 15};
    EXPECT_EQ(pdata.EarnedBadges, expected);
    // A second record on the same settings reads only what was stored, which proves that Save
    // wrote through to the settings and did not just change the object in memory.
    PlayerData reloaded{settings, log};
    reloaded.Load();
    EXPECT_EQ(reloaded.EarnedBadges, expected);

    // What was saved reads back as the same earned badges.
    BadgeDb::Load(reloaded);
    EXPECT_EQ(EarnedIds(), expected);
    EXPECT_TRUE(BadgeDb::Badges()[14].IsEarned && BadgeDb::Badges()[15].IsEarned);
    EXPECT_FALSE(BadgeDb::Badges()[16].IsEarned);
}

TEST(BadgeDbFind, GivesTheFirstBadgeWithTheId) {
    BadgeDb::Load(PlayerData{});
    ASSERT_NE(BadgeDb::Find(9), nullptr);
    EXPECT_EQ(BadgeDb::Find(9)->Name, "Speed x2");
    ASSERT_NE(BadgeDb::Find(Badge::FirstTycoonId), nullptr);
    // The first generated step has id 14 and is level 2, since level 1 sits just before it as a
    // plain badge.
    EXPECT_EQ(BadgeDb::Find(Badge::FirstTycoonId)->Name, "Tycoon Level 2");
    // The old shared id belongs to no table entry, so looking it up gives null, just like 62,
    // which is one past the last id.
    EXPECT_EQ(BadgeDb::Find(Badge::LegacyTycoonId), nullptr);
    EXPECT_EQ(BadgeDb::Find(62), nullptr);
}

}  // namespace
}  // namespace fe
