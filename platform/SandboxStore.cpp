/*
 * Simulates an in-app store: it registers products, takes one purchase at a time through a panel
 * or a direct answer, and records its state in a transaction log. A purchase starts as Pending,
 * becomes Approved, Declined or Failed, and moves from Approved to Confirmed once the game has
 * accepted it. Listener calls go through Post, which drops work queued for an earlier listener by
 * comparing _generation. Initialize has to run, and its posted answer has to arrive, before
 * purchases or restores are accepted. An approval is written to the log before it is delivered, so
 * an interrupted delivery can be repeated.
 */
#include "platform/SandboxStore.h"

#include <exception>
#include <functional>
#include <map>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "platform/SandboxStorePanel.h"

namespace fe::platform {
namespace {

// The prices a store console would hold for this game's products, in US dollars.
const std::map<std::string, double>& PriceList() {
    // Built on the first call and kept for the life of the program, so handing out a reference to
    // it is valid.
    static const std::map<std::string, double> prices = {
        {"vantor_coins_10", 0.99},      {"vantor_coins_20", 1.49},        {"vantor_coins_60", 3.49},
        {"vantor_coins_120", 6.99},     {"vantor_coins_250", 14.49},      {"vantor_coins_650", 34.99},
        {"vantor_coins_1.5k", 99.99},   {"vantor_coins_500bonus", 29.99}, {"vantor_game_tries_1", 0.99},
        {"vantor_promo_60_3lb", 3.99},  {"vantor_promo_120_2s", 8.99},    {"vantor_promo_120_2p", 8.99},
        {"vantor_promo_250_4s", 17.99}, {"vantor_promo_250_4p", 17.99},   {"vantor_promo_650_6s", 39.99},
        {"vantor_promo_650_6p", 39.99}, {"vantor_promo_1500_16p", 59.99}, {"vantor_promo_1500_15lb", 59.99},
        {"vantor_sub_10cpd", 4.99},
    };
    return prices;
}

// Consumables are used up when granted, so a restore must not hand them out again.
bool IsRestorable(ProductType type) { return type != ProductType::Consumable; }

}  // namespace

SandboxStore::SandboxStore(engine::Engine& engine, const IDeviceClock& clock, const std::string& databasePath)
    : _engine(engine), _clock(clock), _transactions(databasePath, engine.GetLog()), _lane(engine.MainThread()) {}

SandboxStore::~SandboxStore() {
    // The listener is not told here: posted work would need the lane, which goes away with this
    // store. The record is still closed, so it does not stay Pending on disk.
    if (_inFlight) {
        FailInFlight(PurchaseFailureReason::PurchasingUnavailable, "the store closed before the player answered",
                     false);
    }
    ClosePanel(false);
}

double SandboxStore::ListPrice(const std::string& productId) {
    const auto& prices = PriceList();
    const auto it = prices.find(productId);
    return it == prices.end() ? FallbackPrice : it->second;
}

// Two decimals are printed in all cases, so 0.99 gives "$0.99" and 5 gives "$5.00".
std::string SandboxStore::PriceText(double price) { return fmt::format("${:.2f}", price); }

void SandboxStore::Initialize(IStoreListener& listener, const std::vector<ProductDefinition>& products) {
    // A rebuilt game scene initialises again: whatever the old scene was buying is over.
    if (_inFlight) {
        FailInFlight(PurchaseFailureReason::PurchasingUnavailable, "the game initialised the store again", false);
    }
    ClosePanel(false);
    _listener = &listener;
    // Work posted for the previous listener carries the old number and is dropped when it runs.
    // This must come before the Post below, which has to carry the new one.
    ++_generation;
    _initialized = false;

    _products.clear();
    for (const auto& definition : products) {
        // Product searches the entries added so far, so the first definition of an id wins. A
        // second one with the same id is skipped even if its type differs.
        if (definition.Id.empty() || Product(definition.Id)) {
            _engine.GetLog().Write(fmt::format("SandboxStore: product '{}' is {}; it is registered once only.",
                                               definition.Id, definition.Id.empty() ? "unnamed" : "listed twice"));
            continue;
        }
        StoreProduct product;
        product.Id = definition.Id;
        product.Type = definition.Type;
        product.AvailableToPurchase = true;
        product.LocalizedPrice = ListPrice(definition.Id);
        product.LocalizedPriceString = PriceText(product.LocalizedPrice);
        product.IsoCurrencyCode = CurrencyCode;
        _products.push_back(std::move(product));
    }

    // A purchase still pending on disk was never answered: the game ended while its panel
    // was open. Nothing was paid, so it ends as failed rather than asking again.
    const auto now = _clock.Now();
    for (const auto& stale : _transactions.InState(TransactionState::Pending)) {
        _transactions.Transition(stale.Id, TransactionState::Pending, TransactionState::Failed, now,
                                 "the game ended before the player answered");
    }

    const bool anyProduct = !_products.empty();
    Post([this, anyProduct](IStoreListener& current) {
        if (!anyProduct) {
            Guarded("OnInitializeFailed",
                    [&] { current.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable); });
            return;
        }
        // Set when the posted answer runs, not when Initialize returns, so a purchase requested in
        // between is refused as not initialised. It precedes OnInitialized so that the game can
        // buy from inside that call.
        _initialized = true;
        // OnInitialized may initialise the store again or remove the listener. Either changes
        // _generation, and redelivery is then left to the newer initialisation.
        const auto generation = _generation;
        Guarded("OnInitialized", [&] { current.OnInitialized(*this); });
        if (generation == _generation) {
            DeliverApproved();
        }
    });
}

