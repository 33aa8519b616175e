#include "monetization/IAPManager.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ISettings.h"
#include "engine/LogText.h"
#include "engine/LogWriter.h"
#include "engine/Saturate.h"
#include "engine/SettingsBackup.h"
#include "progression/Analytics.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe {
namespace {

StoreListing CoinPack(const char* id, double price, int coins) {
    StoreListing l;
    l.StoreIdentifier = id;
    l.Price = price;
    l.Coins = coins;
    return l;
}

StoreListing WithBonus(const char* id, double price, int coins, RewardType type, int value, bool promotion = false,
                       float saved = 0.0f) {
    StoreListing l = CoinPack(id, price, coins);
    l.HasBonus = true;
    l.BonusType = type;
    l.BonusValue = value;
    l.IsPromotion = promotion;
    l.AmountSaved = saved;
    return l;
}

// The store's plain text of a decimal price, as the purchase report wants it ("8.99").
std::string PlainNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return {buffer, result.ptr};
}

const char* BonusName(RewardType type) {
    switch (type) {
        case RewardType::SpeedUpgrade:
            return "SpeedUpgrade";
        case RewardType::ProfitUpgrade:
            return "ProfitUpgrade";
        case RewardType::None:
            return "None";
        case RewardType::MiniGameTry:
            return "MiniGameTry";
        case RewardType::Lootbox:
            return "Lootbox";
    }
    return "Unknown";
}

}  // namespace

IAPManager::IAPManager() {
    using RT = RewardType;
    _listings = {
        {0, CoinPack("vantor_coins_10", 0.99, 10)},
        {1, CoinPack("vantor_coins_20", 1.49, 20)},
        {2, CoinPack("vantor_coins_60", 3.49, 60)},
        {3, CoinPack("vantor_coins_120", 6.99, 120)},
        {4, CoinPack("vantor_coins_250", 14.49, 250)},
        {5, CoinPack("vantor_coins_650", 34.99, 650)},
        {6, CoinPack("vantor_coins_1.5k", 99.99, 1500)},
        {7, WithBonus("vantor_coins_500bonus", 29.99, 500, RT::SpeedUpgrade, 8)},
        {8, WithBonus("vantor_game_tries_1", 0.99, 0, RT::MiniGameTry, 1)},
        {9, WithBonus("vantor_promo_60_3lb", 3.99, 60, RT::Lootbox, 3, true, 10.0f)},
        {10, WithBonus("vantor_promo_120_2s", 8.99, 120, RT::SpeedUpgrade, 2, true, 10.0f)},
        {11, WithBonus("vantor_promo_120_2p", 8.99, 120, RT::ProfitUpgrade, 2, true, 10.0f)},
        {12, WithBonus("vantor_promo_250_4s", 17.99, 250, RT::SpeedUpgrade, 4, true, 10.0f)},
        {13, WithBonus("vantor_promo_250_4p", 17.99, 250, RT::ProfitUpgrade, 4, true, 10.0f)},
        {14, WithBonus("vantor_promo_650_6s", 39.99, 650, RT::SpeedUpgrade, 6, true, 20.0f)},
        {15, WithBonus("vantor_promo_650_6p", 39.99, 650, RT::ProfitUpgrade, 6, true, 20.0f)},
        {16, WithBonus("vantor_promo_1500_16p", 59.99, 1500, RT::ProfitUpgrade, 16, true, 40.0f)},
        {17, WithBonus("vantor_promo_1500_15lb", 59.99, 1500, RT::Lootbox, 15, true, 40.0f)},
    };
    GlobalRefs::IAP = this;
}

void IAPManager::Awake() {
    instance = this;
    auto& settings = Settings();
    // A coin count of another type would read as the starting count and be overwritten
    // by the next purchase; it is kept aside first so the player's coins can be recovered.
    const auto type = settings.TypeOf(COINS_KEY);
    if (type && *type != engine::ISettings::ValueType::Int) {
        const std::string text = engine::SettingsBackup::StoredText(settings, COINS_KEY);
        const auto backup = engine::SettingsBackup::Keep(settings, COINS_KEY, text);
        settings.DeleteKey(COINS_KEY);
        GetEngine().GetLog().Write(fmt::format(
            "Stored coins under \"{}\" hold {}, which is not a whole number; it is kept under \"{}\" and the count "
            "starts from {}.",
            COINS_KEY, engine::LogText::Quote(text), backup, StartingCoins));
    }
}

