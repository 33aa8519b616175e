/*
 * Checks when store achievements count as met. World holds the state a check reads: the player
 * record, the collector, the reset count and the cash upgrades. Inputs() hands out pointers to
 * that state, and Holds() builds a new check from them to judge the one table entry with the given
 * id. The last test instead keeps a single check, feeds it through Update after each change, and
 * compares it with a newly built one over the whole table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/PlayerData.h"
#include "progression/StatsCollector.h"
#include "progression/StoreAchievementCheck.h"
#include "progression/StoreAchievementDB.h"
#include "upgrades/CashUpgradeViewModel.h"

namespace fe::test {
namespace {

// The number of investor upgrades the check is told about. The tests number them from 99900, so
// the last is 99900 + 193 = 100093.
constexpr std::size_t InvestorCount = 194;

// Starts as a fresh player with no cash upgrades. stats stays null unless a test sets it, as only
// the slotsWon case needs counters.
struct World {
    PlayerData player;
    StatsCollector* stats = nullptr;
    int resets = 0;
    std::vector<std::unique_ptr<CashUpgradeViewModel>> cash;
    std::vector<CashUpgradeViewModel*> cashPointers;

    // The cash upgrades there are, as (business, upgrade id).
    void SetCash(std::initializer_list<std::pair<int, int>> upgrades) {
        // Destroys the old view models, so call Inputs() again after SetCash: the pointers
        // gathered earlier no longer lead anywhere.
        cash.clear();
        for (const auto& [business, id] : upgrades) {
            auto vm = std::make_unique<CashUpgradeViewModel>();
            vm->GeneratorIdToUpgrade = business;
            vm->Id = id;
            cash.push_back(std::move(vm));
        }
    }

    // The result points into this World, at player and cashPointers, so it may be used only while
    // the World lives. The pointer list is rebuilt on each call to follow whatever SetCash last
    // made.
    StoreAchievementCheck::Inputs Inputs() {
        cashPointers.clear();
        for (auto& vm : cash) {
            cashPointers.push_back(vm.get());
        }
        return {&player, stats, resets, &cashPointers, InvestorCount};
    }

    bool Holds(const std::string& id) {
        const StoreAchievementCheck check(Inputs());
        for (const auto& item : StoreAchievementDB::Table()) {
            if (item.AchievementId == id) {
                return check.Check(item);
            }
        }
        // An unknown id fails the test here; returning false alone would let a misspelt id satisfy
        // an EXPECT_FALSE.
        ADD_FAILURE() << "no entry " << id;
        return false;
    }
};

// One entry of each group: false on a fresh player, true once the state reaches it.
TEST(StoreAchievementCheckTest, OneEntryOfEachGroupUnlocksWhenItsConditionHolds) {
    StatsCollector::ResetInstance();
    const struct {
        const char* group;
        const char* id;
        std::function<void(World&)> reach;
    } cases[] = {
        {"LoadUnlocks2", "fareempire_ach_001", [](World& w) { w.player.OwnedGenerators[0] = 100; }},
        {"LoadUnlocks3", "fareempire_ach_012", [](World& w) { w.player.OwnedGenerators[1] = 1000; }},
        {"LoadUnlocks4", "fareempire_ach_030", [](World& w) { w.player.OwnedGenerators[9] = 5000; }},
        {"LoadUpgrades1", "fareempire_ach_034", [](World& w) { w.player.BoughtUpgrades = {3}; }},
        {"LoadUpgrades2", "fareempire_ach_041",
         [](World& w) {
             w.player.BoughtUpgrades = {10, 11};
         }},
        {"LoadCash1", "fareempire_ach_052", [](World& w) { w.player.LifetimeEarnings = 1e9; }},
        {"LoadRewards1", "fareempire_ach_066", [](World& w) { w.player.ConsecutiveDaysEntered = 6; }},
        {"LoadRewards1", "fareempire_ach_061", [](World& w) { w.stats->Set("slotsWon", 10); }},
        {"LoadInvestorsUpgraddes1", "fareempire_ach_071", [](World& w) { w.resets = 1; }},
        {"LoadInvestorsUpgraddes1", "fareempire_ach_077", [](World& w) { w.player.BoughtUpgrades = {99900}; }},
        {"LoadManagers1", "fareempire_ach_085", [](World& w) { w.player.HiredManagers[7] = true; }},
    };
    for (const auto& c : cases) {
        World w;
        w.stats = &StatsCollector::Instance();
        // The collector is shared by all the cases, so the 10 set by the slotsWon case would
        // otherwise carry over into the later ones.
        w.stats->Set("slotsWon", 0);
        // Business 0 has two cash upgrades, ids 10 and 11, so its "all bought" entry waits for both.
        w.SetCash({{0, 10}, {0, 11}, {1, 12}});
        // Asked before and after reach on the same World, so the one change made by reach is what
        // turns the answer.
        EXPECT_FALSE(w.Holds(c.id)) << c.group << " " << c.id;
        c.reach(w);
        EXPECT_TRUE(w.Holds(c.id)) << c.group << " " << c.id;
    }
    StatsCollector::ResetInstance();
}

TEST(StoreAchievementCheckTest, EdgesOfTheConditions) {
    World w;
    // One short of the 100 that the entry asks for.
    w.player.OwnedGenerators[0] = 99;
    EXPECT_FALSE(w.Holds("fareempire_ach_001"));
    w.player.ConsecutiveDaysEntered = 7;
    EXPECT_FALSE(w.Holds("fareempire_ach_066")) << "six days in a row holds only at exactly six";
    // An entry that is present but false must not count as a hired manager.
    w.player.HiredManagers[0] = false;
    EXPECT_FALSE(w.Holds("fareempire_ach_078"));
    // A business no cash upgrade targets has its entry at once.
    EXPECT_TRUE(w.Holds("fareempire_ach_050"));
    w.player.BoughtUpgrades = {10};
    w.SetCash({{0, 10}, {0, 11}});
    // Only upgrade 10 of the pair 10 and 11 is bought, so business 0 is not complete.
    EXPECT_FALSE(w.Holds("fareempire_ach_041"));
}

TEST(StoreAchievementCheckTest, EveryInvestorUpgradeMeansEachCatalogueIdentity) {
    const auto all = [] {
        std::vector<int> ids;
        for (int k = 0; k < static_cast<int>(InvestorCount); ++k) {
            ids.push_back(99900 + k);
        }
        return ids;
    };
    // The duplicate and unknown-id cases still hold 194 ids. A check that merely counted
    // purchases, or counted those from 99900 upwards, would pass them wrongly, so each id has to
    // be matched.
    const struct {
        const char* what;
        std::function<std::vector<int>()> bought;
        bool holds;
    } cases[] = {
        {"all of them", all, true},
        {"all of them and cash upgrades",
         [&] {
             auto v = all();
             v.push_back(3);
             return v;
         },
         true},
        {"one missing",
         [&] {
             auto v = all();
             v.pop_back();
             return v;
         },
         false},
        {"one missing, made up by a duplicate",
         [&] {
             auto v = all();
             v.back() = 99900;
             return v;
         },
         false},
        {"one missing, made up by an unknown id",
         [&] {
             auto v = all();
             // 99900 + 194 = 100094, the first number past the last investor upgrade.
             v.back() = 99900 + static_cast<int>(InvestorCount);
             return v;
         },
         false},
        {"none", [] { return std::vector<int>{}; }, false},
    };
    for (const auto& c : cases) {
        World w;
        w.player.BoughtUpgrades = c.bought();
        EXPECT_EQ(w.Holds("fareempire_ach_076"), c.holds) << c.what;
    }
}

// The game keeps one check from second to second: whatever changed in between, it must judge
// every entry as a check made afresh for that moment does.
TEST(StoreAchievementCheckTest, ACheckKeptAcrossChangesJudgesAsAFreshOne) {
    // The steps act on one World in order, each building on the one before. Once 10, 11 and 12 are
    // bought, adding upgrade 13 to business 0 makes it incomplete again. Moving 13 to business 1
    // then completes business 0 and leaves business 1 short, although the purchases did not
    // change. A result remembered from an earlier step would show up as a difference here.
    const struct {
        const char* what;
        std::function<void(World&)> change;
    } steps[] = {
        {"nothing yet", [](World&) {}},
        {"one of two cash upgrades", [](World& w) { w.player.BoughtUpgrades.push_back(10); }},
        {"the other", [](World& w) { w.player.BoughtUpgrades.push_back(11); }},
        {"one bought again and the other business's at once",
         [](World& w) {
             w.player.BoughtUpgrades.push_back(10);
             w.player.BoughtUpgrades.push_back(12);
         }},
        {"a new cash upgrade for the business",
         [](World& w) {
             w.SetCash({{0, 10}, {0, 11}, {0, 13}, {1, 12}});
         }},
        {"the same identity moved to another business",
         [](World& w) {
             w.SetCash({{0, 10}, {0, 11}, {1, 13}});
         }},
        {"no cash upgrades made yet", [](World& w) { w.cash.clear(); }},
        {"an investor upgrade", [](World& w) { w.player.BoughtUpgrades.push_back(99900); }},
        {"the run cleared", [](World& w) { w.player.BoughtUpgrades.clear(); }},
        {"bought again in another order",
         [](World& w) {
             w.player.BoughtUpgrades = {11, 10};
         }},
    };
    World w;
    w.SetCash({{0, 10}, {0, 11}, {1, 12}});
    // Made without inputs; the first Update, in the step that changes nothing, supplies them.
    StoreAchievementCheck kept;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(w);
        auto inputs = w.Inputs();
        if (w.cash.empty()) {
            // A null list stands for cash upgrades that do not exist yet, which the check must
            // accept. No later step calls SetCash, so the remaining steps run this way too.
            inputs.CashUVMs = nullptr;
        }
        // Both checks get the same inputs, so any disagreement comes from what kept carried over
        // from earlier steps.
        kept.Update(inputs);
        const StoreAchievementCheck fresh(inputs);
        for (const auto& item : StoreAchievementDB::Table()) {
            EXPECT_EQ(kept.Check(item), fresh.Check(item)) << item.AchievementId;
        }
    }
}

}  // namespace
}  // namespace fe::test
