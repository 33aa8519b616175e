/*
 * Plays flash sales through a running game and checks which offer stands, what the record keeps
 * and what the panel shows. The fixture boots, quits and kills the game as often as a test needs,
 * and the saved record carries the start count, the current offer and the promotion index from one
 * start to the next. Time comes from the test clock, so an offer ends when a test advances that
 * clock and runs frames for the game to notice. The last two tests need no game and check the
 * panel's text functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Image.h"
#include "monetization/FlashSaleManager.h"
#include "monetization/FlashSaleScreen.h"
#include "scenes/FlashSaleScreenBuilder.h"
#include "support/GameScreensSession.h"

namespace fe::test {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// The helpers reach the manager, the panel and the record through the session now running. A
// reference taken from them must not be kept across Kill and Boot, so the tests ask again after a
// restart.
class FlashSaleTest : public GameScreensSession {
protected:
    // Starts the game `count` times; every start but the last ends with a quit.
    void StartTimes(int count) {
        // With a count of 5 this makes four full starts that quit and a fifth that stays running.
        // Each ends in Quit before Kill, so that the start is closed in the ordinary way before
        // the next one loads.
        for (int i = 1; i < count; ++i) {
            Boot();
            session->Quit();
            Kill();
        }
        Boot();
        // The store answers its initialisation on the main thread a few frames in.
        Run(0.2);
    }
    // Ends this start with the record as changed by `change`, then starts again.
    void RestartWith(const std::function<void(PlayerData&)>& change) {
        // The change is made on the live record and saved before the quit, so the next Boot reads
        // it back as stored data. No frames run after that Boot, and what a test sees first is the
        // result of loading alone.
        change(Record());
        Record().Save();
        session->Quit();
        Kill();
        Boot();
    }
    FlashSaleManager& Sales() { return *GlobalRefs::FlashSalesManager; }
    FlashSaleScreen& Panel() { return *FlashSaleScreenBuilder::ScreenOf(Game()); }
    std::string OfferId() {
        auto* offer = Sales().Current();
        // An empty text stands both for no offer and for an offer without a listing, so comparing
        // with a real identifier fails cleanly instead of following a null pointer.
        return offer != nullptr && offer->Listing ? offer->Listing->StoreIdentifier : "";
    }
    bool Shown(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    void Run(double seconds) {
        // Whole frames of a sixtieth of a second are run until the time is used up, so 0.2 gives
        // about twelve.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame();
        }
    }
};

// Four starts leave no offer and no button, and the fifth brings both as soon as Boot returns. The
// index is already 1 by then, because it names the promotion to offer next and not the one on
// show.
TEST_F(FlashSaleTest, TheFifthStartBringsTheFirstOfferForTwelveHours) {
    StartTimes(4);
    EXPECT_EQ(Sales().Current(), nullptr);
    EXPECT_FALSE(Record().CurrentFlashSale.has_value());
    EXPECT_FALSE(Shown("MainScreen/FlashSaleButton"));
    session->Quit();
    Kill();

    Boot();
    EXPECT_EQ(OfferId(), "vantor_promo_60_3lb");
    EXPECT_EQ(Record().CurrentPromotionIndex, 1);
    // The two bounds together place the end within the last second before twelve hours from now,
    // which leaves room for the time the boot itself takes on the test clock.
    EXPECT_LE(Sales().Current()->ExpirationDate - clock.Now(), engine::TimeSpan(hours(12)));
    EXPECT_GT(Sales().Current()->ExpirationDate - clock.Now(),
              engine::TimeSpan(hours(12)) - engine::TimeSpan(seconds(1)));
    EXPECT_TRUE(Shown("MainScreen/FlashSaleButton"));
}

// GetNextSale picks by the index modulo the nine promotions and then moves the index on by one
// without wrapping it. Index 17 gives entry 8 and 18 gives entry 0 again, while the stored index
// becomes 18 and 19.
TEST_F(FlashSaleTest, OffersRotateThroughThePromotionsInCatalogueOrder) {
    StartTimes(5);
    const struct {
        int index;
        const char* id;
    } cases[] = {
        {0, "vantor_promo_60_3lb"},    {1, "vantor_promo_120_2s"}, {7, "vantor_promo_1500_16p"},
        {8, "vantor_promo_1500_15lb"}, {9, "vantor_promo_60_3lb"}, {17, "vantor_promo_1500_15lb"},
        {18, "vantor_promo_60_3lb"},
    };
    for (const auto& c : cases) {
        Record().CurrentPromotionIndex = c.index;
        const auto offer = Sales().GetNextSale();
        ASSERT_TRUE(offer.Listing.has_value());
        EXPECT_EQ(offer.Listing->StoreIdentifier, c.id) << c.index;
        EXPECT_EQ(Record().CurrentPromotionIndex, c.index + 1);
        EXPECT_FALSE(offer.ShouldHide);
        EXPECT_FALSE(offer.ActiveOnScreen);
    }
    // The picture follows the promotion picked, so the index is set again before each call;
    // otherwise the previous call would have moved it on.
    Record().CurrentPromotionIndex = 1;
    EXPECT_EQ(Sales().GetNextSale().Picture, "speed");
    Record().CurrentPromotionIndex = 2;
    EXPECT_EQ(Sales().GetNextSale().Picture, "profit");
    Record().CurrentPromotionIndex = 0;
    EXPECT_EQ(Sales().GetNextSale().Picture, "gift4");
}

// Dismissing the offer sets ShouldHide, which is stored with the offer and survives the restart.
// ActiveOnScreen comes back false, since no panel is open after a boot.
TEST_F(FlashSaleTest, ARestartWithinTheOfferKeepsItAndItsDismissal) {
    StartTimes(5);
    Panel().Show();
    Panel().NotInterested();
    Frame();
    EXPECT_FALSE(Shown("Panels/FlashSale"));
    EXPECT_FALSE(Shown("MainScreen/FlashSaleButton"));
    RestartWith([](PlayerData&) {});
    EXPECT_EQ(OfferId(), "vantor_promo_60_3lb");
    EXPECT_TRUE(Sales().Current()->ShouldHide);
    EXPECT_FALSE(Sales().Current()->ActiveOnScreen);
    EXPECT_FALSE(Shown("MainScreen/FlashSaleButton"));

    // The dismissal lasts until the offer ends; the next one shows the button again.
    clock.Advance(12 * 3600.0);
    Frame();
    Frame();
    EXPECT_EQ(OfferId(), "vantor_promo_120_2s");
    EXPECT_TRUE(Shown("MainScreen/FlashSaleButton"));
}

// A damaged or outdated stored offer is replaced by the next one, with one log line.
TEST_F(FlashSaleTest, AStoredOfferTheStoreDoesNotSellIsReplaced) {
    // The first three cases damage the offer and leave the index at 1, so entry 1 follows and the
    // index becomes 2. The last two damage the index: -3 counts back around nine promotions to
    // entry 6 and leaves 7, while INT_MAX has remainder 1, so entry 1 follows and the index
    // becomes 2 instead of overflowing.
    const struct {
        const char* name;
        std::function<void(PlayerData&)> damage;
        const char* next;
        int index;
    } cases[] = {
        {"no listing", [](PlayerData& d) { d.CurrentFlashSale->Listing.reset(); }, "vantor_promo_120_2s", 2},
        {"not a promotion",
         [](PlayerData& d) { d.CurrentFlashSale->Listing = GlobalRefs::IAP->Listings().begin()->second; },
         "vantor_promo_120_2s", 2},
        {"a bonus kind out of range",
         [](PlayerData& d) { d.CurrentFlashSale->Listing->BonusType = static_cast<RewardType>(7); },
         "vantor_promo_120_2s", 2},
        {"a negative index", [](PlayerData& d) { d.CurrentPromotionIndex = -3; }, "vantor_promo_650_6p", 7},
        {"a huge index", [](PlayerData& d) { d.CurrentPromotionIndex = INT_MAX; }, "vantor_promo_120_2s", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartTimes(5);
        ASSERT_EQ(OfferId(), "vantor_promo_60_3lb");
        // Lines logged by the five starts are taken away here, so the count below covers just the
        // restart with the damaged record.
        log.TakeNew();
        RestartWith(c.damage);
        EXPECT_EQ(OfferId(), c.next);
        EXPECT_EQ(Record().CurrentPromotionIndex, c.index);
        const auto lines = log.TakeNew();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.starts_with("FlashSaleManager: "); }),
                  1);
        // The session is ended before its files are removed, and the emptied folder makes the next
        // case count its starts from the first again. Without this the next StartTimes(5) would go
        // on from the previous case's record.
        session->Quit();
        Kill();
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            std::filesystem::remove_all(entry.path());
        }
    }
}

// The offer itself is sound, so it is kept and just its end is brought back from 72 hours to at
// most twelve. This bounds an offer whose stored end lies too far off, as after a clock set back.
TEST_F(FlashSaleTest, AnOfferEndingTooFarAheadEndsTwelveHoursFromNow) {
    StartTimes(5);
    RestartWith([this](PlayerData& d) { d.CurrentFlashSale->ExpirationDate = clock.Now() + hours(24 * 3); });
    EXPECT_EQ(OfferId(), "vantor_promo_60_3lb");
    EXPECT_LE(Sales().Current()->ExpirationDate - clock.Now(), engine::TimeSpan(hours(12)));
}

TEST_F(FlashSaleTest, TheOpenPanelTakesTheNextOfferWhenItsOwnEnds) {
    StartTimes(5);
    ASSERT_TRUE(Click("MainScreen/FlashSaleButton"));
    Frame();
    EXPECT_TRUE(Shown("Panels/FlashSale"));
    EXPECT_FALSE(Shown("MainScreen/FlashSaleButton"));
    EXPECT_EQ(Text("Panels/FlashSale/Card/CoinText"), "60 COINS");
    // Less than a second of the twelve hours has gone, and the countdown drops the fraction, so
    // 43199 whole seconds read as 11:59:59.
    EXPECT_EQ(Text("Panels/FlashSale/Card/ExpirationText"), "11:59:59");

    // The panel stays open across the change of offer. Its texts, its picture and the product its
    // button buys must all move to the new offer together, or a player would pay for something
    // other than what is shown.
    clock.Advance(12 * 3600.0);
    Frame();
    Frame();
    // The panel shows the new offer, and what it shows is what it sells.
    EXPECT_TRUE(Shown("Panels/FlashSale"));
    EXPECT_EQ(OfferId(), "vantor_promo_120_2s");
    EXPECT_EQ(Text("Panels/FlashSale/Card/CoinText"), "120 COINS");
    EXPECT_EQ(Text("Panels/FlashSale/Card/RewardText"), "x2 Speed Upgrade");
    EXPECT_EQ(Find("Panels/FlashSale/Card/RewardImage").GetComponent<engine::Image>()->Picture(), "speed");
    EXPECT_TRUE(Sales().Current()->ActiveOnScreen);
    ASSERT_TRUE(Click("Panels/FlashSale/Card/BuyButton"));
    ASSERT_TRUE(session->Store().HasPendingPurchase());
    EXPECT_TRUE(log.Contains("Purchasing product asychronously: 'vantor_promo_120_2s'"));
}

// Two taps before the panel hides used to start two purchases.
TEST_F(FlashSaleTest, BuyActsOncePerOffer) {
    StartTimes(5);
    Panel().Show();
    // No frame runs between the two calls, so the panel is still up for the second one. The first
    // call marks the offer with ShouldHide, and the panel goes away on the next frame.
    Panel().Buy();
    Panel().Buy();
    EXPECT_EQ(log.Count("Purchasing product asychronously"), 1u);
    EXPECT_TRUE(Sales().Current()->ShouldHide);
    Frame();
    EXPECT_FALSE(Shown("Panels/FlashSale"));
    EXPECT_NE(AnalyticsText().find("FLASH_SALE_vantor_promo_60_3lb_OPEN"), std::string::npos);
    EXPECT_NE(AnalyticsText().find("FLASH_SALE_vantor_promo_60_3lb_BUY"), std::string::npos);
}

TEST_F(FlashSaleTest, ThePanelShowsTheStoresPrice) {
    StartTimes(5);
    // Index 7 picks the offer with a x16 bonus. GetNextSale returns the offer without making it
    // current, so the test stores it in the record before opening the panel.
    Record().CurrentPromotionIndex = 7;
    Record().CurrentFlashSale = Sales().GetNextSale();
    Panel().Show();
    EXPECT_EQ(Text("Panels/FlashSale/Card/CoinText"), "1500 COINS");
    EXPECT_EQ(Text("Panels/FlashSale/Card/BuyButton/PriceText"), "$59.99");
    EXPECT_EQ(Text("Panels/FlashSale/Card/SaveText"), "Save 40%");
    EXPECT_EQ(Text("Panels/FlashSale/Card/RewardText"), "x16 Profit Upgrade");
    EXPECT_EQ(Text("Panels/FlashSale/Card/DescriptionText"),
              "Save 40% and get 1500 coins and x16 Profit Upgrade for $59.99");
}

TEST(FlashSaleTexts, ListPriceShortestAndLocaleFreeWhenTheStoreHasNone) {
    StoreListing l;
    l.Coins = 1500;
    l.Price = 59.99;
    l.AmountSaved = 40.0f;
    l.BonusType = RewardType::ProfitUpgrade;
    l.BonusValue = 16;
    // With an empty store price the text is built from the number, with the sign after it and no
    // needless zeros, so 40.0 reads 40$. A price text from the store is shown unchanged, whatever
    // its decimal mark.
    const struct {
        double price;
        RewardType bonus;
        std::string storePrice;
        std::string shownPrice;
        std::string reward;
    } cases[] = {
        {59.99, RewardType::ProfitUpgrade, "", "59.99$", "x16 Profit Upgrade"},
        {0.99, RewardType::SpeedUpgrade, "", "0.99$", "x16 Speed Upgrade"},
        {40.0, RewardType::Lootbox, "", "40$", "16 Rewards"},
        {59.99, RewardType::MiniGameTry, "59,99 €", "59,99 €", ""},
    };
    for (const auto& c : cases) {
        l.Price = c.price;
        l.BonusType = c.bonus;
        const auto t = FlashSaleScreen::TextsFor(l, c.storePrice);
        EXPECT_EQ(t.price, c.shownPrice);
        EXPECT_EQ(t.reward, c.reward);
        EXPECT_EQ(t.save, "Save 40%");
        EXPECT_EQ(t.description, "Save 40% and get 1500 coins and " + c.reward + " for " + c.shownPrice);
    }
}

TEST(FlashSaleTexts, TheCountdownReadsHoursMinutesSeconds) {
    // The parts are split by 3600 and 60 and padded to two digits: 3661 is one hour, one minute
    // and one second.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {43200, "12:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FlashSaleScreen::Countdown(c.seconds), c.text);
    }
}

}  // namespace
}  // namespace fe::test