void SandboxStore::RemoveListener(const IStoreListener& listener) {
    // A new scene may register its listener before the old scene removes its own. Comparing
    // addresses keeps that late removal from cutting off the new listener.
    if (_listener != &listener) {
        return;
    }
    if (_inFlight) {
        FailInFlight(PurchaseFailureReason::PurchasingUnavailable, "the game closed while the player was deciding",
                     false);
    }
    ClosePanel(false);
    _listener = nullptr;
    ++_generation;
    _initialized = false;
}

std::optional<StoreProduct> SandboxStore::Product(const std::string& id) const {
    for (const auto& product : _products) {
        if (product.Id == id) {
            return product;
        }
    }
    return std::nullopt;
}

// An unregistered id yields a record with nothing but the id filled in. InitiatePurchase tells it
// by AvailableToPurchase, and PurchasedRecord by the empty currency code.
StoreProduct SandboxStore::RecordFor(const std::string& productId) const {
    if (auto product = Product(productId)) {
        return *product;
    }
    StoreProduct unknown;
    unknown.Id = productId;
    return unknown;
}

StoreProduct SandboxStore::PurchasedRecord(const StoreTransaction& transaction) const {
    StoreProduct product = RecordFor(transaction.ProductId);
    // A purchase recorded under an earlier product list still carries what was charged.
    if (product.IsoCurrencyCode.empty()) {
        product.Type = transaction.Type;
        product.LocalizedPrice = transaction.Price;
        product.LocalizedPriceString = PriceText(transaction.Price);
        product.IsoCurrencyCode = transaction.CurrencyCode;
    }
    product.TransactionId = transaction.Id;
    // The receipt is built from the recorded transaction, so it states the price stored at
    // purchase time even when the product list has changed since.
    product.Receipt = Receipt(transaction);
    return product;
}

std::string SandboxStore::Receipt(const StoreTransaction& transaction) const {
    // The nested lists of pairs become JSON objects, so Payload is an object inside the receipt
    // and price stays a number. dump writes it all on one line without spaces, and throws if a
    // string is not valid UTF-8.
    const nlohmann::json receipt = {
        {"Store", "SandboxStore"},
        {"TransactionID", transaction.Id},
        {"Payload",
         {{"productId", transaction.ProductId},
          {"price", transaction.Price},
          {"currency", transaction.CurrencyCode},
          {"purchased", transaction.Created.ToIso8601()}}},
    };
    return receipt.dump();
}

