/*
 * Shows one shop booster and sells it for coins. Update keeps the buy button in step with CanBuy
 * and removes a one-time item once its stored flag is set. RefusalReason holds the purchase rules
 * for both the button and the sale. Buy asks it again, then applies the booster, takes the price,
 * sets the flag and saves the player record, in that order. Apply trusts that this check has
 * passed and tests nothing itself.
 */
#include "monetization/ShopItemView.h"

#include <fmt/format.h>

#include <optional>

#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ISettings.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "monetization/AdManager.h"
#include "monetization/IAPManager.h"
#include "monetization/ShopItem.h"
#include "progression/Analytics.h"

namespace fe {

namespace {

// A factor taken into a stored multiplier: a missing entry starts at the factor itself.
void MultiplyEntry(std::map<int, double>& entries, int id, double factor) {
    // An existing entry is left as it is by try_emplace and multiplied afterwards: factor 2 on a
    // missing entry stores 2, and a later factor 3 makes it 6.
    auto [it, added] = entries.try_emplace(id, factor);
    if (!added) {
        it->second *= factor;
    }
}

}  // namespace

// The key ties a purchase to the item's id, so changing an id or the prefix makes a bought item
// count as unbought.
std::string ShopItemView::PurchasedKey(int itemId) { return PURCHASED_KEY_PREFIX + std::to_string(itemId); }

bool ShopItemView::IsBought(const engine::ISettings& settings, int itemId) {
    return settings.GetInt(PurchasedKey(itemId), 0) == 1;
}

// Looks the item up on first use, so the purchase checks work even before Start has run. A failed
// lookup is not remembered and is tried again on the next call.
const ShopItem* ShopItemView::Item() const {
    if (_item == nullptr) {
        _item = GetGameObject().GetComponent<ShopItem>();
    }
    return _item;
}

void ShopItemView::Start() {
    _item = GetGameObject().GetComponent<ShopItem>();
    if (_item == nullptr) {
        Log(fmt::format("ShopItemView on \"{}\" has no ShopItem beside it; it sells nothing.", GetGameObject().Name()));
        return;
    }
    if (NameView != nullptr) {
        NameView->SetText(_item->Name);
    }
    if (DescriptionView != nullptr) {
        DescriptionView->SetText(_item->Description);
    }
    if (PriceView != nullptr) {
        PriceView->SetText(std::to_string(_item->Price));
    }
    if (Icon != nullptr) {
        Icon->SetPicture(_item->Icon);
    }
}

void ShopItemView::Update() {
    if (_item == nullptr) {
        return;
    }
    // Checked every frame, so an item bought in an earlier session goes on its first update, as
    // does a row that shares its id with one just bought.
    if (_item->OneTimePurchase && IsBought(GetEngine().GetSettings(), _item->ItemId)) {
        GetGameObject().Destroy();
        return;
    }
    if (BuyButton != nullptr) {
        BuyButton->SetInteractable(CanBuy());
    }
}

// Works out what the booster would pay if bought now. RefusalReason uses it to refuse an empty
// payout and Apply to make the payment, so both follow the same rule. Missing parts give 0, which
// reads as nothing to sell.
double ShopItemView::FutureBalanceAmount() const {
    if (Item() == nullptr || BalanceManager == nullptr) {
        return 0.0;
    }
    // Whole days of 24 hours: 7 days make a span of 168 hours.
    const auto span = std::chrono::duration_cast<engine::TimeSpan>(std::chrono::hours(24) * _item->DaysOfFutureBalance);
    // The video window boosts what is earned while it is open; one that has closed, or was
    // never opened, adds nothing to earnings that lie ahead.
    std::optional<engine::DateTime> window;
    if (AdManager != nullptr && !LocalData::IsNeverSet(AdManager->ResetMultiplierDate) &&
        BalanceManager->Now() <= AdManager->ResetMultiplierDate) {
        window = AdManager->ResetMultiplierDate;
    }
    return BalanceManager->GenerateOffline(span, window);
}

// Gives the same answer as RefusalReason; the early test only spares building the refusal text. It
// must stay no stricter than the price test there, or the button would be disabled for a purchase
// that Buy accepts.
bool ShopItemView::CanBuy() const {
    // Most rows of the shop are short of coins most frames: they are told without the words.
    if (Item() != nullptr && IAPManager != nullptr && IAPManager->Coins() < _item->Price) {
        return false;
    }
    return RefusalReason().empty();
}

// An empty string means the purchase may go ahead. The null checks come first because everything
// below them, and Apply after them, uses these pointers unchecked.
std::string ShopItemView::RefusalReason() const {
    if (Item() == nullptr) {
        return "it has no item";
    }
    if (IAPManager == nullptr || BalanceManager == nullptr || !BalanceManager->PlayerData) {
        return "the scene gives it no coin store or player record";
    }
    if (_item->OneTimePurchase && IsBought(GetEngine().GetSettings(), _item->ItemId)) {
        return "it can be bought once and is bought already";
    }
    // Coins equal to the price are enough.
    if (IAPManager->Coins() < _item->Price) {
        return fmt::format("the coins ({}) do not cover its price ({})", IAPManager->Coins(), _item->Price);
    }
    const PlayerData& pd = *BalanceManager->PlayerData;
    switch (_item->UpgradeType) {
        case UpgradeType::Profit:
            // A factor of 1 is allowed though it changes nothing; 0 or a negative one would wipe
            // out or flip the stored multiplier.
            return _item->ProfitMultiplier >= 1 ? "" : "its profit factor is below 1";
        case UpgradeType::Time:
            return _item->TimeMultiplier >= 1 ? "" : "its speed factor is below 1";
        case UpgradeType::FutureBalance:
            return FutureBalanceAmount() > 0.0 ? "" : "no managed business earns anything ahead";
        // This boost is set, not multiplied, so it must beat the current one: x4 over x2 is sold,
        // while x2 over x2 would cost coins for no gain.
        case UpgradeType::AdvertisementBoost: {
            const int current = LocalData(GetEngine().GetSettings(), nullptr).AdvertisementMultiplier();
            return _item->ProfitMultiplier > current ? ""
                                                     : fmt::format("the video boost is x{} already, not below its x{}",
                                                                   current, _item->ProfitMultiplier);
        }
        case UpgradeType::Reward:
            return _item->ProfitMultiplier >= 1 ? "" : "it holds no lootbox";
        case UpgradeType::Micromanager:
            return pd.HasMicromanager ? "the micromanager is owned already" : "";
        case UpgradeType::InvestorEffectiveness:
        // Apply does nothing for these two kinds, so they are refused here before any coins are
        // taken.
        case UpgradeType::FreeGenerators:
            break;
    }
    return "its kind has no effect in the shop";
}

// Runs the full check again rather than relying on the button, whose state dates from the last
// update. A refusal is logged and leaves coins, flag and record alone.
void ShopItemView::Buy() {
    const std::string refusal = RefusalReason();
    if (!refusal.empty()) {
        Log(fmt::format("ShopItemView: the purchase of shop item {} is refused: {}; nothing changes.",
                        _item != nullptr ? _item->ItemId : -1, refusal));
        return;
    }
    // Applied before the price is taken and the flag is set; the save has to follow all three, or
    // it would store only part of the purchase.
    Apply();
    IAPManager->SetCoins(IAPManager->Coins() - _item->Price);
    if (_item->OneTimePurchase) {
        GetEngine().GetSettings().SetInt(PurchasedKey(_item->ItemId), 1);
    }
    // The coins, the flag and the booster reach the device in this one flush.
    BalanceManager->PlayerData->Save();
    if (_item->OneTimePurchase) {
        GetGameObject().Destroy();
    }
}

// Call only after RefusalReason came back empty: the item, the balance manager and the player
// record are used without a check.
void ShopItemView::Apply() {
    PlayerData& pd = *BalanceManager->PlayerData;
    const ShopItem& item = *_item;
    switch (item.UpgradeType) {
        case UpgradeType::Profit: {
            const double f = item.ProfitMultiplier;
            // A target of -1 changes a single global field, permanent or not. A booster for one
            // business always changes its current entry, and a permanent one changes the permanent
            // entry as well: factor 3 with neither entry present leaves 3 in both maps.
            if (item.TargetId == -1) {
                (item.Permanent ? pd.PermanentProfitMultiplier : pd.GlobalProfitMultiplier) *= f;
            } else {
                if (item.Permanent) {
                    MultiplyEntry(pd.PermanentProfitMultipliers, item.TargetId, f);
                }
                MultiplyEntry(pd.ProfitMultipliers, item.TargetId, f);
            }
            break;
        }
        case UpgradeType::Time: {
            const double f = item.TimeMultiplier;
            // Follows the same split as the profit case, with the speed fields and TimeMultiplier.
            if (item.TargetId == -1) {
                (item.Permanent ? pd.PermanentSpeedMultiplier : pd.GlobalSpeedMultiplier) *= f;
            } else {
                if (item.Permanent) {
                    MultiplyEntry(pd.PermanentTimeMultipliers, item.TargetId, f);
                }
                MultiplyEntry(pd.TimeMultipliers, item.TargetId, f);
            }
            break;
        }
        case UpgradeType::FutureBalance: {
            // Worked out afresh from the current state, not carried over from the check.
            const double amount = FutureBalanceAmount();
            BalanceManager->AddBalance(amount);
            Log("AddBalance from ShopItemView::Buy - FutureBalance -> " + BalanceManager::FormatAmount(amount));
            break;
        }
        case UpgradeType::AdvertisementBoost:
            // The new multiplier is set first, so that the ad manager, when there is one, reads
            // the gain after the change.
            LocalData(GetEngine().GetSettings(), &pd).SetAdvertisementMultiplier(item.ProfitMultiplier);
            if (AdManager != nullptr) {
                AdManager->ReadMultiplierGain();
            }
            break;
        case UpgradeType::Reward:
            // ProfitMultiplier is a count here: 3 adds three unopened lootboxes.
            pd.AvailableRewards += item.ProfitMultiplier;
            break;
        case UpgradeType::Micromanager:
            pd.HasMicromanager = true;
            Analytics::CustomEvent("BOOSTER_BOUGHT");
            break;
        // Kept so the switch names every kind; Buy never gets here with them.
        case UpgradeType::InvestorEffectiveness:
        case UpgradeType::FreeGenerators:
            break;
    }
}

void ShopItemView::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

}  // namespace fe
