/*
 * Plays purchases through IAPManager against a sandbox store and checks what the player gets, what
 * is stored and what the store is told. A purchase starts with BuyProduct, is answered with
 * Approve or Decline, and takes effect in the next engine frame, where the manager grants the
 * goods, flushes the settings and only then lets the store confirm the transaction. StoreRun wires
 * this up around process-wide objects (StatsCollector, GlobalRefs, ServiceLocator), so one run has
 * to be gone before the next is built. HookedSettings sits between the game and SQLite, which lets
 * a test break the sequence at the flush. The transaction state, Approved or Confirmed, then shows
 * how far a purchase got.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GlobalRefs.h"
#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "engine/SqliteSettings.h"
#include "monetization/IAPManager.h"
#include "monetization/ItemView.h"
#include "platform/IAnalytics.h"
#include "platform/SandboxStore.h"
#include "platform/SimulatedClock.h"
#include "progression/StatsCollector.h"
#include "support/RecordingAnalytics.h"
#include "support/TempDir.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe {
namespace {

using platform::TransactionState;
using test::RecordingAnalytics;

// A fixed instant for the simulated clock, so that no result depends on when the tests run.
const engine::DateTime Evening = engine::DateTime::FromCivil(2026, 5, 2, 19, 0, 0);

// Stored settings that can refuse flushes or run a hook right after a flush reached the
// disk: the moment at which a killed process would leave the game.
class HookedSettings final : public engine::ISettings {
public:
    // Keeps a reference, so the wrapped settings must outlive this object.
    explicit HookedSettings(engine::ISettings& inner) : _inner(inner) {}
    int GetInt(const std::string& k, int d = 0) const override { return _inner.GetInt(k, d); }
    float GetFloat(const std::string& k, float d = 0.0f) const override { return _inner.GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d = "") const override {
        return _inner.GetString(k, d);
    }
    void SetInt(const std::string& k, int v) override { _inner.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { _inner.SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { _inner.SetString(k, v); }
    bool HasKey(const std::string& k) const override { return _inner.HasKey(k); }
    std::optional<ValueType> TypeOf(const std::string& k) const override { return _inner.TypeOf(k); }
    void DeleteKey(const std::string& k) override { _inner.DeleteKey(k); }
    void DeleteAll() override { _inner.DeleteAll(); }
    std::vector<Entry> All() const override { return _inner.All(); }
    std::uint64_t Revision() const override { return _inner.Revision(); }
    // Turning the flag off changes only this answer: setters and Flush still reach the wrapped
    // settings. It therefore affects code that asks before it acts, whereas refuseFlush affects
    // code that has already changed values.
    bool IsWritable() const override { return writable && _inner.IsWritable(); }
    bool Flush() override {
        // A refused flush never reaches the wrapped settings and does not run the hook. Values set
        // before it are not rolled back, so they can still be read through this object.
        if (refuseFlush) {
            return false;
        }
        const bool ok = _inner.Flush();
        // The hook runs after the data is written but before the caller learns the result. An
        // exception thrown from it leaves through Flush, so the caller's next steps are skipped
        // just as if the process had ended there.
        if (ok && afterFlush) {
            afterFlush();
        }
        return ok;
    }

    // While true, Flush reports failure although IsWritable may still say yes: the failure that
    // shows only when the write is tried.
    bool refuseFlush = false;
    // False: the device has stopped taking writes (a read-only, full or vanished folder).
    bool writable = true;
    // Runs after each successful flush until it is set back to nullptr; left empty, it does
    // nothing.
    std::function<void()> afterFlush;

private:
    engine::ISettings& _inner;
};

// One run of the game's store side: stored settings over a path, the statistics, the
// player record, a sandbox store and a scene holding the IAPManager and its overlay.
// A second run over the same paths is the game started again.
class StoreRun {
public:
    // Leaves the game ready but without a scene: iap, overlay and cannotSave stay null until
    // LoadScene(0) runs the builder registered here. With ":memory:" as a path, SQLite keeps the
    // data only as long as the connection, so a test that starts the game twice has to pass file
    // paths.
    StoreRun(engine::LogWriter& log, const platform::IDeviceClock& clock, const std::string& settingsPath,
             const std::string& storePath)
        : inner(settingsPath, log), settings(inner), engine(settings, log, device) {
        // The statistics and the player record are bound to the hooked settings and not to inner,
        // so a refused flush or a hook covers them together with the coins.
        StatsCollector::Instance().Bind(settings, log);
        StatsCollector::Instance().Load();
        pdata = std::make_unique<PlayerData>(settings, log);
        pdata->Load();
        GlobalRefs::PlayerData = pdata.get();
        store = std::make_shared<platform::SandboxStore>(engine, clock, storePath);
        analytics = std::make_shared<RecordingAnalytics>();
        // The services must be registered before the scene is loaded, because the manager looks
        // for its store once the scene is running.
        ServiceLocator::Instance().Register<platform::IStore>(ServiceLocator::NoFactory(), store);
        ServiceLocator::Instance().Register<platform::IAnalytics>(ServiceLocator::NoFactory(), analytics);
        // Runs again at each LoadScene(0) and points iap, overlay and cannotSave at the new
        // objects. After a rebuild, go through these members again; a pointer copied earlier would
        // refer to the old scene.
        engine.Scenes().Register(0, "Game", [this](engine::Scene& s) -> engine::SceneBuild {
            overlay = &s.CreateObject("PurchaseLoading");
            iap = &s.CreateObject("Store").AddComponent<IAPManager>();
            iap->PurchaseLoadingScreen = overlay;
            cannotSave = &s.CreateObject("CannotSave");
            cannotSave->SetActive(false);
            iap->CannotSaveScreen = cannotSave;
            co_return;
        });
    }
    // Unloads the scene in the destructor body, while the store, the player record and the
    // settings still exist. Members are destroyed only after the body, so the components never
    // outlive what they use.
    ~StoreRun() { engine.Scenes().UnloadAll(); }

    // Builds the scene and runs the frames in which the store answers its initialisation.
    void Boot() {
        // Loading alone leaves the manager uninitialised. Tests that need that state call
        // LoadScene themselves and leave out the two frames.
        engine.Scenes().LoadScene(0);
        Frame();
        Frame();
    }
    void Frame() { engine.Frame(1.0 / 60); }
    // The player taps a listing and approves it on the sandbox panel.
    void Buy(const std::string& storeId) {
        // Approve only records the answer; the grant happens in the frame after it. A test that
        // needs to step in between, for example to set a hook, makes the three calls itself.
        iap->BuyProduct(storeId);
        store->Approve();
        Frame();
    }
    // Reads the process-wide collector, which the constructor bound to this run's settings and
    // loaded from them.
    double Stat(const char* name) const { return StatsCollector::Instance().Get(name); }

    // The order of these members matters: each is built after the ones it refers to and destroyed
    // before them. settings refers to inner, and engine is given both settings and device.
    engine::SqliteSettings inner;
    HookedSettings settings;
    test::TestDevice device;
    engine::Engine engine;
    // Goes before the engine, so the services the registry holds never outlive it.
    ProcessStateGuard processState;
    // GlobalRefs::PlayerData holds the bare pointer to this record, so the record must stay alive
    // for as long as the scene can reach it.
    std::unique_ptr<PlayerData> pdata;
    std::shared_ptr<platform::SandboxStore> store;
    std::shared_ptr<RecordingAnalytics> analytics;
    // Owned by the scene, like the two objects below; null before the first LoadScene.
    IAPManager* iap = nullptr;
    engine::GameObject* overlay = nullptr;
    engine::GameObject* cannotSave = nullptr;
};

class IAPManagerTest : public ::testing::Test {
protected:
    // Starts the game, or starts it again when the same file paths are passed. The returned
    // reference is valid until the next Start or until run is reset.
    StoreRun& Start(const std::string& settingsPath = ":memory:", const std::string& storePath = ":memory:") {
        // Without this reset the assignment below would build the new run first and destroy the
        // old one afterwards. Both would then share the singletons and possibly the same database
        // files, and the old run's cleanup would come after the new run's setup.
        run.reset();
        run = std::make_unique<StoreRun>(log, clock, settingsPath, storePath);
        run->Boot();
        return *run;
    }
    void TearDown() override { run.reset(); }

    test::TestLog log;
    platform::SimulatedClock clock{Evening};
    // A listing table made outside a run registers itself too; the reset forgets it.
    ProcessStateGuard processState;
    // Built over references to log and clock, so it has to go before them; being declared last
    // ensures that even without TearDown.
    std::unique_ptr<StoreRun> run;
};

// The defaults describe a plain coin pack. Its BonusType still reads SpeedUpgrade, but with
// HasBonus false the purchase leaves the speed multiplier alone.
StoreListing Row(const char* id, double price, int coins, bool bonus = false,
                 RewardType type = RewardType::SpeedUpgrade, int value = 0, bool promotion = false,
                 float saved = 0.0f) {
    StoreListing l;
    l.StoreIdentifier = id;
    l.Price = price;
    l.Coins = coins;
    l.HasBonus = bonus;
    l.BonusType = type;
    l.BonusValue = value;
    l.IsPromotion = promotion;
    l.AmountSaved = saved;
    return l;
}

TEST_F(IAPManagerTest, TheCatalogueHoldsTheEighteenListingsInIdOrder) {
    using RT = RewardType;
    // A row's position is its listing id, so the order is part of what is checked:
    // "vantor_promo_120_2p" stands twelfth and has id 11, the number Purchase(11) uses further
    // down.
    const std::vector<StoreListing> expected = {
        Row("vantor_coins_10", 0.99, 10),
        Row("vantor_coins_20", 1.49, 20),
        Row("vantor_coins_60", 3.49, 60),
        Row("vantor_coins_120", 6.99, 120),
        Row("vantor_coins_250", 14.49, 250),
        Row("vantor_coins_650", 34.99, 650),
        Row("vantor_coins_1.5k", 99.99, 1500),
        Row("vantor_coins_500bonus", 29.99, 500, true, RT::SpeedUpgrade, 8),
        Row("vantor_game_tries_1", 0.99, 0, true, RT::MiniGameTry, 1),
        Row("vantor_promo_60_3lb", 3.99, 60, true, RT::Lootbox, 3, true, 10),
        Row("vantor_promo_120_2s", 8.99, 120, true, RT::SpeedUpgrade, 2, true, 10),
        Row("vantor_promo_120_2p", 8.99, 120, true, RT::ProfitUpgrade, 2, true, 10),
        Row("vantor_promo_250_4s", 17.99, 250, true, RT::SpeedUpgrade, 4, true, 10),
        Row("vantor_promo_250_4p", 17.99, 250, true, RT::ProfitUpgrade, 4, true, 10),
        Row("vantor_promo_650_6s", 39.99, 650, true, RT::SpeedUpgrade, 6, true, 20),
        Row("vantor_promo_650_6p", 39.99, 650, true, RT::ProfitUpgrade, 6, true, 20),
        Row("vantor_promo_1500_16p", 59.99, 1500, true, RT::ProfitUpgrade, 16, true, 40),
        Row("vantor_promo_1500_15lb", 59.99, 1500, true, RT::Lootbox, 15, true, 40),
    };
    // Made without a scene or a store: the listing table and GlobalRefs::IAP must be in place
    // right after construction.
    IAPManager iap;
    const auto products = iap.Products();
    ASSERT_EQ(products.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].StoreIdentifier);
        EXPECT_EQ(products[i], expected[i]);
        EXPECT_EQ(iap.Listings().at(static_cast<int>(i)), expected[i]);
    }
    const auto promotions = iap.Promotions();
    // The nine promotions fill ids 9 to 17, so the expected list is simply the tail of the
    // catalogue.
    EXPECT_EQ(promotions, std::vector<StoreListing>(expected.begin() + 9, expected.end()));

    struct Lookup {
        const char* storeId;
        int listingId;
    };
    // An id of -1 stands for "no listing". The lookup must match exactly: upper case and the empty
    // string find nothing, and neither does the subscription, which the store sells but the
    // catalogue does not hold.
    for (const Lookup& l :
         {Lookup{"vantor_coins_10", 0}, Lookup{"vantor_promo_120_2p", 11}, Lookup{"vantor_promo_1500_15lb", 17},
          Lookup{"vantor_sub_10cpd", -1}, Lookup{"", -1}, Lookup{"VANTOR_COINS_10", -1}}) {
        SCOPED_TRACE(l.storeId);
        const auto* found = iap.ListingFor(l.storeId);
        if (l.listingId < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, expected[static_cast<std::size_t>(l.listingId)]);
        }
    }
    EXPECT_EQ(GlobalRefs::IAP, &iap);
}

TEST_F(IAPManagerTest, StartRegistersEveryListingAndTheSubscriptionWithTheStore) {
    auto& r = Start();
    EXPECT_TRUE(r.iap->IsInitialized());
    EXPECT_TRUE(log.Contains("IAP::OnInitialized: PASS"));
    EXPECT_EQ(IAPManager::instance, r.iap);
    EXPECT_FALSE(r.overlay->ActiveSelf());
    const auto registered = r.store->Products();
    // Eighteen listings plus the subscription. They are registered in listing order, so index i
    // matches listing id i and the subscription comes last, at 18.
    ASSERT_EQ(registered.size(), 19u);
    for (std::size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(registered[i].Id, r.iap->Listings().at(static_cast<int>(i)).StoreIdentifier);
        EXPECT_EQ(registered[i].Type, platform::ProductType::Consumable);
    }
    EXPECT_EQ(registered[18].Id, "vantor_sub_10cpd");
    EXPECT_EQ(registered[18].Type, platform::ProductType::Subscription);
    ASSERT_TRUE(r.iap->GetProduct("vantor_coins_250").has_value());
    EXPECT_EQ(r.iap->GetProduct("vantor_coins_250")->LocalizedPriceString, "$14.49");
    EXPECT_FALSE(r.iap->GetProduct("no_such_product").has_value());
}

TEST_F(IAPManagerTest, CoinsStartAtTenAndAddCoinsCountsBoughtCoinsOnlyWhenNotFree) {
    struct Case {
        bool free;
        double boughtGrowth;
    };
    for (const Case& c : {Case{true, 0.0}, Case{false, 5.0}}) {
        SCOPED_TRACE(c.free ? "free" : "bought");
        auto& r = Start();
        // Asked before the first read of the count: ten is what a missing key reads as, not a
        // value written at start-up.
        EXPECT_FALSE(r.settings.HasKey(IAPManager::COINS_KEY));
        EXPECT_EQ(r.iap->Coins(), 10);
        // Counted on inner, which sees only the flushes that really reach SQLite.
        const auto flushes = r.inner.FlushCount();
        r.iap->AddCoins(5, c.free);
        EXPECT_EQ(r.iap->Coins(), 15);
        EXPECT_EQ(r.settings.GetInt(IAPManager::COINS_KEY, -1), 15);
        // Both cases add 5 to the coins acquired, 10 + 5 = 15 in hand, but only the paid case adds
        // 5 to the coins bought.
        EXPECT_DOUBLE_EQ(r.Stat("coinsAQ"), 5.0);
        EXPECT_DOUBLE_EQ(r.Stat("coinsBought"), c.boughtGrowth);
        // Writing the count does not flush; the next save does.
        EXPECT_EQ(r.inner.FlushCount(), flushes);
    }
}

TEST_F(IAPManagerTest, SpendersWriteTheCountThroughTheSetterAtOnce) {
    auto& r = Start();
    r.iap->SetCoins(r.iap->Coins() - 4);
    EXPECT_EQ(r.settings.GetInt(IAPManager::COINS_KEY, -1), 6);
    // Written past the manager on purpose. Coins() returns 77 because it reads the stored value on
    // each call; a cached count would still say 6.
    r.settings.SetInt(IAPManager::COINS_KEY, 77);
    EXPECT_EQ(r.iap->Coins(), 77);
}

TEST_F(IAPManagerTest, ACoinCountOfTheWrongTypeIsKeptAsideAndTheCountStartsOver) {
    test::TempDir dir;
    const auto settingsPath = (dir.Path() / "settings.db").string();
    {
        // The inner scope closes this connection before Start opens the same file. A string is
        // stored under the key where the manager expects an integer.
        engine::SqliteSettings seed(settingsPath, log);
        seed.SetString(IAPManager::COINS_KEY, "forty-two");
        seed.Flush();
    }
    auto& r = Start(settingsPath);
    // The unreadable value does not block the game: the count falls back to the starting ten,
    // while the original text survives under a key of its own and is logged once.
    EXPECT_EQ(r.iap->Coins(), 10);
    EXPECT_EQ(r.settings.GetString("Coins.damaged"), "forty-two");
    EXPECT_EQ(log.Count("Stored coins under \"Coins\" hold \"forty-two\""), 1u);
}

TEST_F(IAPManagerTest, EachBonusTypeIsGrantedWithTheCoins) {
    struct Case {
        const char* storeId;
        int coins;
        double speed;
        double profit;
        int lootboxes;
        int extraTries;
        double moneySpent;
    };
    // speed and profit are factors, so 1 means untouched; lootboxes and extraTries are added, so 0
    // means untouched.
    for (const Case& c : {
             Case{"vantor_coins_10", 10, 1, 1, 0, 0, 0.99},
             Case{"vantor_coins_500bonus", 500, 8, 1, 0, 0, 29.99},
             Case{"vantor_promo_120_2s", 120, 2, 1, 0, 0, 8.99},
             Case{"vantor_promo_120_2p", 120, 1, 2, 0, 0, 8.99},
             Case{"vantor_promo_1500_16p", 1500, 1, 16, 0, 0, 59.99},
             Case{"vantor_promo_60_3lb", 60, 1, 1, 3, 0, 3.99},
             Case{"vantor_promo_1500_15lb", 1500, 1, 1, 15, 0, 59.99},
             Case{"vantor_game_tries_1", 0, 1, 1, 0, 1, 0.99},
         }) {
        SCOPED_TRACE(c.storeId);
        auto& r = Start();
        // Starting values other than 1 and 0 tell multiplying or adding apart from overwriting.
        // With the 500-coin bonus pack the speed becomes 1.5 * 8 = 12, not 8; with the fifteen
        // lootboxes the rewards become 2 + 15 = 17.
        r.pdata->GlobalSpeedMultiplier = 1.5;
        r.pdata->GlobalProfitMultiplier = 3.0;
        r.pdata->AvailableRewards = 2;
        r.iap->BuyProduct(c.storeId);
        // The overlay covers the time between the request and the store's answer: shown here,
        // hidden again after the frame that grants.
        EXPECT_TRUE(r.overlay->ActiveSelf());
        EXPECT_TRUE(log.Contains(std::string("Purchasing product asychronously: '") + c.storeId + "'"));
        r.store->Approve();
        r.Frame();
        EXPECT_TRUE(log.Contains(std::string("ProcessPurchase: PASS. Product: '") + c.storeId + "'"));
        EXPECT_FALSE(r.overlay->ActiveSelf());
        EXPECT_EQ(r.iap->Coins(), 10 + c.coins);
        EXPECT_DOUBLE_EQ(r.Stat("coinsAQ"), c.coins);
        EXPECT_DOUBLE_EQ(r.Stat("coinsBought"), c.coins);
        EXPECT_DOUBLE_EQ(r.Stat("moneySpent"), c.moneySpent);
        EXPECT_DOUBLE_EQ(r.pdata->GlobalSpeedMultiplier, 1.5 * c.speed);
        EXPECT_DOUBLE_EQ(r.pdata->GlobalProfitMultiplier, 3.0 * c.profit);
        EXPECT_EQ(r.pdata->AvailableRewards, 2 + c.lootboxes);
        EXPECT_EQ(r.pdata->MaxTries, 3 + c.extraTries);
        // A bought try raises MaxTries from 3 to 4 and is also kept under its own settings key;
        // the other products leave that key at 0.
        EXPECT_EQ(r.settings.GetInt(LocalData::FreeGameTriesKey, 0), c.extraTries);
        EXPECT_EQ(r.store->Transactions().InState(TransactionState::Confirmed).size(), 1u);
    }
}

TEST_F(IAPManagerTest, WithoutAMiniGamesScreenTheBoughtTryGoesIntoThePlayerRecord) {
    auto& r = Start();
    int handled = 0;
    r.iap->MiniGameTryHandler = [&] { ++handled; };
    // Without a screen behind GlobalRefs the hook is not trusted and the record takes the try.
    r.Buy("vantor_game_tries_1");
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(r.pdata->MaxTries, 4);
    EXPECT_TRUE(log.Contains("no mini-games screen takes the bought try; PlayerData.MaxTries is now 4"));
}

TEST_F(IAPManagerTest, AProductThatGrantsNothingIsAcknowledgedButNotReportedAsASuccess) {
    auto& r = Start();
    r.Buy("vantor_sub_10cpd");
    EXPECT_FALSE(log.Contains("ProcessPurchase: PASS"));
    EXPECT_TRUE(log.Contains("ProcessPurchase: NOTHING GRANTED. Product: 'vantor_sub_10cpd' has no store listing"));
    EXPECT_FALSE(r.overlay->ActiveSelf());
    EXPECT_EQ(r.iap->Coins(), 10);
    EXPECT_DOUBLE_EQ(r.Stat("moneySpent"), 0.0);
    EXPECT_TRUE(r.analytics->Named("In-app").empty());
    EXPECT_TRUE(r.analytics->Named("coinShopBuy").empty());
    // Acknowledged: the store does not bring it back at the next start.
    EXPECT_EQ(r.store->Transactions().InState(TransactionState::Confirmed).size(), 1u);
    EXPECT_TRUE(r.store->Transactions().InState(TransactionState::Approved).empty());

    platform::StoreProduct retired;
    retired.Id = "vantor_retired_pack";
    retired.TransactionId = "SBX-0000000000000001";
    // Called directly, as if the store delivered a product the catalogue no longer knows. Complete
    // ends the transaction, since repeated delivery could never grant anything.
    EXPECT_EQ(r.iap->ProcessPurchase(retired), platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(r.iap->Coins(), 10);
}

TEST_F(IAPManagerTest, RefusedPurchasesOnlyLogAndLeaveTheOverlayHidden) {
    struct Case {
        const char* name;
        bool initialised;
        const char* storeId;
        const char* line;
    };
    for (const Case& c :
         {Case{"before initialisation", false, "vantor_coins_10", "BuyProduct FAIL. Not initialized."},
          Case{"unknown product", true, "vantor_coins_9000",
               "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"}}) {
        SCOPED_TRACE(c.name);
        log.TakeNew();
        run.reset();
        // Built by hand because Start would run the frames that initialise the manager, and the
        // first case needs it uninitialised.
        run = std::make_unique<StoreRun>(log, clock, ":memory:", ":memory:");
        run->engine.Scenes().LoadScene(0);
        if (c.initialised) {
            run->Frame();
            run->Frame();
        }
        ASSERT_EQ(run->iap->IsInitialized(), c.initialised);
        // Without initialisation nothing has hidden the overlay yet. Hiding it here means that the
        // check below can fail only if BuyProduct itself shows it.
        run->overlay->SetActive(false);
        run->iap->BuyProduct(c.storeId);
        EXPECT_EQ(log.Count(c.line), 1u);
        EXPECT_FALSE(run->overlay->ActiveSelf());
        EXPECT_FALSE(run->store->HasPendingPurchase());
    }
}

TEST_F(IAPManagerTest, ACoinShopTapReportsAtOnceAndTheCompletedPurchaseReportsAgain) {
    auto& r = Start();
    // One purchase gives two "coinShopBuy" events, the first at the tap and the second on
    // completion, while "In-app" is sent only on completion. Anyone counting sales by the shop
    // event would count abandoned taps too.
    r.iap->Purchase(11);
    auto taps = r.analytics->Named("coinShopBuy");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].parameters, (platform::IAnalytics::Parameters{{"productId", "vantor_promo_120_2p"}}));
    EXPECT_TRUE(r.analytics->Named("In-app").empty());

    r.store->Approve();
    r.Frame();
    EXPECT_EQ(r.analytics->Named("coinShopBuy").size(), 2u);
    const auto inApp = r.analytics->Named("In-app");
    ASSERT_EQ(inApp.size(), 1u);
    EXPECT_EQ(inApp[0].parameters, (platform::IAnalytics::Parameters{{"productId", "vantor_promo_120_2p"},
                                                                     {"localizedPrice", "8.99"},
                                                                     {"isoCurrencyCode", "USD"}}));
    // The metrics report comes before the shop event, as the purchase report orders them.
    EXPECT_EQ(r.analytics->events.back().name, "coinShopBuy");

    // An id outside the catalogue is logged and reports no tap, so the event count stays at 2.
    r.iap->Purchase(42);
    EXPECT_TRUE(log.Contains("PurchaseCoins: there is no store listing with id 42."));
    EXPECT_EQ(r.analytics->Named("coinShopBuy").size(), 2u);
}

TEST_F(IAPManagerTest, ADeclinedPurchaseGrantsNothingAndHidesTheOverlay) {
    auto& r = Start();
    r.iap->BuyProduct("vantor_coins_60");
    ASSERT_TRUE(r.overlay->ActiveSelf());
    // Like an approval, the refusal reaches the manager in the next frame, and that is also when
    // the overlay goes away.
    r.store->Decline();
    r.Frame();
    EXPECT_TRUE(
        log.Contains("OnPurchaseFailed: FAIL. Product: 'vantor_coins_60', PurchaseFailureReason: UserCancelled"));
    EXPECT_FALSE(r.overlay->ActiveSelf());
    EXPECT_EQ(r.iap->Coins(), 10);
    EXPECT_DOUBLE_EQ(r.Stat("coinsBought"), 0.0);
}

TEST_F(IAPManagerTest, RebuildingTheSceneWhileThePanelIsOpenEndsThatPurchaseUncharged) {
    auto& r = Start();
    r.iap->BuyProduct("vantor_coins_60");
    ASSERT_NE(r.store->Panel(), nullptr);
    // The investor reset builds the game scene anew while the store waits for an answer.
    r.engine.Scenes().LoadScene(0);
    r.Frame();
    r.Frame();
    // r.iap is already the new manager, since the scene builder has replaced the pointer. The old
    // purchase must end as Failed: if it stayed pending, the new manager would face an answer to a
    // request it never made.
    EXPECT_TRUE(r.iap->IsInitialized());
    EXPECT_FALSE(r.store->HasPendingPurchase());
    EXPECT_EQ(r.engine.Scenes().ActiveScene()->Find("SandboxStorePanel"), nullptr);
    EXPECT_EQ(r.store->Transactions().All().at(0).State, TransactionState::Failed);
    EXPECT_EQ(r.iap->Coins(), 10);
    r.Buy("vantor_coins_60");
    EXPECT_EQ(r.iap->Coins(), 70);
}

TEST_F(IAPManagerTest, TheGrantReachesTheDiskInOneFlushBeforeTheStoreHearsOfIt) {
    test::TempDir dir;
    const auto settingsPath = (dir.Path() / "settings.db").string();
    auto& r = Start(settingsPath);
    r.iap->BuyProduct("vantor_promo_120_2p");
    // The transaction exists from BuyProduct on, so its id can be taken before the approval.
    const auto transactionId = r.store->Transactions().All().at(0).Id;
    r.store->Approve();

    int flushes = 0;
    std::optional<TransactionState> stateAtFlush;
    std::optional<engine::SqliteSettings> onDisk;
    r.settings.afterFlush = [&] {
        // Only the first flush is recorded, because the question is what the disk holds and what
        // the store knows at that moment.
        if (++flushes == 1) {
            stateAtFlush = r.store->Transactions().Find(transactionId)->State;
            // A second connection to the same file, so the values checked below come from the disk
            // and not from the memory of the running game.
            onDisk.emplace(settingsPath, log);
        }
    };
    const auto flushCount = r.inner.FlushCount();
    r.Frame();
    // Coins, multiplier, statistics and the granted id must share one flush. Spread over several,
    // a process ending between them could leave coins without their record, and the redelivered
    // purchase would be granted again.
    EXPECT_EQ(r.inner.FlushCount(), flushCount + 1);
    ASSERT_TRUE(onDisk.has_value());
    // Still Approved while the grant is already on disk. Confirming first would lose the purchase
    // if the process ended before the flush.
    EXPECT_EQ(stateAtFlush, TransactionState::Approved);
    EXPECT_EQ(onDisk->GetInt("Coins", -1), 130);
    EXPECT_NE(onDisk->GetString("playerData").find("\"GlobalProfitMultiplier\":2"), std::string::npos);
    EXPECT_NE(onDisk->GetString("STATS_COLLECTOR").find("moneySpent"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(onDisk->GetString(IAPManager::GRANTED_KEY)),
              nlohmann::json::array({transactionId}));
    EXPECT_EQ(r.store->Transactions().Find(transactionId)->State, TransactionState::Confirmed);
}

TEST_F(IAPManagerTest, AGrantThatCannotBeWrittenIsNotConfirmedAndIsNotGrantedTwice) {
    auto& r = Start();
    // IsWritable still says yes, so the purchase goes ahead and fails only at the flush, after the
    // grant has been made.
    r.settings.refuseFlush = true;
    r.Buy("vantor_coins_120");
    // The player holds 10 + 120 = 130 coins in the running game although nothing reached the disk.
    // The transaction stays Approved so that the store offers it again, and the remembered id
    // keeps that second delivery from adding another 120.
    EXPECT_EQ(r.iap->Coins(), 130);
    EXPECT_TRUE(log.Contains("could not be written to disk; the store keeps the purchase until it is."));
    ASSERT_EQ(r.store->Transactions().InState(TransactionState::Approved).size(), 1u);

    // The device takes writes again and the game scene is built anew, which initialises the store again.
    r.settings.refuseFlush = false;
    r.engine.Scenes().LoadScene(0);
    r.Frame();
    r.Frame();
    EXPECT_TRUE(log.Contains("was granted before; it is only confirmed."));
    EXPECT_EQ(r.iap->Coins(), 130);
    EXPECT_TRUE(r.store->Transactions().InState(TransactionState::Approved).empty());
}

TEST_F(IAPManagerTest, WhileProgressCannotBeSavedNothingIsChargedAndThePlayerIsTold) {
    auto& r = Start();
    r.settings.writable = false;
    // BuyProduct asks whether settings can be written before it turns to the store, so there is
    // not even a failed transaction and the player sees the CannotSave screen instead of the
    // overlay.
    r.iap->BuyProduct("vantor_coins_120");
    r.Frame();
    EXPECT_FALSE(r.store->HasPendingPurchase());
    EXPECT_TRUE(r.store->Transactions().All().empty());
    EXPECT_FALSE(r.overlay->ActiveSelf());
    EXPECT_TRUE(r.cannotSave->ActiveSelf());
    EXPECT_TRUE(
        log.Contains("BuyProduct FAIL. Progress cannot be saved on this device; 'vantor_coins_120' is not bought"));
    EXPECT_EQ(r.iap->Coins(), 10);
}

TEST_F(IAPManagerTest, AnApprovalWhileProgressCannotBeSavedWaitsWithTheStoreAndIsGrantedOnceLater) {
    auto& r = Start();
    r.iap->BuyProduct("vantor_coins_120");
    // The folder goes away while the player is deciding.
    r.settings.writable = false;
    r.store->Approve();
    r.Frame();
    // Here the grant is held back completely, unlike after a refused flush, where it is already
    // made. The later delivery therefore has to add the 120 coins and not merely confirm.
    EXPECT_EQ(r.iap->Coins(), 10);
    EXPECT_FALSE(r.overlay->ActiveSelf());
    EXPECT_TRUE(log.Contains("waits with the store until it can."));
    ASSERT_EQ(r.store->Transactions().InState(TransactionState::Approved).size(), 1u);

    // Writable again, the rebuilt scene initialises the store, which delivers the purchase again.
    r.settings.writable = true;
    r.engine.Scenes().LoadScene(0);
    r.Frame();
    r.Frame();
    EXPECT_EQ(r.iap->Coins(), 130);
    EXPECT_TRUE(r.store->Transactions().InState(TransactionState::Approved).empty());
}

TEST_F(IAPManagerTest, AnItemViewShowsThePriceTheStoreStatesForItsProduct) {
    auto& r = Start();
    auto& scene = *r.engine.Scenes().ActiveScene();
    // productId and price are set after AddComponent, so the view can use them only once a frame
    // runs; the texts are checked after that frame.
    const auto view = [&](const std::string& productId) {
        auto& object = scene.CreateObject(productId);
        auto& item = object.AddComponent<ItemView>();
        item.productId = productId;
        item.price = &object.AddComponent<engine::Label>();
        return item.price;
    };
    // The subscription has no listing of ours, so its price can only come from the store.
    auto* subscription = view("vantor_sub_10cpd");
    auto* pack = view("vantor_coins_120");
    auto* unknown = view("never_registered");
    r.Frame();
    EXPECT_EQ(subscription->Text(), r.iap->GetProduct("vantor_sub_10cpd")->LocalizedPriceString);
    EXPECT_EQ(subscription->Text(), "$4.99");
    EXPECT_EQ(pack->Text(), "$6.99");
    EXPECT_EQ(unknown->Text(), "");

    // Shown again later, the view asks the store again rather than keeping what it wrote.
    pack->SetText("stale");
    pack->GetGameObject().SetActive(false);
    r.Frame();
    pack->GetGameObject().SetActive(true);
    r.Frame();
    EXPECT_EQ(pack->Text(), "$6.99");
}

TEST_F(IAPManagerTest, AKillBetweenTheGrantAndTheConfirmationDoesNotGrantTwice) {
    test::TempDir dir;
    const auto settingsPath = (dir.Path() / "settings.db").string();
    const auto storePath = (dir.Path() / platform::SandboxStore::DatabaseFileName).string();
    {
        auto& first = Start(settingsPath, storePath);
        first.Buy("vantor_coins_10");
        EXPECT_EQ(first.iap->Coins(), 20);
        first.iap->BuyProduct("vantor_promo_120_2p");
        first.store->Approve();
        // The process dies right after the grant's flush: nothing after it runs.
        first.settings.afterFlush = [] { throw std::runtime_error("killed"); };
        first.Frame();
        ASSERT_TRUE(log.Contains("SandboxStore: the game's ProcessPurchase failed: killed"));
        ASSERT_EQ(first.store->Transactions().InState(TransactionState::Approved).size(), 1u);
        // Left in place, the hook would throw again at any flush made while the run is being shut
        // down.
        first.settings.afterFlush = nullptr;
    }
    run.reset();

    auto& second = Start(settingsPath, storePath);
    EXPECT_EQ(log.Count("delivering it again."), 1u);
    EXPECT_EQ(log.Count("was granted before; it is only confirmed."), 1u);
    // 10 to start with, 10 from the first pack and 120 from the promotion make 140; a second grant
    // would give 260. coinsBought is 130 because the starting ten were not bought, and the
    // multiplier is 2, not 4.
    EXPECT_EQ(second.iap->Coins(), 140);
    EXPECT_DOUBLE_EQ(second.pdata->GlobalProfitMultiplier, 2.0);
    EXPECT_DOUBLE_EQ(second.Stat("coinsBought"), 130.0);
    EXPECT_NEAR(second.Stat("moneySpent"), 0.99 + 8.99, 1e-9);
    EXPECT_TRUE(second.store->Transactions().InState(TransactionState::Approved).empty());
    EXPECT_EQ(second.store->Transactions().InState(TransactionState::Confirmed).size(), 2u);
}

TEST_F(IAPManagerTest, AnUnreadableGrantedListIsKeptAsideAndBadEntriesAreSkipped) {
    struct Case {
        const char* stored;
        const char* line;
        bool keptAside;
    };
    // Broken JSON and JSON of another shape lose the whole list, so the text is kept aside. A
    // proper array with bad entries keeps its good ones: "SBX-1" still counts as granted, while 7
    // and null are skipped.
    for (const Case& c :
         {Case{"[\"SBX-1\", 7", "cannot be read", true}, Case{"{\"SBX-1\": true}", "cannot be read", true},
          Case{"[\"SBX-1\", 7, null]", "hold 7, which is not a transaction id", false}}) {
        SCOPED_TRACE(c.stored);
        log.TakeNew();
        auto& r = Start();
        r.settings.SetString(IAPManager::GRANTED_KEY, c.stored);
        EXPECT_EQ(r.iap->WasGranted("SBX-1"), !c.keptAside);
        // Only the lines written since the start of this case are counted, because two cases
        // expect the same "cannot be read" text.
        const auto lines = log.TakeNew();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.find(c.line) != std::string::npos; }),
                  1);
        // Compares two truths: the stored text must appear under the damaged key exactly when the
        // list could not be used at all.
        EXPECT_EQ(r.settings.GetString("IAP_GRANTED.damaged") == c.stored, c.keptAside);
        // The list is usable afterwards: a new grant is added to it.
        r.Buy("vantor_coins_10");
        EXPECT_EQ(r.iap->Coins(), 20);
    }
}

TEST_F(IAPManagerTest, RestoreLogsItsStartAndTheStoreAnswer) {
    auto& r = Start();
    r.iap->RestorePurchases();
    EXPECT_TRUE(log.Contains("RestorePurchases started ..."));
    // The start is logged within the call, the store's answer only in the following frame.
    r.Frame();
    EXPECT_TRUE(
        log.Contains("RestorePurchases continuing: true. If no further messages, no purchases available to restore."));

    run.reset();
    run = std::make_unique<StoreRun>(log, clock, ":memory:", ":memory:");
    // No frame is run after loading, so the manager is still uninitialised and the restore is
    // refused.
    run->engine.Scenes().LoadScene(0);
    run->iap->RestorePurchases();
    EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not initialized."));
}

TEST_F(IAPManagerTest, WithoutAStoreServiceTheManagerStaysUninitialised) {
    run = std::make_unique<StoreRun>(log, clock, ":memory:", ":memory:");
    // Swapped after StoreRun has registered its services and before the scene is built, so the
    // manager meets an empty locator. The store object itself lives on in the run, but nothing
    // leads the manager to it.
    ServiceLocator::SetInstance(std::make_unique<ServiceLocator>());
    run->engine.Scenes().LoadScene(0);
    run->Frame();
    run->Frame();
    EXPECT_FALSE(run->iap->IsInitialized());
    EXPECT_TRUE(log.Contains("IAP: no in-app purchase service is registered; the store stays uninitialised."));
}

}  // namespace
}  // namespace fe
