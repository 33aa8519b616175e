/*
 * Checks the upgrade items at three levels: price and name lookup on a bare upgrade, the rows of
 * the game's own catalogue, and a list built from rows inside a small running game. In that last
 * part the seed and the rows have to be in place before Load, since the scene is built from them.
 * A purchase then checks and charges the matching currency, raises a level and a multiplier in the
 * player record, saves, and moves the item to the end of the list. Tests compare the record in
 * memory with a copy read afresh from the settings store to prove that a change was saved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "monetization/IAPManager.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/Palette.h"
#include "scenes/UpgradeItemCatalog.h"
#include "scenes/UpgradeItemsBuilder.h"
#include "support/BalanceFixture.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeItemList.h"
#include "upgrades/UpgradeView.h"

namespace fe {
namespace {

TEST(UpgradeItemPrices, FollowTheTableAndHoldItsLastEntry) {
    Upgrade up;
    up.Cost = {100, 1000, 10000};
    // The number of past purchases is the index into the price table, held within its bounds: -2
    // reads the first price, and 3 or 1000 the last.
    const std::vector<std::pair<int, double>> cases = {{-2, 100},  {0, 100},   {1, 1000},
                                                       {2, 10000}, {3, 10000}, {1000, 10000}};
    for (const auto& [count, price] : cases) {
        EXPECT_EQ(up.CalculateCost(count), price) << "after " << count << " purchases";
    }
    up.Cost.clear();
    // An empty table has no last entry to hold, so the price is 0 instead of a read out of bounds.
    EXPECT_EQ(up.CalculateCost(0), 0.0);
}

TEST(UpgradeItemPrices, NamesRunOutIntoTheOverflowName) {
    Upgrade up;
    up.Names = {"First", "Second"};
    up.OverflowName = "Beyond";
    EXPECT_EQ(up.NameAt(0), "First");
    EXPECT_EQ(up.NameAt(1), "Second");
    // Names differ from prices here: past the table the overflow name takes over, and the last
    // name is not repeated.
    EXPECT_EQ(up.NameAt(2), "Beyond");
    EXPECT_EQ(up.NameAt(50), "Beyond");
}

TEST(UpgradeItemCatalogData, EveryRowIsSoundAndCashItemsFollowTheirBusinessCurve) {
    const auto& rows = UpgradeItemCatalog::All();
    ASSERT_EQ(rows.size(), 22U);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.objectName);
        EXPECT_EQ(UpgradeItemCatalog::FaultOf(row), "");
        for (std::size_t i = 1; i < row.cost.size(); ++i) {
            EXPECT_GT(row.cost[i], row.cost[i - 1]) << "prices rise level by level";
        }
    }
    // Level k of a business's profit item costs the 2N units from N to 3N on its own price curve,
    // N = 100 * 2^k: more than 2N units at the first of those prices, less than at the last;
    // its speed item costs twice as much.
    for (const auto& business : BusinessCatalog::All()) {
        // A business's two rows are found by position, profit at 2 * id and speed right after it,
        // so reordering the catalogue breaks this lookup. Business 3, for example, uses rows 6 and
        // 7.
        const auto& profit = rows[static_cast<std::size_t>(2 * business.id)];
        const auto& speed = rows[static_cast<std::size_t>(2 * business.id + 1)];
        SCOPED_TRACE(profit.objectName);
        // There must be at least one price past the named levels; otherwise the loop over the tail
        // would check nothing.
        ASSERT_GT(profit.cost.size(), static_cast<std::size_t>(UpgradeItemCatalog::Levels));
        for (std::size_t k = 0; k < static_cast<std::size_t>(UpgradeItemCatalog::Levels); ++k) {
            // Level 0 gives n = 100, the 200 units from 100 to 300; level 1 gives n = 200, the 400
            // units from 200 to 600.
            const int n = 100 << k;
            const auto unitPrice = [&](int unit) {
                return business.baseCost * std::pow(business.incrementFactor, unit);
            };
            EXPECT_GT(profit.cost[k], 2 * n * unitPrice(n));
            EXPECT_LT(profit.cost[k], 2 * n * unitPrice(3 * n));
            EXPECT_NEAR(speed.cost[k] / profit.cost[k], 2.0, 1e-9);
        }
        // Past the named levels each price is a thousand times the one before.
        for (auto k = static_cast<std::size_t>(UpgradeItemCatalog::Levels); k < profit.cost.size(); ++k) {
            EXPECT_DOUBLE_EQ(profit.cost[k] / profit.cost[k - 1], UpgradeItemCatalog::CashTailStep);
        }
    }
    // The last two rows belong to no business pair and are paid for in the other two currencies.
    EXPECT_EQ(rows[20].costType, CostType::Investors);
    EXPECT_EQ(rows[20].generatorId, -1);
    EXPECT_EQ(rows[21].costType, CostType::Coins);
}

TEST(UpgradeItemCatalogData, UnsoundRowsAreNamed) {
    // Each case spoils its own copy of a sound row, so exactly one thing is wrong at a time. The
    // second case writes to cost[3], which needs a row with at least four prices.
    UpgradeItemRow good = UpgradeItemCatalog::All().front();
    struct Case {
        const char* what;
        std::function<void(UpgradeItemRow&)> spoil;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"no prices", [](auto& r) { r.cost.clear(); }, "its Cost table is empty"},
        {"a free level", [](auto& r) { r.cost[3] = 0; }, "a price is not a positive amount"},
        {"a negative factor", [](auto& r) { r.factor = -2; }, "its factor is not positive"},
        {"another kind", [](auto& r) { r.type = UpgradeType::FutureBalance; },
         "it is neither a profit nor a speed item"},
    };
    for (const auto& c : cases) {
        UpgradeItemRow row = good;
        c.spoil(row);
        EXPECT_EQ(UpgradeItemCatalog::FaultOf(row), c.fault) << c.what;
    }
}

UpgradeItemRow Row(std::string name, int business, UpgradeType type, CostType cost, std::vector<double> prices,
                   int factor = 3) {
    UpgradeItemRow row;
    row.objectName = std::move(name);
    row.generatorId = business;
    row.type = type;
    row.costType = cost;
    row.factor = factor;
    row.cost = std::move(prices);
    // Two names and an overflow name: an item reads "I" at level 0, "II" at level 1 and "Max" from
    // level 2 on.
    row.names = {row.objectName + " I", row.objectName + " II"};
    row.overflowName = row.objectName + " Max";
    return row;
}

// The items tab's list, built by the game's builder from the test's rows, in a cut-down game scene.
class UpgradeItemsTest : public test::BalanceFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the members it provides are filled in afterwards.
        BalanceFixture::SetUp();
        rows = {
            Row("A", 0, UpgradeType::Profit, CostType::Balance, {100, 1000, 10000}),
            Row("B", 0, UpgradeType::Time, CostType::Investors, {50}, 2),
            Row("C", -1, UpgradeType::Profit, CostType::Coins, {10, 20}, 2),
            Row("Broken", 0, UpgradeType::Profit, CostType::Balance, {}),
        };
        // The lambda captures this and reads rows only when it is called, so a test may still
        // replace them after SetUp, as long as it does so before Load.
        extra = [this](engine::Scene& s) {
            auto& card = s.CreateObject("Card");
            UpgradeItemsBuilder::Build(card, engine::RectTransform::TopLeft(0, 0, 900, 1000), systems, rows);
        };
    }
    // Looks the list up in the active scene on each call, so it also finds the new list after a
    // restart. This helper and Item dereference the result unchecked, so they need a loaded scene
    // and an item that was really built.
    engine::GameObject& Content() { return *engine.Scenes().ActiveScene()->Find("Card/ItemList/Scroll/Content"); }
    UpgradeView& Item(const std::string& name) { return *Content().Find(name)->GetComponent<UpgradeView>(); }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const auto* child : Content().Children()) {
            names.push_back(child->Name());
        }
        return names;
    }
    // Loads a second record from the settings, so it shows what was written to the store, not what
    // the running game holds in memory.
    PlayerData Stored() {
        PlayerData pd(settings, log);
        pd.Load();
        return pd;
    }

    std::vector<UpgradeItemRow> rows;
};

TEST_F(UpgradeItemsTest, AnUnsoundRowIsLeftOutWithALogLine) {
    Load();
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(log.Count("Upgrade item \"Broken\" is left out of the scene: its Cost table is empty."), 1u);
}

TEST_F(UpgradeItemsTest, ACashItemClimbsItsPricesAndChecksThemItself) {
    seed = [](PlayerData& p) { p.OwnedGenerators[0] = 1; };
    Load();
    // 1150 covers the first two prices, 100 and 1000, and leaves 50, far below the third price of
    // 10000.
    balance->SetBalance(1150);
    auto& a = Item("A");
    Frame();
    EXPECT_TRUE(a.CanBuy());
    EXPECT_EQ(a.RealtimeCost(), 100);
    EXPECT_EQ(a.NameView->Text(), "A I");
    EXPECT_EQ(a.UpgradeTextView->Text(), "Profit x3");

    // Two taps within one frame: the second finds the price of the next level.
    a.BuyUpgradeWithoutAnimation();
    // No frame runs between the two calls, so the purchase must work out the price itself and not
    // rely on what the last frame displayed. Charging 100 twice would leave 950. Two levels of x3
    // multiply to 9.
    a.BuyUpgradeWithoutAnimation();
    EXPECT_EQ(balance->Balance, 50);
    EXPECT_EQ(Record().ProfitMultipliers[0], 9.0);
    EXPECT_EQ(Record().ProfitUpgradeLevel[0], 2);
    Frame();
    EXPECT_EQ(a.NameView->Text(), "A Max");
    EXPECT_EQ(a.RealtimeCost(), 10000);
    EXPECT_FALSE(a.CanBuy());
    EXPECT_FALSE(a.BuyButton->Interactable());
    EXPECT_EQ(a.PriceView->Color(), Palette::Muted);

    // A tap the disabled button should not have let through changes nothing.
    a.BuyUpgradeWithoutAnimation();
    EXPECT_EQ(balance->Balance, 50);
    EXPECT_EQ(Record().ProfitUpgradeLevel[0], 2);
    EXPECT_EQ(Stored().ProfitUpgradeLevel[0], 2);
}

TEST_F(UpgradeItemsTest, EachCurrencyIsCheckedAndChargedInOneSave) {
    seed = [](PlayerData& p) {
        p.OwnedGenerators[0] = 1;
        p.Investors = 70;
    };
    Load();
    systems.iap->SetCoins(15);
    Frame();
    auto& b = Item("B");
    auto& c = Item("C");
    EXPECT_EQ(b.PriceView->Text(), "50 investor(s)");
    EXPECT_EQ(c.PriceView->Text(), "10 coin(s)");

    // The count is taken after loading and setting the coins, so only the saves made by the two
    // purchases are measured.
    const auto flushes = settings.FlushCount();
    b.BuyUpgradeWithoutAnimation();
    c.BuyUpgradeWithoutAnimation();
    // Each purchase is one save of the record and the coins, then one of the new order.
    EXPECT_EQ(settings.FlushCount(), flushes + 4);
    // 70 - 50 = 20 investors and 15 - 10 = 5 coins are left.
    EXPECT_EQ(Record().Investors, 20);
    EXPECT_EQ(systems.iap->Coins(), 5);
    EXPECT_EQ(Stored().Investors, 20);
    EXPECT_EQ(Stored().TimeMultipliers[0], 2.0);

    // The table for B has a single price, so its second level costs 50 again, while C moves on to
    // 20. Neither is covered, and nothing is charged.
    b.BuyUpgradeWithoutAnimation();
    c.BuyUpgradeWithoutAnimation();
    EXPECT_EQ(Record().Investors, 20) << "20 investors do not cover 50";
    EXPECT_EQ(systems.iap->Coins(), 5) << "5 coins do not cover 20";
    Frame();
    EXPECT_FALSE(c.CanBuy());
    EXPECT_EQ(c.PriceView->Color(), Palette::Muted);
}

TEST_F(UpgradeItemsTest, AnItemForEveryBusinessRaisesTheGlobalMultiplier) {
    Load();
    systems.iap->SetCoins(100);
    Item("C").BuyUpgradeWithoutAnimation();
    EXPECT_EQ(Record().GlobalProfitMultiplier, 2.0);
    // The business number -1 stands for every business. The level is stored under that key, but
    // the effect goes to the global multiplier, with no entry for -1 among the per-business ones.
    EXPECT_FALSE(Record().ProfitMultipliers.contains(-1));
    EXPECT_EQ(Record().ProfitUpgradeLevel[-1], 1);
    EXPECT_EQ(Stored().GlobalProfitMultiplier, 2.0);
}

TEST_F(UpgradeItemsTest, AnItemOfABusinessNotOwnedIsNotSold) {
    Load();
    // No seed is given, so business 0 has no owned units. The balance far exceeds the price of
    // 100, which leaves ownership as the only reason to refuse.
    balance->SetBalance(1e6);
    Frame();
    EXPECT_FALSE(Item("A").CanBuy());
    Item("A").BuyUpgradeWithoutAnimation();
    EXPECT_EQ(balance->Balance, 1e6);
    EXPECT_FALSE(Record().ProfitUpgradeLevel.contains(0));
}

TEST_F(UpgradeItemsTest, BoughtItemsGoLastAndKeepTheirOrderAfterARestart) {
    seed = [](PlayerData& p) {
        p.OwnedGenerators[0] = 1;
        p.Investors = 100;
    };
    Load();
    balance->SetBalance(5000);
    systems.iap->SetCoins(100);
    // This variant plays its animation first, so frames have to pass before the new order can be
    // checked. The variant without animation moves the item at once.
    Item("A").BuyUpgrade();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "C", "A"}));
    Item("C").BuyUpgradeWithoutAnimation();
    Item("B").BuyUpgradeWithoutAnimation();
    // Buying C turns B, C, A into B, A, C, and buying B then gives A, C, B.
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C", "B"}));
    // The move changes the layout as well as the child order: at index 2, B sits two row heights
    // down.
    EXPECT_EQ(Content().Find("B")->Rect().anchoredPosition.y, 2 * UpgradeItemsBuilder::RowHeight);

    // The order, the level and the next price must all come back from the store.
    Restart();
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(Item("A").UpgradeLevel(), 1);
    EXPECT_EQ(Item("A").RealtimeCost(), 1000);
}

TEST_F(UpgradeItemsTest, StoredPositionsOutsideTheListAreClampedAndLevelsBelowZeroReadAsZero) {
    {
        // The damaged record is saved and goes out of scope before Load, so the game meets it as
        // stored data.
        PlayerData damaged(settings, log);
        damaged.ProfitUpgradeLevel[0] = -3;
        damaged.Save();
    }
    // The key is made of the business, the item's name and its currency. In a list of three, 99
    // becomes 2 and -7 becomes 0, while the text value leaves C where the other two moves put it.
    // The result is B, C, A.
    settings.SetInt("upgradeView_siblingIndex_0_A_Balance", 99);
    settings.SetInt("upgradeView_siblingIndex_0_B_Investors", -7);
    settings.SetString("upgradeView_siblingIndex_-1_C_Coins", "first");
    Load();
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(log.Count(
                  "Stored position \"upgradeView_siblingIndex_0_A_Balance\" is 99, outside the list of 3; it is 2 "
                  "from now on."),
              1u);
    EXPECT_EQ(log.Count("Stored position \"upgradeView_siblingIndex_-1_C_Coins\" is not a whole number; the item keeps "
                        "its place."),
              1u);
    EXPECT_EQ(log.Count("PlayerData: \"ProfitUpgradeLevel.0\" holds -3, which is out of range; it is 0 from now on."),
              1u);
    EXPECT_EQ(Item("A").UpgradeLevel(), 0);
    EXPECT_EQ(Item("A").RealtimeCost(), 100);
}

// A fortune in any currency buys each of the game's own items only a few more times: a price
// that stood still past the table let 1e9 investors double profit a hundred times over, and the
// claims that followed ran the balance to infinity within seconds.
TEST_F(UpgradeItemsTest, AFortuneBuysTheGamesItemsOnlyAFewTimes) {
    const auto& catalogue = UpgradeItemCatalog::All();
    struct Case {
        std::size_t row;
        double maxFactor;
    };
    const std::vector<Case> cases = {
        {20, 64.0},               // 1e9 investors: levels from 1e3 to 1e8
        {0, std::pow(3.0, 60)},   // a balance of 1e300 on the rickshaws' fare boost
        {21, std::pow(2.0, 26)},  // every coin an int can count
    };
    // Replaces the test rows with the real ones before Load builds the list.
    rows.clear();
    for (const auto& c : cases) {
        rows.push_back(catalogue[c.row]);
    }
    seed = [](PlayerData& p) {
        p.OwnedGenerators[0] = 1;
        p.Investors = 1e9;
    };
    Load();
    balance->SetBalance(1e300);
    systems.iap->SetCoins(std::numeric_limits<int>::max());
    for (const auto& c : cases) {
        const auto& row = catalogue[c.row];
        SCOPED_TRACE(row.objectName);
        auto& item = Item(row.objectName);
        int bought = 0;
        // Buys until an attempt leaves the level unchanged. Starting before at -1 lets the first
        // attempt through at level 0. The final, refused attempt is counted too, and the cap of
        // 1000 ends the loop if the price never outgrows the purse.
        for (int before = -1; bought < 1000 && item.UpgradeLevel() != before; ++bought) {
            before = item.UpgradeLevel();
            item.BuyUpgradeWithoutAnimation();
        }
        EXPECT_LT(bought, 1000) << "the item stays affordable however often it is bought";
        const PlayerData& pd = Record();
        // An item for every business keeps its effect in a global multiplier, profit or speed by
        // its type. The only per-business item here is a profit one, and at() throws if its
        // purchase left no entry.
        const double factor = row.generatorId == -1 ? (row.type == UpgradeType::Profit ? pd.GlobalProfitMultiplier
                                                                                       : pd.GlobalSpeedMultiplier)
                                                    : pd.ProfitMultipliers.at(row.generatorId);
        EXPECT_LE(factor, c.maxFactor);
        // Without this lower bound the test would also pass if no purchase had gone through.
        EXPECT_GT(factor, 1.0);
    }
    EXPECT_GE(Record().Investors, 0.0);
    EXPECT_TRUE(std::isfinite(balance->Balance));
}

}  // namespace
}  // namespace fe