void IAPManager::Start() {
    ShowOverlay(false);
    if (_controller != nullptr) {
        return;
    }
    auto& locator = ServiceLocator::Instance();
    if (!locator.IsRegistered<platform::IStore>()) {
        GetEngine().GetLog().Write("IAP: no in-app purchase service is registered; the store stays uninitialised.");
        return;
    }
    _store = locator.Resolve<platform::IStore>();
    _store->Initialize(*this, ProductDefinitions());
}

void IAPManager::OnDestroy() {
    if (_store) {
        _store->RemoveListener(*this);
    }
    _controller = nullptr;
    if (instance == this) {
        instance = nullptr;
    }
    if (GlobalRefs::IAP == this) {
        GlobalRefs::IAP = nullptr;
    }
}

engine::ISettings& IAPManager::Settings() const { return GetEngine().GetSettings(); }

void IAPManager::ShowOverlay(bool shown) {
    if (PurchaseLoadingScreen != nullptr) {
        PurchaseLoadingScreen->SetActive(shown);
    }
}

int IAPManager::Coins() const {
    // Views ask every frame; the stored count is read again only after some stored value changed.
    const auto& settings = Settings();
    if (!_coinsRead || _coinsRevision != settings.Revision() || _coinsFrom != &settings) {
        _coins = settings.GetInt(COINS_KEY, StartingCoins);
        _coinsRevision = settings.Revision();
        _coinsFrom = &settings;
        _coinsRead = true;
    }
    return _coins;
}

void IAPManager::SetCoins(int value) { Settings().SetInt(COINS_KEY, value); }

void IAPManager::AddCoins(int coins, bool free) {
    // Clamped rather than wrapped: a huge grant must never turn the count negative.
    SetCoins(engine::SaturateToInt(static_cast<std::int64_t>(Coins()) + coins));
    auto& stats = StatsCollector::Instance();
    stats.Add(Stats::COINS_AQUIRED, coins);
    if (!free) {
        stats.Add(Stats::COINS_BOUGHT, coins);
    }
}

std::vector<StoreListing> IAPManager::Products() const {
    std::vector<StoreListing> all;
    all.reserve(_listings.size());
    for (const auto& [id, listing] : _listings) {
        all.push_back(listing);
    }
    return all;
}

std::vector<StoreListing> IAPManager::Promotions() const {
    std::vector<StoreListing> promotions;
    for (const auto& [id, listing] : _listings) {
        if (listing.IsPromotion) {
            promotions.push_back(listing);
        }
    }
    return promotions;
}

const StoreListing* IAPManager::ListingFor(const std::string& storeId) const {
    for (const auto& [id, listing] : _listings) {
        if (listing.StoreIdentifier == storeId) {
            return &listing;
        }
    }
    return nullptr;
}

std::vector<platform::ProductDefinition> IAPManager::ProductDefinitions() const {
    std::vector<platform::ProductDefinition> definitions;
    for (const auto& [id, listing] : _listings) {
        definitions.push_back({listing.StoreIdentifier, platform::ProductType::Consumable});
    }
    definitions.push_back({SUBSCRIPTION_ID, platform::ProductType::Subscription});
    return definitions;
}

bool IAPManager::IsInitialized() const { return _controller != nullptr; }

std::optional<platform::StoreProduct> IAPManager::GetProduct(const std::string& id) const {
    if (_controller == nullptr) {
        return std::nullopt;
    }
    return _controller->Product(id);
}

void IAPManager::PurchaseCoins(int id) {
    const auto it = _listings.find(id);
    if (it == _listings.end()) {
        GetEngine().GetLog().Write(fmt::format("PurchaseCoins: there is no store listing with id {}.", id));
        return;
    }
    Analytics::CustomEvent("coinShopBuy", {{"productId", it->second.StoreIdentifier}});
    BuyProduct(it->second.StoreIdentifier);
}