void SandboxStore::InitiatePurchase(const std::string& productId) {
    auto& log = _engine.GetLog();
    auto product = RecordFor(productId);
    // The outer lambda may capture by reference because it is called before this method returns.
    // The posted one runs later, so it copies the product and the reason.
    const auto refuse = [&](PurchaseFailureReason reason, const std::string& why) {
        log.Write(fmt::format("SandboxStore: the purchase of '{}' is refused: {}.", productId, why));
        Post([this, product, reason](IStoreListener& current) {
            Guarded("OnPurchaseFailed", [&] { current.OnPurchaseFailed(product, reason); });
        });
    };
    if (!_initialized) {
        refuse(PurchaseFailureReason::PurchasingUnavailable, "the store is not initialised");
        return;
    }
    if (!product.AvailableToPurchase) {
        refuse(PurchaseFailureReason::ProductUnavailable, "no such product is registered");
        return;
    }
    if (!_transactions.IsDurable()) {
        // A purchase the store cannot record on disk could neither be delivered again nor
        // proven later, so it is never charged.
        refuse(PurchaseFailureReason::PurchasingUnavailable, "its record could not be kept on disk");
        return;
    }
    if (_inFlight) {
        refuse(PurchaseFailureReason::ExistingPurchasePending,
               fmt::format("the purchase of '{}' is still waiting for an answer", _inFlight->ProductId));
        return;
    }
    // Recorded as Pending before the panel opens. If the game ends while the player decides, the
    // next Initialize finds this record and closes it as failed.
    auto transaction = _transactions.Begin(product.Id, product.Type, product.LocalizedPrice, product.IsoCurrencyCode,
                                           _clock.Now());
    if (!transaction) {
        refuse(PurchaseFailureReason::Unknown, "it cannot be recorded");
        return;
    }
    _inFlight = std::move(*transaction);
    log.Write(fmt::format("SandboxStore: purchase {} of '{}' for {} waits for the player's answer.", _inFlight->Id,
                          product.Id, product.LocalizedPriceString));
    // The purchase is already in flight here, so it can be answered through Approve or Decline
    // even if no panel can be shown.
    ShowPanel(product);
}

bool SandboxStore::Approve() {
    if (!_inFlight) {
        return false;
    }
    // Taken out of _inFlight before the panel closes, so nothing triggered by the closing can find
    // the purchase and fail it, and a second Approve returns false.
    auto transaction = std::move(*_inFlight);
    _inFlight.reset();
    ClosePanel(true);
    auto& log = _engine.GetLog();
    const auto now = _clock.Now();
    // The change to Approved must succeed on a durable log before anything is delivered. If the
    // log is not durable, the first test ends the condition and the purchase is never marked
    // Approved.
    if (!_transactions.IsDurable() ||
        !_transactions.Transition(transaction.Id, TransactionState::Pending, TransactionState::Approved, now)) {
        // Without a record the store could not keep its promise to deliver it again, so it is not charged.
        _transactions.Transition(transaction.Id, TransactionState::Pending, TransactionState::Failed, now,
                                 "the approval could not be recorded");
        const auto product = RecordFor(transaction.ProductId);
        Post([this, product](IStoreListener& current) {
            Guarded("OnPurchaseFailed", [&] { current.OnPurchaseFailed(product, PurchaseFailureReason::Unknown); });
        });
        // True means that a purchase was waiting and has been dealt with, not that it was
        // approved. The game learns of the failure from the posted report.
        return true;
    }
    // The transition changed the stored record; this local copy is brought into line with it
    // before the product record is made.
    transaction.State = TransactionState::Approved;
    transaction.Updated = now;
    log.Write(fmt::format("SandboxStore: purchase {} of '{}' approved.", transaction.Id, transaction.ProductId));
    const auto purchased = PurchasedRecord(transaction);
    // The registered entry keeps the id and receipt too, so Product and Products show the latest
    // approved purchase. An id that is not in the list matches nothing here.
    for (auto& product : _products) {
        if (product.Id == purchased.Id) {
            product.TransactionId = purchased.TransactionId;
            product.Receipt = purchased.Receipt;
        }
    }
    // If the listener changes before this runs, Post drops the delivery. The record stays
    // Approved, so DeliverApproved picks it up after the next successful initialisation.
    Post([this, purchased](IStoreListener& current) { Deliver(current, purchased); });
    return true;
}

