#include "economy/InvestorView.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalRefs.h"
#include "economy/BalanceManager.h"
#include "economy/NumberMinifier.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "monetization/AdManager.h"
#include "monetization/IAPManager.h"
#include "monetization/NotEnoughCoinsScreen.h"
#include "progression/Analytics.h"
#include "progression/AnalyticsStrings.h"

namespace fe {

namespace {

// A count of investors with its number name on a second line. A negative count (investors
// from elsewhere above what the earnings make) has no short form and shows as none.
std::string InvestorText(double count) {
    return NumberMinifier::MinifyBigInt(std::max(count, 0.0), true, "", true).value_or("");
}

}  // namespace

void InvestorView::Update() {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        return;
    }
    const double current = std::floor(BalanceManager->PlayerData->Investors);
    const double c = Claimable();
    const double target = std::floor(c);
    if (CurrentInvestorsText != nullptr && current != _shownCurrent) {
        CurrentInvestorsText->SetText(InvestorText(current));
        _shownCurrent = current;
    }
    if (TargetInvestorsText != nullptr && target != _shownTarget) {
        TargetInvestorsText->SetText(InvestorText(target));
        _shownTarget = target;
    }
    const bool claimable = c >= 1.0 && !_resetPending;
    if (ClaimButton != nullptr) {
        ClaimButton->SetInteractable(claimable);
    }
    if (ClaimButtonAd != nullptr) {
        ClaimButtonAd->SetInteractable(claimable);
    }
}

void InvestorView::OnDestroy() { _reward.Disconnect(); }

void InvestorView::Claim() {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        Log("InvestorView has no balance manager with a player record; nothing is claimed.");
        return;
    }
    if (_resetPending) {
        Log("InvestorView: the run is already starting over; nothing more is claimed.");
        return;
    }
    switch (_mode) {
        case InvestorBuyMode::Normal:
            InternalClaim(1.0, false);
            Analytics::CustomEvent(AnalyticsStrings::GAME_RESET);
            break;
        case InvestorBuyMode::Ad: {
            if (BalanceManager->AdManager == nullptr) {
                Log("InvestorView has no ad manager; the video claim is not offered.");
                return;
            }
            // A refused request leaves the reward already pending in place.
            if (auto reward = BalanceManager->AdManager->WatchAd([this] { InternalClaim(1.0, true); });
                reward.Connected()) {
                _reward = std::move(reward);
            }
            // Sent at the request, whether or not the video is then watched.
            Analytics::CustomEvent(AnalyticsStrings::GAME_RESET_WATCH_AD);
            break;
        }
        case InvestorBuyMode::Coins:
            ClaimForCoins();
            Analytics::CustomEvent(AnalyticsStrings::GAME_RESET_COINS);
            break;
    }
}

void InvestorView::InternalClaim(double m, bool doublePermanent) {
    if (_resetPending || BalanceManager == nullptr || !BalanceManager->PlayerData) {
        return;
    }
    PlayerData& pd = *BalanceManager->PlayerData;
    const double claim = std::floor(Claimable()) * m;
    // Infinite savings against infinite investors make no number; a claim of it would save
    // investors that are not a number and lose the ones the player has.
    if (std::isnan(claim)) {
        Log("InvestorView: the claimable investors are not a number; nothing is claimed and the run goes on.");
        return;
    }
    pd.Investors += claim;
    if (doublePermanent) {
        pd.PermanentProfitMultiplier *= 2.0;
    }
    _resetPending = true;
    BalanceManager->Reset();
    if (ManagersContainer != nullptr) {
        for (engine::GameObject* child : ManagersContainer->Children()) {
            child->SetActive(true);
        }
    }
    pd.Save();
}

void InvestorView::ClaimForCoins() {
    IAPManager* store = Store();
    if (store == nullptr) {
        Log("InvestorView has no coin store; the coin claim is not offered.");
        return;
    }
    if (store->Coins() < CoinAmount) {
        return;
    }
    const double claim = std::floor(Claimable());
    // Coins buy investors, never nothing or a loss of investors.
    if (!(claim >= 1.0)) {
        Log("InvestorView: a coin claim would add " + BalanceManager::FormatAmount(claim) +
            " investors; it is refused and no coins are taken.");
        return;
    }
    PlayerData& pd = *BalanceManager->PlayerData;
    pd.Investors += claim;
    store->SetCoins(store->Coins() - CoinAmount);
    // The coins taken and the investors added reach the device in the same flush.
    pd.Save();
}

void InvestorView::BuyWithCoins() {
    // Coins would buy no investor: say so rather than ask for them.
    if (!(std::floor(Claimable()) >= 1.0)) {
        if (NothingToClaimPopup != nullptr) {
            NothingToClaimPopup->SetActive(true);
        } else {
            Log("InvestorView: there are no investors to claim for coins yet.");
        }
        return;
    }
    IAPManager* store = Store();
    if (store == nullptr || store->Coins() < CoinAmount) {
        NotEnoughCoinsScreen::ShowOn(NotEnoughCoinsPopup, CoinAmount);
        return;
    }
    _mode = InvestorBuyMode::Coins;
    if (ConfirmPanel != nullptr) {
        ConfirmPanel->SetActive(true);
    }
}

double InvestorView::Claimable() const {
    return BalanceManager != nullptr ? BalanceManager->CalcBonusPercentage() : 0.0;
}

IAPManager* InvestorView::Store() const {
    if (BalanceManager != nullptr && BalanceManager->IAPManager != nullptr) {
        return BalanceManager->IAPManager;
    }
    return GlobalRefs::IAP;
}

void InvestorView::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

}  // namespace fe
