/*
 * Checks the slot machine from the pull to the payout: how the reels are decided, which setups and
 * prizes are refused, how a prize table is laid out and drawn from, and what a prize changes when
 * it is applied. The reel tests run on a bare control scene, while the draws, odds and payouts run
 * in a booted game because they need its managers and the player's record. Shares counted over
 * many draws are compared with the expected chance inside the FourSigma band, and fixed generator
 * starts make those samples repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/GlobalRefs.h"
#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/GameRandom.h"
#include "engine/Image.h"
#include "minigames/BalanceReward.h"
#include "minigames/CoinReward.h"
#include "minigames/GeneratorReward.h"
#include "minigames/LifetimeBalanceReward.h"
#include "minigames/ManagerReward.h"
#include "minigames/MiniGameTables.h"
#include "minigames/MultiplierReward.h"
#include "minigames/RewardManager.h"
#include "minigames/RewardManager2.h"
#include "minigames/RewardView.h"
#include "minigames/SlotMachine.h"
#include "minigames/SlotOdds.h"
#include "monetization/IAPManager.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "support/ControlScene.h"
#include "support/GameSessionFixture.h"

namespace fe {
namespace {

using Reels = std::vector<std::uint8_t>;

// Reels keyed by their bytes: GCC 12 at -O3 misreads std::map's compare of byte vectors as an overread.
std::string KeyOf(const Reels& reels) { return {reels.begin(), reels.end()}; }

// Four standard deviations of a share of n draws with chance p: a sound draw misses it about
// once in 16,000 runs, a wrong chance of a point or more misses it every time.
double FourSigma(double p, int n) { return 4.0 * std::sqrt(p * (1.0 - p) / n); }

// Gives each test a bare scene and a generator with a fixed start. gtest builds a new fixture for
// each test, so neither components nor generator state carry over from one test to the next.
class SlotMachineDecisionTest : public ::testing::Test {
protected:
    // Sets nothing but the win chance: CalculateRevolutions takes the reel count, the symbol count
    // and the generator as arguments, so no sprites, animations or prize table have to be wired
    // first. Each call adds another machine to the root and leaves the earlier ones there.
    SlotMachine& Machine(float chance) {
        auto& machine = scene.root->AddComponent<SlotMachine>();
        machine.WinChance = chance;
        return machine;
    }
    test::ControlScene scene;
    engine::GameRandom random{0x1234ABCDULL};
};

// Chances 0 and 1 leave nothing to luck, so each of the 2000 pulls must match exactly and not just
// on average. The two ends also catch a draw compared with the wrong kind of inequality, which
// would win now and then at 0 or lose now and then at 1.
TEST_F(SlotMachineDecisionTest, ChanceZeroNeverWinsAndChanceOneAlwaysWinsWithAllReelsAlike) {
    struct Case {
        float chance;
        bool win;
    };
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
        auto& machine = Machine(c.chance);
        for (int i = 0; i < 2000; ++i) {
            // Starts as the opposite of the expected answer, so a call that leaves the flag
            // unwritten fails.
            bool win = !c.win;
            const auto reels = machine.CalculateRevolutions(3, 3, win, random);
            ASSERT_EQ(reels.size(), 3u);
            ASSERT_EQ(win, c.win) << "chance " << c.chance;
            // The picture must agree with the flag in both directions: three equal reels on a loss
            // would show the player a win that is not paid.
            const bool alike = reels[0] == reels[1] && reels[1] == reels[2];
            ASSERT_EQ(alike, c.win) << "chance " << c.chance;
        }
    }
}

// Makes 3000 certain losses for each pair of sizes and rebuilds, from the first reel's symbol
// alone, the two rows a loss may show. With 3 reels, 5 symbols and a first symbol of 4, the near
// miss is 4, 4, 0 and the plain loss is 4, 0, 1.
TEST_F(SlotMachineDecisionTest, ALossIsANearMissOrAllDifferentInTheirOwnShapes) {
    struct Case {
        std::uint8_t len;
        std::uint8_t items;
    };
    for (const Case c : {Case{3, 3}, Case{3, 5}, Case{5, 7}}) {
        auto& machine = Machine(0.0f);
        std::map<std::string, int> seen;
        for (int i = 0; i < 3000; ++i) {
            bool win = true;
            const auto reels = machine.CalculateRevolutions(c.len, c.items, win, random);
            ASSERT_EQ(reels.size(), c.len);
            ++seen[KeyOf(reels)];
        }
        int nearMisses = 0;
        for (const auto& [key, count] : seen) {
            const Reels reels(key.begin(), key.end());
            const int s = reels[0];
            // Reels after the third stay 0 in a near miss. With 5 reels and 7 symbols, a start of
            // 2 gives 2, 2, 3, 0, 0 and a start of 6 gives 6, 6, 0, 0, 0.
            Reels nearMiss(c.len, 0);
            nearMiss[0] = nearMiss[1] = static_cast<std::uint8_t>(s);
            nearMiss[2] = static_cast<std::uint8_t>((s + 1) % c.items);
            Reels plain;
            // Counts up from the start and wraps at the symbol count. No two reels match as long
            // as there are at least as many symbols as reels, which holds for all three cases.
            for (int i = 0; i < c.len; ++i) {
                plain.push_back(static_cast<std::uint8_t>((s + i) % c.items));
            }
            ASSERT_TRUE(reels == nearMiss || reels == plain) << "len " << int(c.len) << " items " << int(c.items);
            // Adds the number of pulls that showed this row, not 1 for the row, because the share
            // below is taken over pulls.
            nearMisses += reels == nearMiss ? count : 0;
        }
        // Every start symbol in both forms, so neither form nor any symbol is left out.
        EXPECT_EQ(seen.size(), 2u * c.items);
        // The band is 4 * sqrt(0.25 / 3000), about 0.0365, so 1391 to 1609 near misses out of 3000
        // pass.
        EXPECT_NEAR(nearMisses / 3000.0, 0.5, FourSigma(0.5, 3000));
    }
    // The two shapes the reels show most often, written out.
    auto& machine = Machine(0.0f);
    std::map<std::string, bool> shown;
    // Three symbols give 3 starts in 2 forms, so 6 rows in all. If they come up evenly, each is
    // expected about 83 times in 500 pulls, and a row that is absent points to a wrong shape and
    // not to bad luck.
    for (int i = 0; i < 500; ++i) {
        bool win = false;
        shown[KeyOf(machine.CalculateRevolutions(3, 3, win, random))] = true;
    }
    EXPECT_TRUE(shown.count(KeyOf(Reels{2, 2, 0}))) << "a near miss from symbol 2";
    EXPECT_TRUE(shown.count(KeyOf(Reels{1, 2, 0}))) << "a plain loss from symbol 1";
}

// The win chance is 1 here, so an empty result with the flag set to false shows that the sizes are
// checked before the chance has a say. Both loss shapes above reach a third reel, which is why two
// reels are too few.
TEST_F(SlotMachineDecisionTest, TooFewReelsOrNoSymbolsAreRefusedWithALine) {
    auto& machine = Machine(1.0f);
    struct Case {
        std::uint8_t len;
        std::uint8_t items;
    };
    for (const Case c : {Case{0, 3}, Case{2, 3}, Case{3, 0}}) {
        bool win = true;
        // Comparing the whole generator state catches a draw even when its value was thrown away.
        // Such a draw would shift the results of all later pulls from the same start.
        const auto state = random.State();
        EXPECT_TRUE(machine.CalculateRevolutions(c.len, c.items, win, random).empty());
        EXPECT_FALSE(win);
        EXPECT_EQ(random.State(), state) << "a refused pull draws nothing";
    }
    EXPECT_EQ(scene.log.Count("CalculateRevolutions refused"), 3u);
}

TEST_F(SlotMachineDecisionTest, AHundredThousandPullsMatchThePublishedWinShareAndNearMisses) {
    auto& machine = Machine(MiniGameTables::WinChance);
    constexpr int N = 100000;
    int wins = 0;
    int nearMisses = 0;
    for (int i = 0; i < N; ++i) {
        bool win = false;
        const auto reels = machine.CalculateRevolutions(3, 3, win, random);
        wins += win ? 1 : 0;
        // With three symbols on three reels a plain loss shows three different ones, so two equal
        // reels at the front of a loss mark a near miss.
        nearMisses += !win && reels[0] == reels[1] ? 1 : 0;
    }
    const double p = MiniGameTables::WinChance;
    EXPECT_NEAR(wins / double(N), p, FourSigma(p, N));
    // The divisor is the number of losses, because one half is the share among losses and not
    // among pulls. With 30,000 wins, for example, the near misses would be measured against 70,000
    // losses and the band would be about 0.0076.
    EXPECT_NEAR(nearMisses / double(N - wins), 0.5, FourSigma(0.5, N - wins));
}

// Wires a machine until Validate returns an empty string, then spoils one setting at a time and
// expects the message to name it. Each setting is put back before the next case; otherwise the
// first fault would remain and could answer for the later ones.
TEST(SlotMachineCheckTest, AMachineWithoutThreeSymbolsAnimationsOrATableIsRefused) {
    test::ControlScene scene;
    auto& machine = scene.root->AddComponent<SlotMachine>();
    auto& table = scene.root->AddComponent<RewardManager2>();
    table.Rewards = MiniGameTables::Prizes();
    auto& image = scene.root->AddComponent<engine::Image>();
    auto& button = scene.root->AddComponent<engine::Button>();
    // One image serves as all three reels, and the root object serves as each screen and
    // animation. The baseline check passes with them shared, so distinct objects are not something
    // Validate asks for.
    machine.Slot1 = machine.Slot2 = machine.Slot3 = &image;
    machine.Lever = &button;
    machine.WinScreen = machine.LoseScreen = machine.Winner = scene.root;
    machine.RewardManager = &table;
    machine.Sprites = {"a", "b", "c"};
    machine.Anims = {scene.root, scene.root, scene.root};
    // The baseline has to be faultless, or a message found in the loop could come from this setup
    // and not from the spoiled setting.
    ASSERT_EQ(machine.Validate(), "");
    struct Case {
        const char* fault;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"reel symbols", [&] { machine.Sprites.pop_back(); }},
        {"spinning animations", [&] { machine.Anims.pop_back(); }},
        {"win chance", [&] { machine.WinChance = 1.5f; }},
        {"no prize table", [&] { machine.RewardManager = nullptr; }},
        {"below 1",
         [&] {
             // The zero goes into each entry, and only the text "below 1" is looked for, so the
             // case does not depend on which entry is named first.
             for (auto& entry : table.Rewards) {
                 entry.Chance = 0;
             }
         }},
    };
    for (const auto& c : cases) {
        // make_tuple stores copies, so spoiling the machine cannot reach them. The chances live in
        // the table's entries and not in the machine, so they are saved on their own.
        const auto keep = std::make_tuple(machine.Sprites, machine.Anims, machine.WinChance, machine.RewardManager);
        std::vector<int> chances;
        for (const auto& entry : table.Rewards) {
            chances.push_back(entry.Chance);
        }
        c.spoil();
        // An empty message, meaning that no fault was found, fails here too, because the search in
        // it gives npos.
        EXPECT_NE(machine.Validate().find(c.fault), std::string::npos) << machine.Validate();
        // std::tie makes a tuple of references to the machine's fields, so assigning the saved
        // copies writes each field back.
        std::tie(machine.Sprites, machine.Anims, machine.WinChance, machine.RewardManager) = keep;
        for (std::size_t i = 0; i < chances.size(); ++i) {
            table.Rewards[i].Chance = chances[i];
        }
    }
}

// Small builders make one prize of each kind, and each case pairs a prize with whether Validate
// should accept it. For these cases only empty or non-empty is compared; the wording is printed
// when a case fails.
TEST(PrizeCheckTest, EveryUnsoundPrizeNamesItsFault) {
    // The cases pin both ends of the id range: 0 and 8 pass, -1 and 9 are refused. A count of 0 is
    // refused even with a good id.
    auto units = [](int id, int count) {
        auto r = std::make_unique<prizes::GeneratorReward>();
        r->Name = "u";
        r->GeneratorID = id;
        r->Count = count;
        // Moves the derived pointer into a base pointer, so that all builders return one type and
        // their prizes fit into one array of cases.
        return std::unique_ptr<prizes::Reward>(std::move(r));
    };
    auto manager = [](int id) {
        auto r = std::make_unique<prizes::ManagerReward>();
        r->Name = "m";
        r->GeneratorIDToManage = id;
        return std::unique_ptr<prizes::Reward>(std::move(r));
    };
    // NaN needs a case of its own because ordered comparisons with it are false: a check written
    // only as "refuse if p <= 0" would let it through.
    auto share = [](double p) {
        auto r = std::make_unique<prizes::LifetimeBalanceReward>();
        r->Name = "s";
        r->PercentGain = p;
        return std::unique_ptr<prizes::Reward>(std::move(r));
    };
    // A negative sum would take money away, and a single infinite payout would leave the balance
    // infinite.
    auto cash = [](double a) {
        auto r = std::make_unique<prizes::BalanceReward>();
        r->Name = "c";
        r->BalanceGain = a;
        return std::unique_ptr<prizes::Reward>(std::move(r));
    };
    auto coins = [](int n) {
        auto r = std::make_unique<prizes::CoinReward>();
        r->Name = "k";
        r->Coins = n;
        return std::unique_ptr<prizes::Reward>(std::move(r));
    };
    // One factor has to be above 1 for the prize to do something, so 2 with 1 and 1 with 2 pass
    // while 1 with 1 is refused. A good factor does not make up for a bad one: 2 with -1 and 0
    // with 2 are refused as well.
    auto factor = [](int profit, int speed) {
        auto r = std::make_unique<prizes::MultiplierReward>();
        r->Name = "f";
        r->Profit = profit;
        r->Speed = speed;
        return std::unique_ptr<prizes::Reward>(std::move(r));
    };
    struct Case {
        std::unique_ptr<prizes::Reward> prize;
        bool sound;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Case cases[] = {
        {units(0, 1), true},   {units(8, 5), true},  {units(9, 1), false},  {units(-1, 1), false},
        {units(2, 0), false},  {manager(8), true},   {manager(9), false},   {share(0.1), true},
        {share(0), false},     {share(nan), false},  {share(inf), false},   {cash(1e6), true},
        {cash(-1), false},     {cash(inf), false},   {coins(3), true},      {coins(0), false},
        {factor(2, 1), true},  {factor(1, 2), true}, {factor(0, 2), false}, {factor(2, -1), false},
        {factor(1, 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.prize->Validate().empty(), c.sound) << c.prize->Name << ": " << c.prize->Validate();
    }
    // The game's own table passes every check.
    RewardManager2 table;
    table.Rewards = MiniGameTables::Prizes();
    EXPECT_EQ(table.Validate(), "");
    RewardManager categories;
    categories.Categories = MiniGameTables::Categories();
    EXPECT_EQ(categories.Validate(), "");
    // Choosing this category in a draw would leave nothing to pick, so one empty category is
    // enough to refuse the whole table.
    categories.Categories.push_back({"Empty", 1.0f, {}});
    EXPECT_NE(categories.Validate().find("holds no prize"), std::string::npos);
}

// Looks at the contents of a built table first and at its order afterwards. BuildTable enters a
// prize once for each point of its chance, so chances 3 and 1 fill 4 slots and "three" holds 3 of
// them.
TEST(PrizeTableTest, AChanceWeightedTableHoldsEachPrizeItsChanceTimesShuffled) {
    RewardManager2 table;
    auto add = [&](const char* name, int chance) {
        auto r = std::make_unique<prizes::MultiplierReward>();
        r->Name = name;
        r->Profit = 2;
        table.Rewards.push_back({chance, std::move(r)});
    };
    add("three", 3);
    add("one", 1);
    engine::GameRandom random(7);
    table.BuildTable(random);
    ASSERT_EQ(table.RewardTable().size(), 4u);
    std::map<std::string, int> count;
    for (const auto* r : table.RewardTable()) {
        ++count[r->Name];
    }
    EXPECT_EQ(count["three"], 3);
    EXPECT_EQ(count["one"], 1);

    // Each entry swaps only with one before it, so every entry leaves its place and may land
    // in any other; the draw takes entries alike, so the order changes no chance.
    RewardManager2 four;
    for (const char* name : {"a", "b", "c", "d"}) {
        auto r = std::make_unique<prizes::MultiplierReward>();
        r->Name = name;
        r->Profit = 2;
        four.Rewards.push_back({1, std::move(r)});
    }
    // Counts, for each pair of prize name and slot, how many of the 400 builds put that prize
    // there.
    std::map<std::pair<std::string, int>, int> places;
    for (int i = 0; i < 400; ++i) {
        // Each build has to start again from the order of Rewards. Shuffling the previous result
        // instead could bring a prize back to its first slot, and the check for unmoved entries
        // would fail.
        four.BuildTable(random);
        for (int j = 0; j < 4; ++j) {
            ++places[{four.RewardTable()[static_cast<std::size_t>(j)]->Name, j}];
        }
    }
    // The prizes were added in this order, so the index of a letter is also the slot its prize
    // starts from.
    const std::string names = "abcd";
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            // Reading a pair that did not occur adds it with a count of 0, which suits both
            // checks. The swap rule allows 6 orders of four entries, and 2 of them put a given
            // entry in a given other place, so with even draws about 133 of 400 builds are
            // expected there.
            const int n = places[{std::string(1, names[static_cast<std::size_t>(from)]), to}];
            if (from == to) {
                EXPECT_EQ(n, 0) << names[static_cast<std::size_t>(from)] << " stayed in place";
            } else {
                EXPECT_GT(n, 0) << names[static_cast<std::size_t>(from)] << " never reached place " << to;
            }
        }
    }
}

// The draws and odds that need the game's managers, over a running game.
class SlotPrizeTest : public test::GameSessionFixture {
protected:
    // The managers and the record are asserted here because the tests use them unchecked. A fatal
    // failure in SetUp makes gtest skip the test body.
    void SetUp() override {
        BootToGame();
        bman = RewardView::FindManagers();
        ASSERT_NE(bman.BalanceManager, nullptr);
        ASSERT_NE(bman.IAPManager, nullptr);
        pdata = GlobalRefs::PlayerData;
        ASSERT_NE(pdata, nullptr);
        // A bound record starts from device entropy; the share checks draw from a fixed start,
        // so they fail for a wrong table and never for a rare sample.
        pdata->Random.SetState(0x51075EEDULL);
    }
    // The collector is a shared instance, so the tests compare a value read before an action with
    // one read after it and do not expect absolute numbers.
    double Stat(const char* name) { return StatsCollector::Instance()[name]; }

    AllManagers bman;
    // Borrowed from the running game: what a test writes through it is what the prizes see, and
    // what a prize changes can be read back here.
    PlayerData* pdata = nullptr;
};

TEST_F(SlotPrizeTest, TheFirstOfChancesThreeAndOneWinsThreeDrawsInFour) {
    RewardManager2 table;
    for (const char* name : {"three", "one"}) {
        auto r = std::make_unique<prizes::MultiplierReward>();
        r->Name = name;
        r->Profit = 2;
        table.Rewards.push_back({std::string(name) == "three" ? 3 : 1, std::move(r)});
    }
    table.BuildTable(pdata->Random);
    constexpr int N = 100000;
    int first = 0;
    for (int i = 0; i < N; ++i) {
        // The result can be used without a check because both prizes double the profit and so have
        // something to give. A table whose prizes would all give nothing returns null instead.
        first += table.PickReward(bman, pdata->Random)->Name == "three" ? 1 : 0;
    }
    EXPECT_NEAR(first / double(N), 0.75, FourSigma(0.75, N));
}

// Sends the chance-weighted table and the category table through the same check: compute the odds,
// draw 100,000 prizes, compare the share of each. Odds and draws see the same hired manager, so a
// rule applied in one and forgotten in the other shows up as a mismatch.
TEST_F(SlotPrizeTest, AHundredThousandDrawsOfBothTablesMatchThePublishedShareOfEachPrize) {
    // A manager already hired gives nothing, so it drops out and the others take its share.
    pdata->HiredManagers[1] = true;
    RewardManager2 weighted;
    weighted.Rewards = MiniGameTables::Prizes();
    // Only the weighted table needs this step before a draw; the category table is drawn from as
    // it was filled.
    weighted.BuildTable(pdata->Random);
    RewardManager categories;
    categories.Categories = MiniGameTables::Categories();
    for (const RewardManagerBase* table :
         {static_cast<const RewardManagerBase*>(&weighted), static_cast<const RewardManagerBase*>(&categories)}) {
        // Computing the odds once is enough because the loop only picks prizes and applies none,
        // so the set of prizes in the draw stays the same throughout.
        const auto odds = SlotOdds::Compute(*table, MiniGameTables::WinChance, bman);
        constexpr int N = 100000;
        std::map<const prizes::Reward*, int> drawn;
        for (int i = 0; i < N; ++i) {
            ++drawn[table->PickReward(bman, pdata->Random)];
        }
        double total = 0.0;
        for (const auto& line : odds.lines) {
            EXPECT_NE(line.reward->Name, "Taxi dispatcher") << "a hired manager is out of the draw";
            EXPECT_NEAR(drawn[line.reward] / double(N), line.perWin, FourSigma(line.perWin, N)) << line.reward->Name;
            // perWin is the chance once a pull has won, and perPull also takes in the chance of
            // winning. A prize with 0.2 per win at a win chance of 0.3 would have 0.06 per pull.
            EXPECT_DOUBLE_EQ(line.perPull, line.perWin * MiniGameTables::WinChance);
            total += line.perWin;
            // Ticks the prize off, so whatever is left in the map after the loop was drawn without
            // being listed.
            drawn.erase(line.reward);
        }
        EXPECT_NEAR(total, 1.0, 1e-12);
        EXPECT_TRUE(drawn.empty()) << "every prize drawn is in the published list";
    }
}

// Checks the coins in two ways: the average under the present odds, and a bound that holds
// whichever prizes are in the draw. The average cannot exceed the win chance times the largest
// coin prize; 10 coins at a chance of 0.25, for example, would cap it at 2.5.
TEST_F(SlotPrizeTest, ACoinPullReturnsFewerCoinsThanItCostsWhateverDropsOut) {
    RewardManager2 table;
    table.Rewards = MiniGameTables::Prizes();
    // BuildTable has not run on this table, so the odds must not depend on the shuffled slots
    // being filled.
    const auto odds = SlotOdds::Compute(table, MiniGameTables::WinChance, bman);
    EXPECT_LT(odds.averageCoinsPerPull, MiniGameTables::CoinsPerGame);
    EXPECT_GT(odds.averageCoinsPerPull, 0.0);
    // Whatever drops out of the draw, no pull returns more than the best coin prize on a win.
    int best = 0;
    for (const auto& entry : table.Rewards) {
        best = std::max(best, static_cast<int>(entry.Reward->CoinsGiven()));
    }
    EXPECT_LT(best * MiniGameTables::WinChance, MiniGameTables::CoinsPerGame);
}

// Each case builds one prize and checks its exact effect. The loop around them adds what all
// prizes share: GivesSomethingNow agrees beforehand, REWARDS_UNLOCKED rises by one, and
// COINS_BOUGHT stays as it was.
TEST_F(SlotPrizeTest, EachPrizePaysWhatItSaysAndCountsOneReward) {
    auto* balance = bman.BalanceManager;
    balance->SetBalance(1000.0);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<prizes::Reward>()> make;
        // Runs after the balance and coins are reset and before the prize is made, so it is the
        // place to arrange businesses and managers.
        std::function<void()> before;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"cash",
         [] {
             auto r = std::make_unique<prizes::BalanceReward>();
             r->BalanceGain = 250.0;
             return r;
         },
         [] {}, [&] { EXPECT_DOUBLE_EQ(balance->Balance, 1250.0); }},
        {"share of the balance",
         [] {
             auto r = std::make_unique<prizes::LifetimeBalanceReward>();
             r->PercentGain = 0.1;
             return r;
         },
         [] {},
         [&] {
             // A tenth of 1000 is 100. The log line also shows that the amount went through
             // AddBalance under the prize's own name.
             EXPECT_DOUBLE_EQ(balance->Balance, 1100.0);
             EXPECT_TRUE(log.Contains("AddBalance from LifetimeBalanceReward::Apply -> 100"));
         }},
        {"coins",
         [] {
             auto r = std::make_unique<prizes::CoinReward>();
             r->Coins = 7;
             return r;
         },
         [] {}, [&] { EXPECT_EQ(bman.IAPManager->Coins(), IAPManager::StartingCoins + 7); }},
        {"units of a business not owned",
         [] {
             // The entry for business 5 is erased beforehand, so the prize has to create it. If it
             // did not, the check would read a new entry of 0.
             auto r = std::make_unique<prizes::GeneratorReward>();
             r->GeneratorID = 5;
             r->Count = 2;
             return r;
         },
         [&] { pdata->OwnedGenerators.erase(5); }, [&] { EXPECT_EQ(pdata->OwnedGenerators[5], 2); }},
        {"units of a business owned",
         [] {
             // Starts from 4 units, so 29 shows that the 25 won are added to the count and do not
             // replace it.
             auto r = std::make_unique<prizes::GeneratorReward>();
             r->GeneratorID = 0;
             r->Count = 25;
             return r;
         },
         [&] { pdata->OwnedGenerators[0] = 4; }, [&] { EXPECT_EQ(pdata->OwnedGenerators[0], 29); }},
        {"a manager not hired",
         [] {
             auto r = std::make_unique<prizes::ManagerReward>();
             r->GeneratorIDToManage = 2;
             return r;
         },
         [&] { pdata->HiredManagers.erase(2); }, [&] { EXPECT_TRUE(pdata->HiredManagers[2]); }},
        {"double profit",
         [] {
             // Only Profit is set. The speed multiplier staying at 1 shows that a factor left
             // alone changes nothing.
             auto r = std::make_unique<prizes::MultiplierReward>();
             r->Profit = 2;
             return r;
         },
         [] {},
         [&] {
             EXPECT_DOUBLE_EQ(pdata->PermanentProfitMultiplier, 2.0);
             EXPECT_DOUBLE_EQ(pdata->PermanentSpeedMultiplier, 1.0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Balance and coins go back to fixed amounts for each case. Changes to the record stay,
        // which works because each case touches a different entry or field of it.
        balance->SetBalance(1000.0);
        bman.IAPManager->SetCoins(IAPManager::StartingCoins);
        // Read after SetCoins, so whatever the reset does to the statistic stays outside the
        // comparison.
        const double coinsBought = Stat(Stats::COINS_BOUGHT);
        c.before();
        const auto prize = c.make();
        ASSERT_TRUE(prize->GivesSomethingNow(bman));
        const double unlocked = Stat(Stats::REWARDS_UNLOCKED);
        prize->Apply(bman);
        c.check();
        EXPECT_EQ(Stat(Stats::REWARDS_UNLOCKED), unlocked + 1);
        EXPECT_EQ(Stat(Stats::COINS_BOUGHT), coinsBought) << "prize coins are free";
    }
}

// Covers two sound prizes that are worth nothing at the moment: a manager already hired, and half
// of a balance of 0. When a table holds nothing else, the pick is null and the odds are empty, so
// a caller has to be ready for a win without a prize.
TEST_F(SlotPrizeTest, APrizeThatWouldGiveNothingIsNeverDrawnNorAnnounced) {
    prizes::ManagerReward hired;
    hired.GeneratorIDToManage = 3;
    pdata->HiredManagers[3] = true;
    prizes::LifetimeBalanceReward share;
    share.PercentGain = 0.5;
    bman.BalanceManager->SetBalance(0.0);
    EXPECT_FALSE(hired.GivesSomethingNow(bman));
    EXPECT_FALSE(share.GivesSomethingNow(bman));

    RewardManager2 table;
    auto only = std::make_unique<prizes::ManagerReward>();
    only->Name = "hired";
    only->GeneratorIDToManage = 3;
    // A chance of 5 puts this prize into five slots, so the null below comes from leaving it out
    // at the draw and not from an empty table.
    table.Rewards.push_back({5, std::move(only)});
    table.BuildTable(pdata->Random);
    EXPECT_EQ(table.PickReward(bman, pdata->Random), nullptr);
    EXPECT_TRUE(table.CurrentOdds(bman).empty());
}

}  // namespace
}  // namespace fe