bool SandboxStore::Decline() {
    if (!_inFlight) {
        return false;
    }
    // Logged first, because FailInFlight empties _inFlight and the id would be gone.
    _engine.GetLog().Write(
        fmt::format("SandboxStore: purchase {} of '{}' declined.", _inFlight->Id, _inFlight->ProductId));
    FailInFlight(PurchaseFailureReason::UserCancelled, ReasonName(PurchaseFailureReason::UserCancelled), true);
    ClosePanel(true);
    return true;
}

void SandboxStore::FailInFlight(PurchaseFailureReason reason, const std::string& why, bool notify) {
    if (!_inFlight) {
        return;
    }
    // Moved out and cleared first, so the store is free for a new purchase whatever follows.
    const auto transaction = std::move(*_inFlight);
    _inFlight.reset();
    // A cancelled purchase is stored as Declined and other reasons as Failed. A panel that
    // vanishes unanswered also passes UserCancelled, so it ends as Declined too.
    const auto to = reason == PurchaseFailureReason::UserCancelled ? TransactionState::Declined
                                                                   : TransactionState::Failed;
    _transactions.Transition(transaction.Id, TransactionState::Pending, to, _clock.Now(), why);
    if (!notify) {
        return;
    }
    const auto product = RecordFor(transaction.ProductId);
    Post([this, product, reason](IStoreListener& current) {
        Guarded("OnPurchaseFailed", [&] { current.OnPurchaseFailed(product, reason); });
    });
}

void SandboxStore::ConfirmPendingPurchase(const std::string& transactionId) {
    auto& log = _engine.GetLog();
    // The transition applies just to an Approved record, so its result tells whether this call did
    // the confirming. The lookup below merely explains a refusal in the log.
    if (_transactions.Transition(transactionId, TransactionState::Approved, TransactionState::Confirmed,
                                 _clock.Now())) {
        log.Write(fmt::format("SandboxStore: purchase {} confirmed.", transactionId));
        return;
    }
    const auto found = _transactions.Find(transactionId);
    if (!found) {
        log.Write(
            fmt::format("SandboxStore: purchase {} cannot be confirmed: no such purchase is recorded.", transactionId));
    } else if (found->State != TransactionState::Confirmed) {
        log.Write(fmt::format("SandboxStore: purchase {} cannot be confirmed: it is {}.", transactionId,
                              TransactionStateName(found->State)));
    }
}

void SandboxStore::RestoreTransactions(std::function<void(bool success)> done) {
    auto& log = _engine.GetLog();
    if (!_initialized) {
        log.Write("SandboxStore: restore refused: the store is not initialised.");
        Post([done = std::move(done)](IStoreListener&) {
            if (done) {
                done(false);
            }
        });
        return;
    }
    std::vector<StoreProduct> restored;
    for (const auto& transaction : _transactions.All()) {
        // Approved purchases count as owned even though the game has not confirmed them yet. A
        // confirmed non-consumable is restored, while a confirmed consumable is not.
        const bool owned = transaction.State == TransactionState::Approved ||
                           transaction.State == TransactionState::Confirmed;
        if (owned && IsRestorable(transaction.Type)) {
            restored.push_back(PurchasedRecord(transaction));
        }
    }
    log.Write(fmt::format("SandboxStore: restoring {} purchases.", restored.size()));
    // The list is gathered now but delivered later. The lambda owns its copies, so changes to the
    // log or the product list in the meantime do not affect it.
    Post([this, restored = std::move(restored), done = std::move(done)](IStoreListener& current) {
        const auto generation = _generation;
        for (const auto& product : restored) {
            // ProcessPurchase may remove or replace the listener, after which current must not be
            // used again. The remaining products are then skipped and done is not called.
            if (generation != _generation) {
                return;
            }
            Deliver(current, product);
        }
        if (done && generation == _generation) {
            Guarded("RestoreTransactions answer", [&] { done(true); });
        }
    });
}

