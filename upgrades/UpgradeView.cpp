/*
 * Shows one upgrade row and carries out its purchase. Each frame Refresh reads the player record
 * and the upgrade, works out level, cost and affordability, and passes them to the labels and the
 * button. A purchase goes through Buy, which leaves the decision to the balance manager; on
 * success the row moves to the end of its list, at once or when the slide ends. Awake finds the
 * Upgrade that Start and Refresh depend on.
 */
#include "upgrades/UpgradeView.h"

#include <nlohmann/json.hpp>

#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "engine/Routine.h"
#include "monetization/IAPManager.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeItemList.h"

namespace fe {

void UpgradeView::Awake() { _upgrade = GetGameObject().GetComponent<Upgrade>(); }

void UpgradeView::Start() {
    if (_upgrade == nullptr) {
        GetEngine().GetLog().Write("UpgradeView \"" + GetGameObject().Name() +
                                   "\" has no Upgrade beside it; it offers nothing.");
        SetEnabled(false);
        return;
    }
    if (Icon != nullptr) {
        Icon->SetPicture(Sprite);
    }
    if (UpgradeTextView != nullptr) {
        // Any kind other than Profit is shown as a speed multiplier. The text is set once, here;
        // Refresh later changes only its colour.
        const bool profit = _upgrade->UpgradeType == UpgradeType::Profit;
        UpgradeTextView->SetText((profit ? "Profit x" : "Speed x") +
                                 std::to_string(profit ? _upgrade->ProfitMultiplier : _upgrade->TimeMultiplier));
    }
    Refresh();
}

int UpgradeView::CalcUpgradeLevel(const PlayerData& pdata, const Upgrade& up) { return up.LevelIn(pdata); }

double UpgradeView::CalcOwnedUpgrades(const PlayerData& pdata, const Upgrade& up) { return up.OwnedIn(pdata); }

int UpgradeView::UpgradeLevel() const {
    const auto* pdata = BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
    return pdata != nullptr && _upgrade != nullptr ? CalcUpgradeLevel(*pdata, *_upgrade) : 0;
}

double UpgradeView::OwnedUpgrades() const {
    const auto* pdata = BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
    return pdata != nullptr && _upgrade != nullptr ? CalcOwnedUpgrades(*pdata, *_upgrade) : 0.0;
}

void UpgradeView::Update() { Refresh(); }

// Reads _upgrade and BalanceManager without checking them, so a caller must have ruled out null
// for both, as Refresh does.
std::string UpgradeView::PriceText(double cost) const {
    switch (_upgrade->CostType) {
        case CostType::Balance:
            return BalanceManager->Currency.CreatePriceString(cost, false, " ", true);
        case CostType::Investors:
            return BalanceManager::FormatAmount(cost) + " investor(s)";
        case CostType::Coins:
            return BalanceManager::FormatAmount(cost) + " coin(s)";
    }
    return {};
}

void UpgradeView::Refresh() {
    const auto* pdata = BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
    if (_upgrade == nullptr || pdata == nullptr) {
        return;
    }
    const int level = CalcUpgradeLevel(*pdata, *_upgrade);
    const double cost = _upgrade->CalculateCost(level);
    const int id = _upgrade->GeneratorIdToUpgrade;
    // An item for all businesses needs no ownership; any other stays locked until its business is
    // owned, however much money there is.
    const bool owned = id == Upgrade::AllBusinesses || pdata->OwnedGenerators.contains(id);
    double available = 0.0;
    switch (_upgrade->CostType) {
        case CostType::Balance:
            available = BalanceManager->Balance;
            break;
        case CostType::Investors:
            available = pdata->Investors;
            break;
        case CostType::Coins:
            // With no store the player counts as having 0 coins, so any coin price above zero is
            // out of reach.
            available = BalanceManager->IAPManager != nullptr ? BalanceManager->IAPManager->Coins() : 0.0;
            break;
    }
    const bool canBuy = owned && cost <= available;
    // The shown level starts at -1, so the first pass at level 0 writes both labels. Going from
    // level 0 to 1 formats them once more, and then they rest until the level or cost changes.
    if (level != _shownLevel || cost != _shownCost) {
        if (NameView != nullptr) {
            NameView->SetText(_upgrade->NameAt(level));
        }
        if (PriceView != nullptr) {
            PriceView->SetText(PriceText(cost));
        }
        _shownLevel = level;
        _shownCost = cost;
    }
    _realtimeCost = cost;
    _canBuy = canBuy;
    // Set on every pass, outside the check above, because the balance can change while level and
    // cost stay the same.
    if (BuyButton != nullptr) {
        BuyButton->SetInteractable(canBuy);
    }
    const engine::Color text = canBuy ? engine::Color::White() : DisabledTextColor;
    for (auto* label : {PriceView, UpgradeTextView}) {
        if (label != nullptr) {
            label->SetColor(text);
        }
    }
}

bool UpgradeView::Buy() {
    // A view whose object was never active has not run its creation step yet.
    if (_upgrade == nullptr) {
        _upgrade = GetGameObject().GetComponent<Upgrade>();
    }
    if (_upgrade == nullptr || BalanceManager == nullptr) {
        return false;
    }
    // The manager's answer decides, not _canBuy, which dates from the last Refresh. Refreshing
    // straight away brings price and button up to the new level within the same frame.
    const bool bought = BalanceManager->BuyUpgrade(*_upgrade, false);
    Refresh();
    return bought;
}

void UpgradeView::BuyUpgrade() {
    // Buy runs first, so a press during a slide still buys; only a second slide is held back, and
    // the running one moves the row once when it ends.
    if (!Buy() || _sliding != 0) {
        return;
    }
    _sliding = StartRoutine(SlideAway());
}

void UpgradeView::BuyUpgradeWithoutAnimation() {
    if (Buy() && List != nullptr) {
        List->MoveToEnd(*this);
    }
}

engine::Routine UpgradeView::SlideAway() {
    // The row slides out to the side and then takes its place at the end of the list.
    auto& rect = GetGameObject().Rect();
    // Start and width are read once, so each frame's offset is measured from the same point and
    // does not build up.
    const float start = rect.anchoredPosition.x;
    const float distance = rect.sizeDelta.x;
    double elapsed = 0.0;
    while (elapsed < SlideSeconds) {
        co_await engine::NextFrame{};
        elapsed += GetEngine().GetTime().UnscaledDeltaTime();
        // The share of the slide done, capped at 1 so that a long frame cannot overshoot: 0.1 s of
        // 0.25 s gives 0.4, which puts the row 0.4 of its width to the side.
        const double t = elapsed < SlideSeconds ? elapsed / SlideSeconds : 1.0;
        rect.anchoredPosition.x = start + static_cast<float>(t) * distance;
    }
    // The offset is undone first, so a row without a list ends where it began. Clearing _sliding
    // lets the next purchase slide again.
    rect.anchoredPosition.x = start;
    _sliding = 0;
    if (List != nullptr) {
        List->MoveToEnd(*this);
    }
}

void UpgradeView::Describe(nlohmann::json& out) const {
    // The level is worked out now, while cost and canBuy are those of the last Refresh.
    out["level"] = UpgradeLevel();
    out["cost"] = _realtimeCost;
    out["canBuy"] = _canBuy;
}

}  // namespace fe