void IAPManager::BuyProduct(const std::string& storeId) {
    auto& log = GetEngine().GetLog();
    if (!IsInitialized()) {
        log.Write("BuyProduct FAIL. Not initialized.");
        return;
    }
    const auto product = _controller->Product(storeId);
    if (!product || !product->AvailableToPurchase) {
        log.Write("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        return;
    }
    // A purchase whose coins could not be stored would be charged and then lost with the
    // process, so nothing is bought while progress cannot be saved.
    if (!Settings().IsWritable()) {
        log.Write(
            fmt::format("BuyProduct FAIL. Progress cannot be saved on this device; '{}' is not bought so that "
                        "nothing is charged that could be lost.",
                        product->Id));
        if (CannotSaveScreen != nullptr) {
            CannotSaveScreen->SetActive(true);
        }
        return;
    }
    ShowOverlay(true);
    log.Write(fmt::format("Purchasing product asychronously: '{}'", product->Id));
    _controller->InitiatePurchase(product->Id);
}

void IAPManager::RestorePurchases() {
    auto& log = GetEngine().GetLog();
    if (!IsInitialized()) {
        log.Write("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // The sandbox store restores as the restoring phone stores do, so the same lines are logged.
    log.Write("RestorePurchases started ...");
    // The store drops its answer once this component has left it (OnDestroy), so `this` is safe here.
    _controller->RestoreTransactions([this](bool result) {
        GetEngine().GetLog().Write(
            fmt::format("RestorePurchases continuing: {}. If no further messages, no purchases available to restore.",
                        result ? "true" : "false"));
    });
}

void IAPManager::OnInitialized(platform::IStore& controller) {
    _controller = &controller;
    GetEngine().GetLog().Write("IAP::OnInitialized: PASS");
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
    GetEngine().GetLog().Write(
        fmt::format("OnInitializeFailed InitializationFailureReason:{}", platform::ReasonName(reason)));
}

platform::PurchaseProcessingResult IAPManager::ProcessPurchase(const platform::StoreProduct& purchased) {
    using Result = platform::PurchaseProcessingResult;
    auto& log = GetEngine().GetLog();
    const std::string& transactionId = purchased.TransactionId;

    // A grant that cannot reach the disk would live only in memory: the store keeps the
    // purchase and delivers it again once progress can be saved.
    if (!Settings().IsWritable()) {
        log.Write(
            fmt::format("ProcessPurchase: progress cannot be saved on this device; transaction {} of '{}' "
                        "waits with the store until it can.",
                        transactionId, purchased.Id));
        ShowOverlay(false);
        return Result::Pending;
    }

    // The store delivers a purchase again when its confirmation never reached it (the
    // game was killed after granting); the goods are already stored, so only confirm.
    if (!transactionId.empty() && WasGranted(transactionId)) {
        log.Write(fmt::format("ProcessPurchase: transaction {} of '{}' was granted before; it is only confirmed.",
                              transactionId, purchased.Id));
        ShowOverlay(false);
        return Result::Complete;
    }

    const StoreListing* listing = ListingFor(purchased.Id);
    if (listing == nullptr) {
        // Acknowledged all the same: a product that grants nothing must not come back at every start.
        log.Write(
            fmt::format("ProcessPurchase: NOTHING GRANTED. Product: '{}' has no store listing; the purchase is "
                        "acknowledged so that the store does not deliver it again.",
                        purchased.Id));
        ShowOverlay(false);
        return Result::Complete;
    }

    log.Write(fmt::format("ProcessPurchase: PASS. Product: '{}'", purchased.Id));
    AddCoins(listing->Coins, false);
    StatsCollector::Instance().Add(Stats::MONEY_SPENT, listing->Price);
    if (listing->HasBonus) {
        ApplyBonus(*listing);
    }
    if (!transactionId.empty()) {
        MarkGranted(transactionId);
    }
    // Coins, bonus, statistics and the granted id reach the disk in one flush, before the
    // store hears that the purchase is delivered.
    const bool saved = SaveGrant();
    ReportPurchase(*listing, purchased);
    ShowOverlay(false);
    if (!saved) {
        // Not confirmed yet: the store keeps it and delivers it again at the next start,
        // where the stored granted ids decide whether it still needs granting.
        log.Write(
            fmt::format("ProcessPurchase: the grant of transaction {} could not be written to disk; the store "
                        "keeps the purchase until it is.",
                        transactionId));
        return Result::Pending;
    }
    return Result::Complete;
}

void IAPManager::OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason) {
    ShowOverlay(false);
    GetEngine().GetLog().Write(fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                                           product.Id, platform::ReasonName(reason)));
}

void IAPManager::ApplyBonus(const StoreListing& listing) {
    if (listing.BonusType == RewardType::None) {
        return;
    }
    auto* pdata = GlobalRefs::PlayerData;
    if (pdata == nullptr) {
        GetEngine().GetLog().Write(fmt::format("ProcessPurchase: no player record to take the {} bonus of '{}'.",
                                               BonusName(listing.BonusType), listing.StoreIdentifier));
        return;
    }
    switch (listing.BonusType) {
        case RewardType::SpeedUpgrade:
            pdata->GlobalSpeedMultiplier *= listing.BonusValue;
            break;
        case RewardType::ProfitUpgrade:
            pdata->GlobalProfitMultiplier *= listing.BonusValue;
            break;
        case RewardType::MiniGameTry:
            GrantMiniGameTry();
            break;
        case RewardType::Lootbox:
            pdata->AvailableRewards = engine::SaturateToInt(static_cast<std::int64_t>(pdata->AvailableRewards) +
                                                            listing.BonusValue);
            break;
        case RewardType::None:
            break;
    }
}

void IAPManager::GrantMiniGameTry() {
    if (GlobalRefs::MiniGamesScreen != nullptr && MiniGameTryHandler) {
        MiniGameTryHandler();
        return;
    }
    // Without the mini-games screen the try goes where the screen would put it: one more
    // in the pool for good (the player record) and one more to play now (the stored free tries).
    auto* pdata = GlobalRefs::PlayerData;
    pdata->MaxTries = engine::SaturateToInt(static_cast<std::int64_t>(pdata->MaxTries) + 1);
    auto& settings = Settings();
    settings.SetInt(LocalData::FreeGameTriesKey,
                    engine::SaturateToInt(static_cast<std::int64_t>(settings.GetInt(LocalData::FreeGameTriesKey, 0)) +
                                          1));
    GetEngine().GetLog().Write(fmt::format(
        "ProcessPurchase: no mini-games screen takes the bought try; PlayerData.MaxTries is now {} and one free try "
        "was added.",
        pdata->MaxTries));
}

void IAPManager::LoadGranted() const {
    if (_grantedLoaded) {
        return;
    }
    _grantedLoaded = true;
    auto& settings = Settings();
    auto& log = GetEngine().GetLog();
    const auto type = settings.TypeOf(GRANTED_KEY);
    if (!type) {
        return;
    }
    std::string text;
    if (*type == engine::ISettings::ValueType::String) {
        text = settings.GetString(GRANTED_KEY);
    } else {
        for (const auto& entry : settings.All()) {
            if (entry.key == GRANTED_KEY) {
                text = entry.text;
            }
        }
    }
    nlohmann::json list;
    bool readable = *type == engine::ISettings::ValueType::String;
    if (readable) {
        try {
            list = nlohmann::json::parse(text);
            readable = list.is_array();
        } catch (const std::exception&) {
            readable = false;
        }
    }
    if (!readable) {
        const auto backup = engine::SettingsBackup::Keep(settings, GRANTED_KEY, text);
        log.Write(
            fmt::format("Stored granted purchases under \"{}\" cannot be read (\"{}\"); they are kept under "
                        "\"{}\" and the list starts empty.",
                        GRANTED_KEY, text, backup));
        return;
    }
    for (const auto& item : list) {
        if (item.is_string() && !item.get<std::string>().empty()) {
            _granted.insert(item.get<std::string>());
        } else {
            log.Write(
                fmt::format("Stored granted purchases under \"{}\" hold {}, which is not a transaction id; it "
                            "is ignored.",
                            GRANTED_KEY, item.dump()));
        }
    }
}

bool IAPManager::WasGranted(const std::string& transactionId) const {
    LoadGranted();
    return _granted.contains(transactionId);
}

void IAPManager::MarkGranted(const std::string& transactionId) {
    LoadGranted();
    _granted.insert(transactionId);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& id : _granted) {
        list.push_back(id);
    }
    Settings().SetString(GRANTED_KEY, list.dump());
}

bool IAPManager::SaveGrant() {
    if (auto* pdata = GlobalRefs::PlayerData) {
        pdata->Save();
    }
    // Save() flushes already; this flush reports whether everything really reached the disk.
    return Settings().Flush() && Settings().IsWritable();
}

void IAPManager::ReportPurchase(const StoreListing& listing, const platform::StoreProduct& purchased) {
    // The app-metrics report goes through the same analytics service as every other event.
    Analytics::CustomEvent("In-app", {{"productId", listing.StoreIdentifier},
                                      {"localizedPrice", PlainNumber(purchased.LocalizedPrice)},
                                      {"isoCurrencyCode", purchased.IsoCurrencyCode}});
    // The social network's purchase log is skipped: this platform ships no social-network
    // SDK, and the report is only sent where one is initialised.
    Analytics::CustomEvent("coinShopBuy", {{"productId", listing.StoreIdentifier}});
}

}  // namespace fe