void SandboxStore::DeliverApproved() {
    // The listener is remembered together with its generation. Once a delivery changes the
    // generation this pointer may be stale, so the check comes before each further use.
    auto* listener = _listener;
    const auto generation = _generation;
    for (const auto& transaction : _transactions.InState(TransactionState::Approved)) {
        if (listener == nullptr || generation != _generation) {
            return;
        }
        _engine.GetLog().Write(
            fmt::format("SandboxStore: purchase {} of '{}' was never confirmed; delivering it again.", transaction.Id,
                        transaction.ProductId));
        Deliver(*listener, PurchasedRecord(transaction));
    }
}

void SandboxStore::Deliver(IStoreListener& listener, const StoreProduct& purchased) {
    // Starts as Pending so that a purchase is confirmed just when the listener explicitly returns
    // Complete. With Pending it stays Approved until ConfirmPendingPurchase is called, and it is
    // offered again after the next initialisation.
    auto result = PurchaseProcessingResult::Pending;
    // A listener that fails leaves the purchase approved, so it comes back at the next start.
    if (!Guarded("ProcessPurchase", [&] { result = listener.ProcessPurchase(purchased); })) {
        return;
    }
    if (result == PurchaseProcessingResult::Complete) {
        // Already confirmed (a restored purchase) is fine: the transition simply does not apply.
        _transactions.Transition(purchased.TransactionId, TransactionState::Approved, TransactionState::Confirmed,
                                 _clock.Now());
    } else {
        _engine.GetLog().Write(
            fmt::format("SandboxStore: purchase {} waits for the game's confirmation.", purchased.TransactionId));
    }
}

void SandboxStore::Post(std::function<void(IStoreListener&)> work) {
    // Captured at posting time and compared at run time. For example, work posted under generation
    // 3 is dropped if Initialize has raised the number to 4 by then.
    const auto generation = _generation;
    _lane.Post([this, generation, work = std::move(work)] {
        if (generation != _generation || _listener == nullptr) {
            return;
        }
        work(*_listener);
    });
}

// Returns true when the call came back normally. Deliver depends on this to leave a purchase
// unconfirmed after an exception; other callers carry on regardless.
bool SandboxStore::Guarded(const char* what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        _engine.GetLog().Write(fmt::format("SandboxStore: the game's {} failed: {}", what, e.what()));
    } catch (...) {
        _engine.GetLog().Write(fmt::format("SandboxStore: the game's {} failed.", what));
    }
    return false;
}

void SandboxStore::ShowPanel(const StoreProduct& product) {
    auto* scene = _engine.Scenes().ActiveScene();
    if (scene == nullptr) {
        _engine.GetLog().Write(
            "SandboxStore: no scene is active to show the purchase panel in; the purchase waits for "
            "'store approve' or 'store decline'.");
        return;
    }
    _panel = &SandboxStorePanel::Show(*scene, *this, product);
}

void SandboxStore::ClosePanel(bool now) {
    if (_panel == nullptr) {
        return;
    }
    // _panel is cleared before the panel is touched, so if its destruction calls back into
    // OnPanelDestroyed, the address no longer matches and the purchase is not failed a second
    // time.
    auto* panel = _panel;
    _panel = nullptr;
    panel->Forget();
    auto& object = panel->GetGameObject();
    if (now) {
        object.Destroy();
        return;
    }
    object.SetActive(false);
    panel->DestroyNextFrame();
}

void SandboxStore::OnPanelDestroyed(SandboxStorePanel& panel) {
    // A panel that the store has already let go of must not affect a newer one or the purchase
    // that belongs to it.
    if (_panel != &panel) {
        return;
    }
    _panel = nullptr;
    // The panel's scene went away under it: the player never answered, so nothing is charged
    // and the game hears that the purchase is over.
    if (_inFlight) {
        _engine.GetLog().Write(
            fmt::format("SandboxStore: the panel of purchase {} closed without an answer.", _inFlight->Id));
        // The report is posted rather than made here, while the panel is being destroyed. If the
        // listener leaves before it runs, Post drops it.
        FailInFlight(PurchaseFailureReason::UserCancelled, "the panel closed without an answer", true);
    }
}

}  // namespace fe::platform
