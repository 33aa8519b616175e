/*
 * Drives a SandboxStore through purchases, approvals, refusals, restores and restarts, and
 * compares what a recording listener receives with what the store's transaction log holds. Calls
 * into the store change the log and the panel at once, while answers to the listener arrive during
 * the next engine frame, so many tests check both before and after Frame(). The usual order is
 * OpenStore, Ready, InitiatePurchase, then Approve or Decline, then Frame. The fixture keeps one
 * engine, clock, log and default listener for the whole test and replaces just the store. Tests
 * that reopen the same file path play a later start of the game; an in-memory path ends with its
 * store.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/SqliteSettings.h"
#include "platform/SandboxStore.h"
#include "platform/SandboxStorePanel.h"
#include "platform/SimulatedClock.h"
#include "support/TempDir.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::platform {
namespace {

using engine::DateTime;

// The simulated clock starts here and running frames does not move it, so time stamps can be
// compared for equality.
const DateTime Morning = DateTime::FromCivil(2026, 3, 14, 9, 30, 0);

// Records every callback; answers purchases with a chosen result, or fails on demand.
class RecordingListener final : public IStoreListener {
public:
    // The parameter hides the member of the same name, so the assignment needs this->.
    void OnInitialized(IStore& controller) override {
        ++initialized;
        this->controller = &controller;
    }
    void OnInitializeFailed(InitializationFailureReason reason) override { initFailures.push_back(reason); }
    // The throw comes before the purchase is recorded, so a failed grant leaves the purchases list
    // untouched and a later redelivery counts as the first entry.
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchased) override {
        if (throwOnPurchase) {
            throw std::runtime_error("grant failed");
        }
        purchases.push_back(purchased);
        return result;
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        failures.push_back({product.Id, reason});
    }

    struct Failure {
        std::string productId;
        PurchaseFailureReason reason;
    };
    int initialized = 0;
    // Borrowed from the store that answered. It is stale once OpenStore replaces that store, so
    // compare it but do not call through it later.
    IStore* controller = nullptr;
    std::vector<InitializationFailureReason> initFailures;
    std::vector<StoreProduct> purchases;
    std::vector<Failure> failures;
    // Complete lets the store confirm the purchase right after delivery. Pending leaves it
    // Approved in the log, to be delivered again or confirmed by hand.
    PurchaseProcessingResult result = PurchaseProcessingResult::Complete;
    bool throwOnPurchase = false;
};

// All three product types must stay represented, because the restore test buys one of each and
// expects the consumable to be left out.
const std::vector<ProductDefinition> Catalogue = {
    {"vantor_coins_10", ProductType::Consumable},    {"vantor_coins_1.5k", ProductType::Consumable},
    {"vantor_sub_10cpd", ProductType::Subscription}, {"remove_ads", ProductType::NonConsumable},
    {"mystery_pack", ProductType::Consumable},
};

// An engine with one plain scene to show panels in, and a sandbox store over a database path.
class SandboxStoreTest : public ::testing::Test {
protected:
    // Scene 0 is loaded at once so that a purchase has an active scene to show its panel in. Scene
    // 1 is there for the test that switches scenes while a panel is open. Both builders are
    // coroutines that reach co_return without waiting on anything.
    void SetUp() override {
        engine.Scenes().Register(0, "Game", [](engine::Scene& s) -> engine::SceneBuild {
            s.CreateObject("MainScreen");
            co_return;
        });
        engine.Scenes().Register(1, "Other", [](engine::Scene& s) -> engine::SceneBuild {
            s.CreateObject("Elsewhere");
            co_return;
        });
        engine.Scenes().LoadScene(0);
    }
    // Ends the store while the engine, clock and log it was built with are all still alive.
    void TearDown() override { store.reset(); }

    // The explicit reset closes the old store first. With the assignment alone, the new store
    // would be built while the old one still had the same database file open, and the restart
    // tests would not see a real close and reopen.
    void OpenStore(const std::string& path = ":memory:") {
        store.reset();
        store = std::make_unique<SandboxStore>(engine, clock, path);
    }
    // Runs the one frame in which the store answers Initialize. Approved purchases left in the log
    // are delivered to the listener in that same frame.
    void Ready(RecordingListener& l, const std::vector<ProductDefinition>& products = Catalogue) {
        store->Initialize(l, products);
        Frame();
    }
    void Frame() { engine.Frame(1.0 / 60); }
    // Gives null if the object or its Button is missing. The active scene is dereferenced
    // unchecked, so this cannot be used after UnloadAll.
    engine::Button* PanelButton(const char* path) {
        auto* object = engine.Scenes().ActiveScene()->Find(path);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    // A missing label turns into a visible text, so the comparison fails with a readable message
    // instead of a null access. Like PanelButton, it needs an active scene.
    std::string PanelText(const std::string& child) {
        auto* object = engine.Scenes().ActiveScene()->Find(std::string("SandboxStorePanel/Window/") + child);
        auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->Text() : std::string("<missing>");
    }
    // An id that is not in the log reads as Failed, so a check for any other state also proves
    // that the record exists.
    TransactionState StateOf(const std::string& id) {
        const auto t = store->Transactions().Find(id);
        return t ? t->State : TransactionState::Failed;
    }

    // Declaration order matters from here on: settings is built from log, and engine from
    // settings, log and device. Members are destroyed in reverse, so each outlives what was built
    // from it.
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    SimulatedClock clock{Morning};
    RecordingListener listener;
    std::unique_ptr<SandboxStore> store;
};

TEST_F(SandboxStoreTest, InitialisationAnswersOnTheNextFrameWithPricedProducts) {
    OpenStore();
    store->Initialize(listener, Catalogue);
    // Initialize itself must not call back. A game that is still setting up its own objects can
    // rely on the answer coming in a later frame.
    EXPECT_EQ(listener.initialized, 0);
    EXPECT_FALSE(store->IsInitialized());
    Frame();
    EXPECT_EQ(listener.initialized, 1);
    EXPECT_EQ(listener.controller, store.get());
    EXPECT_TRUE(store->IsInitialized());

    struct Case {
        const char* id;
        double price;
        const char* text;
        ProductType type;
    };
    for (const Case& c : {Case{"vantor_coins_10", 0.99, "$0.99", ProductType::Consumable},
                          Case{"vantor_coins_1.5k", 99.99, "$99.99", ProductType::Consumable},
                          Case{"vantor_sub_10cpd", 4.99, "$4.99", ProductType::Subscription},
                          Case{"mystery_pack", 0.99, "$0.99", ProductType::Consumable}}) {
        SCOPED_TRACE(c.id);
        const auto product = store->Product(c.id);
        ASSERT_TRUE(product.has_value());
        EXPECT_TRUE(product->AvailableToPurchase);
        EXPECT_DOUBLE_EQ(product->LocalizedPrice, c.price);
        EXPECT_EQ(product->LocalizedPriceString, c.text);
        EXPECT_EQ(product->IsoCurrencyCode, "USD");
        EXPECT_EQ(product->Type, c.type);
        // Nothing has been bought yet. After a delivery the product carries the id of its
        // transaction, as the approval test checks.
        EXPECT_TRUE(product->TransactionId.empty());
    }
    EXPECT_FALSE(store->Product("never_registered").has_value());
    EXPECT_EQ(store->Products().size(), Catalogue.size());
}

TEST_F(SandboxStoreTest, AnEmptyProductListFailsToInitialise) {
    OpenStore();
    store->Initialize(listener, {});
    // A failed start waits for the frame just as a successful one does.
    EXPECT_TRUE(listener.initFailures.empty());
    Frame();
    ASSERT_EQ(listener.initFailures.size(), 1u);
    EXPECT_EQ(listener.initFailures[0], InitializationFailureReason::NoProductsAvailable);
    EXPECT_FALSE(store->IsInitialized());
}

TEST_F(SandboxStoreTest, ApprovingOnThePanelDeliversTheRecordedPurchaseOnTheNextFrame) {
    OpenStore();
    Ready(listener);
    store->InitiatePurchase("vantor_coins_1.5k");
    ASSERT_TRUE(store->HasPendingPurchase());
    EXPECT_EQ(store->PendingProductId(), "vantor_coins_1.5k");
    EXPECT_EQ(PanelText("Title"), "Sandbox store");
    EXPECT_EQ(PanelText("Product"), "vantor_coins_1.5k");
    EXPECT_EQ(PanelText("Price"), "$99.99");
    // Read before the approval, to keep the id by which the record is followed through Pending,
    // Approved and Confirmed.
    const auto pending = store->Transactions().All();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].State, TransactionState::Pending);
    EXPECT_EQ(pending[0].Created, Morning);

    // Separates the two time stamps: Created stays at 9:30:00, while Updated must become 9:30:30,
    // which the check below builds as 30 times TicksPerSecond.
    clock.Advance(30);
    ASSERT_NE(PanelButton(SandboxStorePanel::ApprovePath), nullptr);
    // Goes through the real button rather than store->Approve(), so the wiring between panel and
    // store is covered too.
    EXPECT_TRUE(PanelButton(SandboxStorePanel::ApprovePath)->Click());
    EXPECT_FALSE(store->HasPendingPurchase());
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find(SandboxStorePanel::ObjectName), nullptr);
    EXPECT_TRUE(listener.purchases.empty());
    // The approval is already in the log before the listener hears of it. That order is what
    // allows a purchase to be delivered again if the game ends in between.
    EXPECT_EQ(StateOf(pending[0].Id), TransactionState::Approved);

    Frame();
    ASSERT_EQ(listener.purchases.size(), 1u);
    const auto& bought = listener.purchases[0];
    EXPECT_EQ(bought.Id, "vantor_coins_1.5k");
    EXPECT_EQ(bought.TransactionId, pending[0].Id);
    EXPECT_DOUBLE_EQ(bought.LocalizedPrice, 99.99);
    // The receipt is JSON text, and its ids must agree with the transaction record and the product
    // bought.
    const auto receipt = nlohmann::json::parse(bought.Receipt);
    EXPECT_EQ(receipt["TransactionID"], pending[0].Id);
    EXPECT_EQ(receipt["Payload"]["productId"], "vantor_coins_1.5k");
    const auto done = store->Transactions().Find(pending[0].Id);
    ASSERT_TRUE(done.has_value());
    // The listener answered Complete, so the same frame that delivered the purchase also confirmed
    // it.
    EXPECT_EQ(done->State, TransactionState::Confirmed);
    EXPECT_EQ(done->Updated, Morning + engine::TimeSpan(30 * DateTime::TicksPerSecond));
    // The store's own product entry now carries the transaction id as well, not just the copy
    // handed to the listener.
    EXPECT_EQ(store->Product("vantor_coins_1.5k")->TransactionId, pending[0].Id);
}

TEST_F(SandboxStoreTest, DecliningOnThePanelFailsThePurchaseAsCancelled) {
    OpenStore();
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    const auto id = store->Transactions().All().at(0).Id;
    ASSERT_NE(PanelButton(SandboxStorePanel::DeclinePath), nullptr);
    EXPECT_TRUE(PanelButton(SandboxStorePanel::DeclinePath)->Click());
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find(SandboxStorePanel::ObjectName), nullptr);
    // The panel is already gone, but the refusal still waits for the frame.
    EXPECT_TRUE(listener.failures.empty());
    Frame();
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0].productId, "vantor_coins_10");
    EXPECT_EQ(listener.failures[0].reason, PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(listener.purchases.empty());
    EXPECT_EQ(StateOf(id), TransactionState::Declined);
    // With no purchase waiting, both answers return false, so a late second answer cannot change
    // the declined record.
    EXPECT_FALSE(store->Approve());
    EXPECT_FALSE(store->Decline());
}

TEST_F(SandboxStoreTest, RefusedPurchasesAnswerOnTheNextFrameWithTheirReason) {
    // The path has a default so that just the last case needs to name one.
    struct Case {
        const char* name;
        bool initialise;
        bool oneAlreadyWaiting;
        const char* productId;
        PurchaseFailureReason reason;
        // A folder that is gone: the log can only be kept in memory, where a purchase could be lost.
        const char* path = ":memory:";
    };
    for (const Case& c :
         {Case{"before initialisation", false, false, "vantor_coins_10", PurchaseFailureReason::PurchasingUnavailable},
          Case{"unregistered product", true, false, "never_registered", PurchaseFailureReason::ProductUnavailable},
          Case{"second purchase while one waits", true, true, "vantor_coins_1.5k",
               PurchaseFailureReason::ExistingPurchasePending},
          Case{"no record on disk", true, false, "vantor_coins_10", PurchaseFailureReason::PurchasingUnavailable,
               "/nonexistent-folder/store.db"}}) {
        SCOPED_TRACE(c.name);
        OpenStore(c.path);
        RecordingListener l;
        store->Initialize(l, Catalogue);
        // In the first case Initialize has been called but no frame has run, so the purchase is
        // asked for while initialisation is still outstanding. The single frame below then has to
        // bring the refusal.
        if (c.initialise) {
            Frame();
        }
        if (c.oneAlreadyWaiting) {
            store->InitiatePurchase("vantor_coins_10");
        }
        store->InitiatePurchase(c.productId);
        EXPECT_TRUE(l.failures.empty());
        Frame();
        ASSERT_EQ(l.failures.size(), 1u);
        // In the third case the failure must name vantor_coins_1.5k, the refused purchase, and not
        // vantor_coins_10, which is still waiting.
        EXPECT_EQ(l.failures[0].productId, c.productId);
        EXPECT_EQ(l.failures[0].reason, c.reason);
        // The purchase already waiting is untouched by the refusal.
        EXPECT_EQ(store->HasPendingPurchase(), c.oneAlreadyWaiting);
        // A refusal writes no record. The one row in the third case belongs to the purchase that
        // was already waiting.
        EXPECT_EQ(store->Transactions().All().size(), c.oneAlreadyWaiting ? 1u : 0u);
        // Ends the waiting purchase of the third case; for the others it does nothing. The frame
        // then sends out the answer while l still exists, since it is destroyed at the end of this
        // pass.
        store->Decline();
        Frame();
    }
}

TEST_F(SandboxStoreTest, EveryPurchaseGetsItsOwnTransactionId) {
    OpenStore();
    Ready(listener);
    // The clock stands at Morning for all three purchases and the product is the same, so neither
    // can be what makes the ids differ.
    for (int i = 0; i < 3; ++i) {
        store->InitiatePurchase("vantor_coins_10");
        store->Approve();
        Frame();
    }
    ASSERT_EQ(listener.purchases.size(), 3u);
    EXPECT_NE(listener.purchases[0].TransactionId, listener.purchases[1].TransactionId);
    EXPECT_NE(listener.purchases[1].TransactionId, listener.purchases[2].TransactionId);
    // The first and third are compared as well, because two neighbouring differences would still
    // allow an id to come back after one step.
    EXPECT_NE(listener.purchases[0].TransactionId, listener.purchases[2].TransactionId);
}

TEST_F(SandboxStoreTest, AFolderGoneWhileThePlayerDecidesChargesNothing) {
    test::TempDir dir;
    const auto path = dir.Path() / SandboxStore::DatabaseFileName;
    OpenStore(path.string());
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    // SQLite may keep recent writes in the -wal and -shm files beside the database, so all three
    // go. Removing a file that does not exist is not an error here.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
    // True means that a purchase was waiting and has been answered, not that it succeeded. The
    // approval cannot be recorded, so the listener gets a failure and no goods.
    EXPECT_TRUE(store->Approve());
    Frame();
    EXPECT_TRUE(listener.purchases.empty());
    ASSERT_EQ(listener.failures.size(), 1u);
    // A new purchase is refused as well, without being left waiting, so the failures go from one
    // to two.
    store->InitiatePurchase("vantor_coins_10");
    Frame();
    EXPECT_FALSE(store->HasPendingPurchase());
    EXPECT_EQ(listener.failures.size(), 2u);
    EXPECT_TRUE(log.Contains("its record could not be kept on disk"));
}

TEST_F(SandboxStoreTest, AnUnconfirmedPurchaseIsDeliveredAgainUntilConfirmed) {
    test::TempDir dir;
    const auto path = (dir.Path() / SandboxStore::DatabaseFileName).string();
    OpenStore(path);
    // The listener holds back its confirmation, so the delivered purchase has to stay Approved in
    // the file.
    listener.result = PurchaseProcessingResult::Pending;
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    store->Approve();
    Frame();
    ASSERT_EQ(listener.purchases.size(), 1u);
    const auto id = listener.purchases[0].TransactionId;
    EXPECT_EQ(StateOf(id), TransactionState::Approved);

    // The next start of the game: a new store over the same file.
    RecordingListener second;
    OpenStore(path);
    Ready(second);
    // Delivered by Ready alone, without a new InitiatePurchase, and under the same transaction id,
    // by which a game can recognise a repeat.
    ASSERT_EQ(second.purchases.size(), 1u);
    EXPECT_EQ(second.purchases[0].TransactionId, id);
    EXPECT_EQ(second.purchases[0].Id, "vantor_coins_10");
    // The second listener keeps the default answer Complete, which ends the redelivery; the third
    // start proves it by receiving nothing.
    EXPECT_EQ(StateOf(id), TransactionState::Confirmed);

    RecordingListener third;
    OpenStore(path);
    Ready(third);
    EXPECT_TRUE(third.purchases.empty());
}

TEST_F(SandboxStoreTest, ConfirmPendingPurchaseEndsTheRedelivery) {
    OpenStore();
    listener.result = PurchaseProcessingResult::Pending;
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    store->Approve();
    Frame();
    const auto id = listener.purchases.at(0).TransactionId;
    // Takes effect in the log at once; no frame is needed before the state is read.
    store->ConfirmPendingPurchase(id);
    EXPECT_EQ(StateOf(id), TransactionState::Confirmed);
    EXPECT_TRUE(log.Contains("SandboxStore: purchase " + id + " confirmed."));
    // An unknown id is reported in the log and otherwise ignored.
    store->ConfirmPendingPurchase("SBX-NOSUCHID");
    EXPECT_TRUE(log.Contains("SandboxStore: purchase SBX-NOSUCHID cannot be confirmed: no such purchase is recorded."));

    // Initialising again (a rebuilt game scene) delivers nothing more.
    RecordingListener again;
    Ready(again);
    EXPECT_TRUE(again.purchases.empty());
}

TEST_F(SandboxStoreTest, AFailingListenerLeavesThePurchaseApprovedAndTheFrameRunning) {
    OpenStore();
    listener.throwOnPurchase = true;
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    store->Approve();
    // The store has to catch what the listener throws, or the exception would leave the engine's
    // frame and stop the game loop.
    EXPECT_NO_THROW(Frame());
    EXPECT_TRUE(log.Contains("SandboxStore: the game's ProcessPurchase failed: grant failed"));
    EXPECT_EQ(store->Transactions().InState(TransactionState::Approved).size(), 1u);

    listener.throwOnPurchase = false;
    // Initialising the same store again is enough to retry. The count is one because the failed
    // attempt threw before it was recorded.
    Ready(listener);
    EXPECT_EQ(listener.purchases.size(), 1u);
    EXPECT_TRUE(store->Transactions().InState(TransactionState::Approved).empty());
}

TEST_F(SandboxStoreTest, RestoreReplaysOwnedNonConsumablesOnly) {
    OpenStore();
    Ready(listener);
    // Bought and confirmed in this order, which is also the order in which restored products are
    // expected back.
    for (const char* id : {"remove_ads", "vantor_coins_10", "vantor_sub_10cpd"}) {
        store->InitiatePurchase(id);
        store->Approve();
        Frame();
    }
    // A declined non-consumable was never owned.
    store->InitiatePurchase("remove_ads");
    store->Decline();
    Frame();
    // Drops the three ordinary deliveries so that just the replayed ones are counted.
    listener.purchases.clear();

    std::vector<bool> answers;
    // The callback writes to a local by reference, so answers has to live until the frame that
    // calls it.
    store->RestoreTransactions([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    Frame();
    ASSERT_EQ(answers, std::vector<bool>{true});
    // Four purchases were made and two come back: the non-consumable and the subscription. The
    // consumable is left out, and the declined second remove_ads adds no duplicate.
    ASSERT_EQ(listener.purchases.size(), 2u);
    EXPECT_EQ(listener.purchases[0].Id, "remove_ads");
    EXPECT_EQ(listener.purchases[1].Id, "vantor_sub_10cpd");
    EXPECT_FALSE(listener.purchases[0].TransactionId.empty());
}

TEST_F(SandboxStoreTest, RestoreBeforeInitialisationAnswersFalse) {
    OpenStore();
    store->Initialize(listener, Catalogue);
    std::vector<bool> answers;
    // Asked after Initialize but before its frame. The answer is false even though initialisation
    // was requested first.
    store->RestoreTransactions([&](bool ok) { answers.push_back(ok); });
    Frame();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(SandboxStoreTest, APurchaseLeftWaitingWhenTheGameEndedFailsAtTheNextStart) {
    test::TempDir dir;
    const auto path = (dir.Path() / SandboxStore::DatabaseFileName).string();
    {
        // A kill while the panel is open: the store never learns the answer.
        auto first = std::make_unique<StoreTransactionLog>(path, log);
        first->Begin("vantor_coins_10", ProductType::Consumable, 0.99, "USD", Morning);
    }
    OpenStore(path);
    Ready(listener);
    const auto all = store->Transactions().All();
    ASSERT_EQ(all.size(), 1u);
    // No one can answer the old panel any more, so the row is closed as Failed instead of waiting
    // forever, and nothing is delivered for it.
    EXPECT_EQ(all[0].State, TransactionState::Failed);
    EXPECT_TRUE(listener.purchases.empty());
}

TEST_F(SandboxStoreTest, RemovingTheListenerDropsItsAnswersAndEndsTheWaitingPurchase) {
    OpenStore();
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    const auto id = store->Transactions().All().at(0).Id;
    store->RemoveListener(listener);
    EXPECT_FALSE(store->HasPendingPurchase());
    EXPECT_FALSE(store->IsInitialized());
    // The panel object survives until the next frame but is inactive at once, so a click arriving
    // in between is refused and cannot approve an ended purchase.
    auto* panel = engine.Scenes().ActiveScene()->Find(SandboxStorePanel::ObjectName);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(PanelButton(SandboxStorePanel::ApprovePath)->Click());
    Frame();
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find(SandboxStorePanel::ObjectName), nullptr);
    EXPECT_TRUE(listener.failures.empty());
    // Recorded as Failed rather than Declined, since the player gave no answer; and the removed
    // listener is not told.
    EXPECT_EQ(StateOf(id), TransactionState::Failed);

    // An approval whose answer has not gone out yet is kept for the next listener.
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    store->Approve();
    // Removed between the approval and its frame. The log already says Approved, so the purchase
    // stays owed and goes to the next listener, while the failed one from above does not, which
    // makes the count one.
    store->RemoveListener(listener);
    Frame();
    EXPECT_TRUE(listener.purchases.empty());
    RecordingListener next;
    Ready(next);
    EXPECT_EQ(next.purchases.size(), 1u);
}

TEST_F(SandboxStoreTest, APanelWhoseSceneGoesAwayEndsThePurchaseAsCancelled) {
    OpenStore();
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    ASSERT_NE(store->Panel(), nullptr);
    // Loading another scene takes the panel with it. The purchase ends immediately, but the
    // listener hears of the cancellation in the next frame.
    engine.Scenes().LoadScene(1);
    EXPECT_EQ(store->Panel(), nullptr);
    EXPECT_FALSE(store->HasPendingPurchase());
    Frame();
    ASSERT_EQ(listener.failures.size(), 1u);
    EXPECT_EQ(listener.failures[0].reason, PurchaseFailureReason::UserCancelled);
}

TEST_F(SandboxStoreTest, WithoutAnActiveSceneThePurchaseWaitsForTheDriver) {
    // With no scene there is nowhere to put a panel, so the purchase stays pending and is answered
    // by calling the store directly.
    engine.Scenes().UnloadAll();
    OpenStore();
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    EXPECT_TRUE(store->HasPendingPurchase());
    EXPECT_EQ(store->Panel(), nullptr);
    EXPECT_TRUE(log.Contains("the purchase waits for 'store approve' or 'store decline'"));
    EXPECT_TRUE(store->Approve());
    Frame();
    EXPECT_EQ(listener.purchases.size(), 1u);
}

TEST_F(SandboxStoreTest, ADamagedDatabaseIsMovedAsideAndAFreshLogStarts) {
    test::TempDir dir;
    const auto path = dir.Path() / SandboxStore::DatabaseFileName;
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before the store tries to open it.
    std::ofstream(path) << "this is not a database, just bytes that lost their way";
    OpenStore(path.string());
    EXPECT_EQ(log.Count("Store transactions at " + path.string() + " cannot be opened"), 1u);
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".damaged-1"));
    // The fresh log must be a file again, not the in-memory fallback, because purchases are
    // refused when no record can be kept on disk.
    EXPECT_TRUE(store->Transactions().IsPersistent());
    Ready(listener);
    store->InitiatePurchase("vantor_coins_10");
    store->Approve();
    Frame();
    EXPECT_EQ(listener.purchases.size(), 1u);
}

TEST_F(SandboxStoreTest, ASettingsDatabaseIsNotTakenForATransactionLog) {
    test::TempDir dir;
    const auto path = (dir.Path() / "store.db").string();
    {
        // This is a readable SQLite file with the wrong contents, so it has to be recognised by
        // what it holds. The block ends the settings object before the store opens the same path.
        engine::SqliteSettings other(path, log);
        other.SetInt("Coins", 40);
        other.Flush();
    }
    OpenStore(path);
    EXPECT_TRUE(log.Contains("it is not a store transaction log"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
}

TEST_F(SandboxStoreTest, BadRowsAreReportedOnceAndLeftOutWhileGoodOnesAreDelivered) {
    test::TempDir dir;
    const auto path = (dir.Path() / SandboxStore::DatabaseFileName).string();
    std::string goodId;
    {
        StoreTransactionLog seed(path, log);
        goodId = seed.Begin("vantor_coins_10", ProductType::Consumable, 0.99, "USD", Morning)->Id;
        // Transition names the state it expects as well as the new one. Both rows are made
        // Approved, so the time stamp is the one thing that keeps the second from being delivered.
        seed.Transition(goodId, TransactionState::Pending, TransactionState::Approved, Morning);
        const auto bad = seed.Begin("vantor_coins_10", ProductType::Consumable, 0.99, "USD", Morning)->Id;
        seed.Transition(bad, TransactionState::Pending, TransactionState::Approved, Morning);
        // Damage the second row behind the log's back, as a broken tool might.
        sqlite3* db = nullptr;
        // A second connection edits the file while seed still has it open, which SQLite allows
        // between its own transactions.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE transactions SET created = 'yesterday-ish' WHERE id = ?1", -1, &update, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the id.
        sqlite3_bind_text(update, 1, bad.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
        // The statement must be finalized first, because sqlite3_close refuses to close a
        // connection that still has statements.
        sqlite3_finalize(update);
        sqlite3_close(db);
    }
    OpenStore(path);
    Ready(listener);
    ASSERT_EQ(listener.purchases.size(), 1u);
    EXPECT_EQ(listener.purchases[0].TransactionId, goodId);
    // Reads the rows once more on purpose, so that the count of one below proves the warning is
    // not repeated with each read.
    store->Transactions().All();
    EXPECT_EQ(log.Count("is ignored: its time stamps cannot be read."), 1u);
}

}  // namespace
}  // namespace fe::platform
