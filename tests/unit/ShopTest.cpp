/*
 * Drives the complete game scene through purchases and checks the coins, the player record and
 * what has reached the device storage. The fixture boots the game and opens the shop so that its
 * rows exist; a case then sets the coins, runs a frame so that the buttons follow, and buys by
 * clicking a path or by calling the view directly. Tables of cases run in one test body, so a pass
 * restores the record, restarts the game or hides the popup where the last one would show through.
 * After Kill, checks read stored values until Boot brings up a new scene. The catalog tests at the
 * end need no scene: they run the checks over the shipped tables and over spoilt copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/GameUI.h"
#include "economy/EnhancementWindow.h"
#include "economy/Generator.h"
#include "economy/LocalData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "monetization/AdManager.h"
#include "monetization/ShopItem.h"
#include "monetization/ShopItemView.h"
#include "scenes/EnhancementCatalog.h"
#include "scenes/ShopCatalog.h"
#include "support/GameScreensSession.h"

namespace fe::test {
namespace {

// A business without an entry counts as factor 1, the neutral multiplier, so a case can expect 1
// whether the entry is missing or stands at 1. The map is const, and operator[] would have to
// insert a 0, so the lookup goes through find.
double Entry(const std::map<int, double>& entries, int id) {
    const auto it = entries.find(id);
    return it != entries.end() ? it->second : 1.0;
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The whole game scene with its shop; rows and buttons are reached by their paths.
class Shop : public GameScreensSession {
public:
    // The steps the cases' checks take.
    using GameScreensSession::AnalyticsText;
    using GameScreensSession::IntOnDisk;
    using GameScreensSession::OnDisk;
    using GameScreensSession::OpenInvestors;
    using GameScreensSession::OpenUpgrades;
    // Public because the lambdas in the case tables reach the fixture through Shop&, and C++ does
    // not open protected members to a derived test class that way. The row must exist, as the
    // component is dereferenced unchecked. Look the business up again after a Kill and Boot.
    SimpleGeneratorView& Business(const char* name) {
        return *Find(BusinessRow(name)).GetComponent<SimpleGeneratorView>();
    }

protected:
    // Calls the Boot of this class, so each case begins with the shop already open.
    void SetUp() override { Boot(); }
    // The shop's rows start when the shop is first shown, as for the player.
    void Boot() {
        GameScreensSession::Boot();
        // The panel can only be found once the base class has booted the scene. The frame after it
        // lets the rows start; before that frame no case may count on a Row path.
        Find("Panels/Shop").SetActive(true);
        Frame();
    }

    static std::string Row(int id) { return "Panels/Shop/Card/List/Content/Item" + std::to_string(id); }
    // Asks the scene itself, which answers null for a row that is gone. The fixture's own Find
    // gives a reference and suits only rows that must be there.
    bool HasRow(int id) { return Game().Find(Row(id)) != nullptr; }
    ShopItemView& View(int id) { return *Find(Row(id)).GetComponent<ShopItemView>(); }
    ShopItem& Item(int id) { return *Find(Row(id)).GetComponent<ShopItem>(); }
    // Shows the state the button was last given, so change the coins and run a Frame before
    // asking.
    bool BuyButtonOn(int id) { return Find(Row(id) + "/BuyButton").GetComponent<engine::Button>()->Interactable(); }
    // Goes through the button. View(id).Buy() skips it and reaches the purchase even while the
    // button is off, which is how the cases test the purchase's own checks.
    bool Buy(int id) { return Click(Row(id) + "/BuyButton"); }

    // Managed units of one business, refreshed so its cycle time is known.
    void Manage(int id, int units) {
        // Written straight into the record, so nothing is paid and nothing tells the view. It
        // takes up the change at its next refresh, which does not come in each frame; hence the
        // run of frames below.
        Record().OwnedGenerators[id] = units;
        Record().HiredManagers[id] = true;
        for (int i = 0; i < 15; ++i) {
            Frame();
        }
    }
    static std::string BusinessRow(const char* name) { return std::string("MainScreen/Businesses/Content/") + name; }
};

// Each booster kind by target and permanence, bought and then through a reset.
TEST_F(Shop, EachMultiplierBoosterLandsInItsFieldAndAResetKeepsOnlyThePermanentOnes) {
    // One value to check. The reader is called on the live record and on the stored one, which
    // must both give bought, and on the live record after Reset, which must give afterReset. The
    // field text only labels a failure.
    struct Read {
        const char* field;
        std::function<double(const PlayerData&)> value;
        double bought;
        double afterReset;
    };
    // A target of -1 means all businesses, otherwise it is a business id. The factor goes into
    // both multipliers of the item, and the kind decides which of them takes effect.
    struct Case {
        const char* what;
        UpgradeType kind;
        int target;
        bool permanent;
        int factor;
        std::vector<Read> reads;
    };
    // Several cases also read a neighbouring field that must stay at 1, such as business 1 when
    // business 2 is boosted. A permanent boost of one business stands in two maps: for business 4
    // both TimeMultipliers and PermanentTimeMultipliers become 2 and keep it over the reset.
    const std::vector<Case> cases = {
        {"permanent x2 speed for all",
         UpgradeType::Time,
         -1,
         true,
         2,
         {{"PermanentSpeedMultiplier", [](const PlayerData& p) { return p.PermanentSpeedMultiplier; }, 2, 2},
          {"GlobalSpeedMultiplier", [](const PlayerData& p) { return p.GlobalSpeedMultiplier; }, 1, 1}}},
        {"run-only x2 speed for all",
         UpgradeType::Time,
         -1,
         false,
         2,
         {{"GlobalSpeedMultiplier", [](const PlayerData& p) { return p.GlobalSpeedMultiplier; }, 2, 1},
          {"PermanentSpeedMultiplier", [](const PlayerData& p) { return p.PermanentSpeedMultiplier; }, 1, 1}}},
        {"permanent x3 profit for all",
         UpgradeType::Profit,
         -1,
         true,
         3,
         {{"PermanentProfitMultiplier", [](const PlayerData& p) { return p.PermanentProfitMultiplier; }, 3, 3},
          {"GlobalProfitMultiplier", [](const PlayerData& p) { return p.GlobalProfitMultiplier; }, 1, 1}}},
        {"run-only x3 profit for all",
         UpgradeType::Profit,
         -1,
         false,
         3,
         {{"GlobalProfitMultiplier", [](const PlayerData& p) { return p.GlobalProfitMultiplier; }, 3, 1}}},
        {"run-only x3 profit for business 2",
         UpgradeType::Profit,
         2,
         false,
         3,
         {{"ProfitMultipliers[2]", [](const PlayerData& p) { return Entry(p.ProfitMultipliers, 2); }, 3, 1},
          {"PermanentProfitMultipliers[2]", [](const PlayerData& p) { return Entry(p.PermanentProfitMultipliers, 2); },
           1, 1},
          {"ProfitMultipliers[1]", [](const PlayerData& p) { return Entry(p.ProfitMultipliers, 1); }, 1, 1}}},
        {"permanent x2 speed for business 4",
         UpgradeType::Time,
         4,
         true,
         2,
         {{"TimeMultipliers[4]", [](const PlayerData& p) { return Entry(p.TimeMultipliers, 4); }, 2, 2},
          {"PermanentTimeMultipliers[4]", [](const PlayerData& p) { return Entry(p.PermanentTimeMultipliers, 4); }, 2,
           2},
          {"PermanentSpeedMultiplier", [](const PlayerData& p) { return p.PermanentSpeedMultiplier; }, 1, 1}}},
        {"permanent x5 profit for business 0 over a run's x2",
         UpgradeType::Profit,
         0,
         true,
         5,
         {{"ProfitMultipliers[0]", [](const PlayerData& p) { return Entry(p.ProfitMultipliers, 0); }, 10, 5},
          {"PermanentProfitMultipliers[0]", [](const PlayerData& p) { return Entry(p.PermanentProfitMultipliers, 0); },
           5, 5}}},
    };
    // Copied before the first purchase, so that each pass starts without the multipliers bought in
    // earlier ones.
    const PlayerData fresh = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record() = fresh;
        // Only the last case targets business 0. It starts with a run factor of 2, the purchase
        // makes 2 * 5 = 10, and the reset leaves the permanent 5: the run's part goes and the
        // bought part stays.
        if (c.target == 0) {
            Record().ProfitMultipliers[0] = 2;
        }
        // A repeatable item, set up as each case asks.
        ShopItem& item = Item(7);
        // A one-time item would lose its row after the first pass, and the next pass would find
        // nothing to set up.
        item.UpgradeType = c.kind;
        item.TargetId = c.target;
        item.Permanent = c.permanent;
        item.ProfitMultiplier = c.factor;
        item.TimeMultiplier = c.factor;
        // Exactly the price, so the 0 coins expected below show that the full price was taken and
        // no more.
        Store().SetCoins(item.Price);
        Frame();
        ASSERT_TRUE(Buy(7));
        EXPECT_EQ(Store().Coins(), 0);
        // Read right after the click, with no save asked for here: the purchase has to store the
        // record itself.
        const PlayerData disk = OnDisk();
        for (const auto& r : c.reads) {
            EXPECT_DOUBLE_EQ(r.value(Record()), r.bought) << r.field;
            EXPECT_DOUBLE_EQ(r.value(disk), r.bought) << r.field << " on disk";
        }
        Record().Reset();
        for (const auto& r : c.reads) {
            EXPECT_DOUBLE_EQ(r.value(Record()), r.afterReset) << r.field << " after a reset";
        }
    }
}

// The purchase checks itself: what the button showed when it was drawn is no promise.
TEST_F(Shop, TwoClicksInOneFrameChargeOnceAndNeverDriveTheCoinsBelowZero) {
    // The effect tells one purchase from two because factors multiply: item 7 gives 3 once and 3 *
    // 3 = 9 twice.
    struct Case {
        const char* what;
        int itemId;
        int coins;
        int coinsLeft;
        std::function<double(const PlayerData&)> effect;
        double effectAfter;
    };
    // Item 7 costs 20, so with 20 coins the second call finds 0 and must be refused, while 40 pay
    // for both. Item 2 costs 60 and is sold once, so 120 coins must leave 60 although a second one
    // could be paid for.
    const std::vector<Case> cases = {
        {"repeatable, coins for one", 7, 20, 0, [](const PlayerData& p) { return p.GlobalProfitMultiplier; }, 3},
        {"repeatable, coins for two", 7, 40, 0, [](const PlayerData& p) { return p.GlobalProfitMultiplier; }, 9},
        {"one-time, coins for two", 2, 120, 60, [](const PlayerData& p) { return p.PermanentSpeedMultiplier; }, 2},
    };
    const PlayerData fresh = Record();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the record but not the stored purchase marks. Item 2 appears in one case only,
        // so its mark cannot disturb another.
        Record() = fresh;
        Store().SetCoins(c.coins);
        Frame();
        ShopItemView& view = View(c.itemId);
        // The view is fetched once and used twice. With no frame between the calls, the second one
        // works on a row whose item may just have been sold for good.
        view.Buy();
        view.Buy();
        EXPECT_EQ(Store().Coins(), c.coinsLeft);
        EXPECT_EQ(CoinsOnDisk(), c.coinsLeft);
        EXPECT_DOUBLE_EQ(c.effect(Record()), c.effectAfter);
    }
}

TEST_F(Shop, AOneTimeItemGoesAtOnceAndDoesNotComeBackAfterARestart) {
    Store().SetCoins(60);
    Frame();
    // Both heights are taken before the sale, since row 2 cannot be asked once it is gone.
    const float below = Find(Row(3)).Rect().anchoredPosition.y;
    const float at = Find(Row(2)).Rect().anchoredPosition.y;
    ASSERT_TRUE(Buy(2));
    Frame();
    EXPECT_FALSE(HasRow(2));
    // The sale is kept under a key of its own, apart from the player record.
    EXPECT_EQ(IntOnDisk("purchased_shop_item_2"), 1);
    // The rows below close the gap.
    EXPECT_FLOAT_EQ(Find(Row(3)).Rect().anchoredPosition.y, at);
    // In this list y grows downwards, so row 2 has the smaller value. The check also proves that
    // the two heights differed at first; had they been equal, the comparison above would show
    // nothing.
    EXPECT_LT(at, below);
    // Nothing is saved by hand before the kill, so the next start sees only what the game stored
    // by itself.
    Kill();
    Boot();
    Frame();
    EXPECT_FALSE(HasRow(2));
    EXPECT_TRUE(HasRow(3));
    EXPECT_DOUBLE_EQ(Record().PermanentSpeedMultiplier, 2.0);
}

// Every other kind of purchase, each followed by a kill: all of it is on the device.
TEST_F(Shop, EveryOtherKindIsKeptWhenTheProcessIsKilledRightAfterThePurchase) {
    // The check runs between Kill and Boot, so it has to read stored values through OnDisk,
    // IntOnDisk or AnalyticsText and must not touch the scene.
    struct Case {
        const char* what;
        int itemId;
        std::function<void(Shop&)> check;
    };
    // For the video boost 2 is passed as the fallback, so a factor that was not stored would read
    // as 2 and fail against 3.
    const std::vector<Case> cases = {
        {"micromanager", 1,
         [](Shop& s) {
             EXPECT_TRUE(s.OnDisk().HasMicromanager);
             EXPECT_NE(s.AnalyticsText().find("BOOSTER_BOUGHT"), std::string::npos);
         }},
        {"video boost x3", 15, [](Shop& s) { EXPECT_EQ(s.IntOnDisk(LocalData::AdvertisementMultiplierKey, 2), 3); }},
        {"three lootboxes", 17, [](Shop& s) { EXPECT_EQ(s.OnDisk().AvailableRewards, 3); }},
        {"a day ahead", 13, [](Shop& s) { EXPECT_GT(s.OnDisk().StoredBalance, 1000.0); }},
    };
    // Item 13 pays what managed businesses earn and is not for sale when they earn nothing. This
    // is set once, before the loop, so the last case also relies on the managed business
    // outlasting the kills before it.
    Manage(0, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Price and kind are read while the row is still there; after the purchase and the kill it
        // cannot be asked.
        const int price = Item(c.itemId).Price;
        const bool oneTime = Item(c.itemId).OneTimePurchase;
        // Five coins more than the price: finding 5 on the device proves an exact charge, whereas
        // a 0 could also mean that no coins were stored at all.
        Store().SetCoins(price + 5);
        Frame();
        ASSERT_TRUE(Buy(c.itemId));
        Kill();
        EXPECT_EQ(CoinsOnDisk(), 5);
        // Only a one-time item may leave a mark; for a repeatable one the key has to read as 0.
        EXPECT_EQ(IntOnDisk("purchased_shop_item_" + std::to_string(c.itemId)), oneTime ? 1 : 0);
        c.check(*this);
        Boot();
        Frame();
    }
}

// The micromanager's button says where it comes from until it is bought, and then how it works.
TEST_F(Shop, TheMicromanagerButtonWakesWhenTheBoosterIsBought) {
    const std::string button = "MainScreen/MicromanagerButton";
    // Enough for item 1, so the button is asleep for want of the booster and not for want of
    // coins.
    Store().SetCoins(150);
    Frame();
    EXPECT_EQ(Text(button + "/Caption"), "in the shop");
    EXPECT_FALSE(Find(button).GetComponent<engine::Button>()->Interactable());
    ASSERT_TRUE(Buy(1));
    Frame();
    EXPECT_EQ(Text(button + "/Caption"), "hold to rush");
    EXPECT_TRUE(Find(button).GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(HasRow(1));
}

TEST_F(Shop, TheVideoBoostNeverFallsBelowAFactorBoughtBefore) {
    Store().SetCoins(1000);
    Frame();
    // Read before the sale, so the check at the end does not depend on the row still being there.
    const int price = Item(16).Price;
    ASSERT_TRUE(Buy(16));
    Frame();
    // Item 15 offers a factor of 3, less than the 4 just bought with item 16, so its button is
    // off. The direct Buy that follows shows that the purchase refuses as well, and the coin count
    // at the end that it charges nothing.
    EXPECT_FALSE(BuyButtonOn(15));
    View(15).Buy();
    // Built afresh on the engine's settings, so this asks for the stored factor; the next check
    // asks the AdManager that is already running.
    EXPECT_EQ(LocalData(session->Engine().GetSettings(), &Record()).AdvertisementMultiplier(), 4);
    // The next video counts the bought factor, without waiting for a restart.
    EXPECT_EQ(Find("Systems").GetComponent<AdManager>()->MultiplierGain(), 4);
    EXPECT_EQ(Store().Coins(), 1000 - price);
}

// Earnings ahead: a window that is open boosts them; one that has closed, or never opened,
// adds nothing, whenever the last pause was.
TEST_F(Shop, FutureBalancePaysTheDaysAheadAndOnlyAnOpenVideoWindowBoostsThem) {
    Store().SetCoins(1000);
    Frame();
    EXPECT_FALSE(BuyButtonOn(13)) << "no managed business earns anything ahead";
    // Called past the disabled button: the purchase itself must refuse to take coins for an amount
    // of nothing.
    View(13).Buy();
    EXPECT_EQ(Store().Coins(), 1000);

    Manage(1, 20);
    // A pause three hours ago: a window that closed since lies in the past, not ahead.
    LocalData(session->Engine().GetSettings(), &Record()).SetLastPauseTime(clock.Now() - std::chrono::hours(3));
    // The plain earnings of 24 hours are the measure for the three cases. The assertion after it
    // matters, because with a day of 0 the comparisons below would hold without proving anything.
    const double day = Balance().GenerateOffline(std::chrono::hours(24), std::nullopt);
    ASSERT_GT(day, 0.0);
    auto& ads = *Find("Systems").GetComponent<AdManager>();
    struct Case {
        const char* what;
        engine::DateTime windowEnd;
        double expected;
    };
    // A window is either open or not: with one hour left, the whole day counts double, 2 * day,
    // and not just the hour, which would give 25/24 of a day.
    const std::vector<Case> cases = {
        {"closed an hour ago", clock.Now() - std::chrono::hours(1), day},
        {"never opened", engine::DateTime::FromCivil(1337, 1, 1, 0, 0, 0), day},
        {"open for an hour more", clock.Now() + std::chrono::hours(1), 2 * day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on the running AdManager with no frame afterwards, so the amount has to be worked
        // out from the window at the moment of the call.
        ads.ResetMultiplierDate = c.windowEnd;
        EXPECT_NEAR(View(13).FutureBalanceAmount(), c.expected, 1e-9 * c.expected);
    }
    // The last case left the window open. Closing it makes the purchase below pay the plain day,
    // which is what the balance is compared with.
    ads.ResetMultiplierDate = clock.Now() - std::chrono::hours(1);
    Frame();
    const double before = Balance().Balance;
    ASSERT_TRUE(Buy(13));
    EXPECT_NEAR(Balance().Balance - before, day, 1e-6 * day);
    // The payout must be in the stored record straight after the click, not only in the running
    // balance.
    EXPECT_NEAR(OnDisk().StoredBalance, Balance().Balance, 1e-6 * day);
}

// Enhancement at 59 and 60 coins, for the trams (business 3).
TEST_F(Shop, EnhancementAtFiftyNineAndSixtyCoins) {
    // The fields after coins describe the state right after the click on the window's BuyButton;
    // the event is text that must turn up in the analytics.
    struct Case {
        int coins;
        bool enhanced;
        int coinsLeft;
        bool windowOpen;
        bool popupShown;
        const char* event;
    };
    // One coin below the price and exactly on it: 59 is refused, keeps its coins and leaves the
    // window open under the popup, while 60 leaves 0 and closes the window. The refused case has
    // to come first, because an enhancement lasts over the restart.
    const std::vector<Case> cases = {
        {59, false, 59, true, true, "ENHANCE_WINDOW_3_CLICK_NOCOINS"},
        {60, true, 0, false, false, "ENHANCE_WINDOW_3_BUY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        Manage(3, 1);
        // The table only means short and exact while the price is 60, so a changed price stops the
        // case here.
        ASSERT_EQ(Business("Trams").Model()->EnhancePrice, 60);
        Store().SetCoins(c.coins);
        // Stores the unit that was written by hand, since a refused purchase need not save
        // anything before the kill.
        Record().Save();
        ASSERT_TRUE(Click(BusinessRow("Trams") + "/Unlocked/EnhanceButton"));
        ASSERT_TRUE(Find("Panels/Enhance").ActiveSelf());
        EXPECT_NE(AnalyticsText().find("ENHANCE_WINDOW_3_OPEN"), std::string::npos);
        EXPECT_EQ(Text("Panels/Enhance/Card/BuyButton/CoinPrice/Amount"), "60");
        ASSERT_TRUE(Click("Panels/Enhance/Card/BuyButton"));
        EXPECT_EQ(Business("Trams").IsEnhanced(), c.enhanced);
        EXPECT_EQ(Store().Coins(), c.coinsLeft);
        EXPECT_EQ(Find("Panels/Enhance").ActiveSelf(), c.windowOpen);
        EXPECT_EQ(Find("Panels/NotEnoughCoins").ActiveSelf(), c.popupShown);
        if (c.popupShown) {
            EXPECT_EQ(Text("Panels/NotEnoughCoins/Card/RequiredCoins"), "60");
            // Popups draw in tree order: the popup shows over the window that opened it.
            EXPECT_GT(Find("Panels/NotEnoughCoins").SiblingIndex(), Find("Panels/Enhance").SiblingIndex());
        }
        EXPECT_NE(AnalyticsText().find(c.event), std::string::npos);
        // One save holds the coins taken and the enhancement.
        Kill();
        EXPECT_EQ(CoinsOnDisk(), c.coinsLeft);
        EXPECT_EQ(Contains(OnDisk().EnhancedGenerators, 3), c.enhanced);
        Boot();
    }
}

TEST_F(Shop, AnEnhancementChecksTheBusinessItselfAndRunsItTenTimesFaster) {
    Store().SetCoins(1000);
    // This reference serves up to the kill further down; after it the business is looked up again.
    auto& trams = Business("Trams");
    // Not owned: the window's buy does nothing, whatever the button showed.
    trams.EnhanceClick();
    EXPECT_FALSE(trams.IsEnhanced());
    EXPECT_EQ(Store().Coins(), 1000);

    Manage(3, 1);
    const double cycle = trams.ActualTimeToGenerate();
    trams.ShowEnhanceConfirm();
    // Two calls with no frame between them: 1000 - 60 = 940 shows that one was charged, and the
    // count below that the id stands in the list once.
    trams.EnhanceClick();
    trams.EnhanceClick();
    EXPECT_EQ(Store().Coins(), 940);
    EXPECT_EQ(std::count(Record().EnhancedGenerators.begin(), Record().EnhancedGenerators.end(), 3), 1);
    // Lets a refresh pass, after which the cycle time and the look of the row are up to date.
    for (int i = 0; i < 15; ++i) {
        Frame();
    }
    EXPECT_NEAR(trams.ActualTimeToGenerate(), cycle / 10.0, 1e-6 * cycle);
    EXPECT_FALSE(Find(BusinessRow("Trams") + "/Unlocked/EnhanceButton").ActiveSelf());
    EXPECT_TRUE(Find(BusinessRow("Trams") + "/Unlocked/Sparkle").ActiveSelf());
    EXPECT_EQ(Find(BusinessRow("Trams") + "/Unlocked/BuyButton").GetComponent<engine::Image>()->Picture(),
              "ui_button_gold");

    // A reset keeps it, and the next start shows the look again.
    Record().Reset();
    // After the kill the enhancement can only come from storage. The Taxis were not enhanced and
    // show that the sparkle is not simply on for each row.
    Kill();
    Boot();
    EXPECT_TRUE(Business("Trams").IsEnhanced());
    EXPECT_TRUE(Find(BusinessRow("Trams") + "/Unlocked/Sparkle").ActiveSelf());
    EXPECT_FALSE(Find(BusinessRow("Taxis") + "/Unlocked/Sparkle").ActiveSelf());
}

// Every coin purchase that falls short names its price in the same popup, which leads to the shop.
TEST_F(Shop, ShortCoinsShowThePriceAndThePopupLeadsToTheShop) {
    Store().SetCoins(0);
    Record().OwnedGenerators[8] = 1;
    // The investor claim asks for coins only when there are investors to claim.
    LocalData(session->Engine().GetSettings(), &Record()).SetLifetimeSavings(1e16);
    // The action is called directly, so a faded button cannot keep it from being tried.
    struct Case {
        const char* what;
        std::function<void(Shop&)> tryIt;
        const char* price;
    };
    const std::vector<Case> cases = {
        {"quick-buy research", [](Shop& s) { s.OpenUpgrades().ResearchQuickBuy(); }, "100"},
        {"investor coin claim", [](Shop& s) { s.OpenInvestors().BuyWithCoins(); }, "20"},
        {"research", [](Shop& s) { s.Business("ZeppelinLine").Research(); }, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each try, so the popup seen afterwards was opened by this case and not
        // left over from the last one.
        Find("Panels/NotEnoughCoins").SetActive(false);
        c.tryIt(*this);
        ASSERT_TRUE(Find("Panels/NotEnoughCoins").ActiveSelf());
        EXPECT_EQ(Text("Panels/NotEnoughCoins/Card/RequiredCoins"), c.price);
    }
    // Uses the popup that the last case of the loop left open.
    ASSERT_TRUE(Click("Panels/NotEnoughCoins/Card/ShopButton"));
    EXPECT_FALSE(Find("Panels/NotEnoughCoins").ActiveSelf());
    EXPECT_TRUE(Find("Panels/Shop").ActiveSelf());
}

// The shop's coin-store link parks the shop and brings it back where it was drawn.
TEST_F(Shop, TheCoinStoreOpensFromTheShopAndClosingItBringsTheShopBack) {
    GameUI& ui = *Find("Systems").GetComponent<GameUI>();
    // Boot showed the shop by activating its panel. Here it is closed and opened again through
    // GameUI, whose closing and back handling are being tested.
    Find("Panels/Shop").SetActive(false);
    ui.ShowStore();
    Frame();
    // Keep the reference: while the shop is parked under Dummy, the path Panels/Shop no longer
    // leads to it.
    auto& shop = Find("Panels/Shop");
    // The place among the siblings decides what is drawn on top, so the return must restore this
    // index and not just the parent.
    const int at = shop.SiblingIndex();
    ASSERT_TRUE(Click("Panels/Shop/Card/GetCoinsButton"));
    EXPECT_TRUE(Find("Panels/CoinStore").ActiveSelf());
    EXPECT_EQ(shop.Parent()->Name(), "Dummy");
    ui.CloseIAP();
    EXPECT_FALSE(Find("Panels/CoinStore").ActiveSelf());
    EXPECT_EQ(shop.Parent()->Name(), "Panels");
    EXPECT_EQ(shop.SiblingIndex(), at);
    // The back key closes the shop and the main screen comes back.
    session->Engine().Events().Back();
    Frame();
    EXPECT_FALSE(shop.ActiveSelf());
    EXPECT_EQ(Find("MainScreen").Parent(), nullptr);
}

// The price tags of coin purchases fade exactly while the coins fall short of the price.
TEST_F(Shop, APriceTagIsLitFromItsPriceOn) {
    const std::string tag = "Panels/Upgrades/Card/QuickBuyResearch/ResearchButton/CoinPrice";
    OpenUpgrades();
    // The price is 100, so 99 fades the tag and 100 lights it. The 0 comes last to show that a lit
    // tag fades again.
    for (const auto& [coins, lit] : std::vector<std::pair<int, bool>>{{99, false}, {100, true}, {0, false}}) {
        SCOPED_TRACE(coins);
        Store().SetCoins(coins);
        Frame();
        EXPECT_EQ(Find(tag).GetComponent<engine::Button>()->Interactable(), lit);
    }
    // The tag takes no taps: the research under it still answers.
    EXPECT_FALSE(Find(tag).GetComponent<engine::Button>()->Enabled());
}

// Check answers with a list of faults, and comparing it with an empty list makes a failure print
// them. A badge repeats the speed factor of its item, so the loop keeps the two tables in step;
// its assertion guards the dereference of an unknown id.
TEST(ShopCatalog, TheShippedTablesPassTheirChecks) {
    EXPECT_EQ(ShopCatalog::Check(ShopCatalog::All()), std::vector<std::string>{});
    EXPECT_EQ(EnhancementCatalog::Check(EnhancementCatalog::Prices(), EnhancementCatalog::Look()),
              std::vector<std::string>{});
    for (const auto& badge : ShopCatalog::BadgeItems()) {
        const auto* item = ShopCatalog::Find(badge.itemId);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->timeMultiplier, badge.timeMultiplier);
    }
}

TEST(ShopCatalog, EachBadRowIsNamedByItsFault) {
    // Passes as it stands, so a fault found in a copy comes from the one change made to it.
    const ShopItemConfig good{40, UpgradeType::Profit, -1, true, false, 3, 0, 0, 10, "Good", "", "shop_profit"};
    struct Case {
        const char* fault;
        std::function<void(ShopItemConfig&)> spoil;
    };
    // Each change must break a single rule. A new kind brings its own rule: the good row has 0
    // days, so turning it into FutureBalance is enough, while a video boost refuses a factor of 2
    // that would do for plain profit.
    const std::vector<Case> cases = {
        {"price 0 is not positive", [](ShopItemConfig& i) { i.price = 0; }},
        {"profit factor 1 is not above 1", [](ShopItemConfig& i) { i.profitMultiplier = 1; }},
        {"speed factor 0 is not above 1",
         [](ShopItemConfig& i) {
             i.kind = UpgradeType::Time;
             i.timeMultiplier = 0;
         }},
        {"0 days of future balance", [](ShopItemConfig& i) { i.kind = UpgradeType::FutureBalance; }},
        {"video-boost factor 2 is not above",
         [](ShopItemConfig& i) {
             i.kind = UpgradeType::AdvertisementBoost;
             i.profitMultiplier = 2;
         }},
        {"can be bought once only", [](ShopItemConfig& i) { i.kind = UpgradeType::Micromanager; }},
        {"does nothing in the shop", [](ShopItemConfig& i) { i.kind = UpgradeType::FreeGenerators; }},
        {"target 12 is no business", [](ShopItemConfig& i) { i.targetId = 12; }},
        {"\"nowhere\" is no picture", [](ShopItemConfig& i) { i.icon = "nowhere"; }},
    };
    // If the good row had a fault of its own, it would add to the count in each case below.
    EXPECT_TRUE(ShopCatalog::CheckRow(good).empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ShopItemConfig bad = good;
        c.spoil(bad);
        const auto faults = ShopCatalog::CheckRow(bad);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find("shop item 40"), std::string::npos);
    }

    // The table as a whole: ids stand once, and the speed badges' items are what they name.
    std::vector<ShopItemConfig> table(ShopCatalog::All().begin(), ShopCatalog::All().end());
    // Gives id 1 to a second row, and the next line changes item 3, whose speed a badge names.
    // These are two separate faults, and Check must report both, in this order.
    table.push_back(table.front());
    table[2].timeMultiplier = 3;
    const auto faults = ShopCatalog::Check(table);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("shop item 1: the id stands twice"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("shop item 3: the speed badges need"), std::string::npos) << faults[1];

    // This is a copy, so the shipped prices stay as they are. Only business 4 is spoilt, and only
    // it may be named.
    auto prices = EnhancementCatalog::Prices();
    prices[4] = 0;
    const auto enhancement = EnhancementCatalog::Check(prices, EnhancementCatalog::Look());
    ASSERT_EQ(enhancement.size(), 1u);
    EXPECT_NE(enhancement[0].find("business 4: its price 0"), std::string::npos);
}

}  // namespace
}  // namespace fe::test
