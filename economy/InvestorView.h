#pragma once

#include <memory>
#include <string>

#include "economy/InvestorBuyMode.h"
#include "engine/Component.h"
#include "engine/Connection.h"

namespace fe {

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

class BalanceManager;
class IAPManager;

// The investor screen: the investors owned and claimable, and the three claims. A normal claim
// and a claim after a video add the claimable investors and start the run over (the video one
// also doubles the permanent profit multiplier); a claim for coins adds them and keeps the run.
class InvestorView : public engine::Component {
public:
    void Update() override;
    void OnDestroy() override;

    // Performs the claim of the current mode.
    void Claim();
    // True once a claim has started the run over; the scene is about to be loaded again and
    // nothing more is claimed in it.
    bool ResetPending() const { return _resetPending; }
    void SetNormalBuyMode() { _mode = InvestorBuyMode::Normal; }
    void SetCoinBuyMode() { _mode = InvestorBuyMode::Coins; }
    void SetAdBuyMode() { _mode = InvestorBuyMode::Ad; }
    // The coin-claim control: asks for confirmation, or says that coins are short.
    void BuyWithCoins();

    // Set in the scene.
    fe::BalanceManager* BalanceManager = nullptr;
    engine::GameObject* ManagersContainer = nullptr;
    int CoinAmount = 20;
    engine::Label* CurrentInvestorsText = nullptr;
    engine::Label* TargetInvestorsText = nullptr;
    engine::Button* ClaimButton = nullptr;
    engine::Button* ClaimButtonAd = nullptr;
    engine::GameObject* ConfirmPanel = nullptr;
    engine::GameObject* NotEnoughCoinsPopup = nullptr;
    // Shown in place of the confirmation when a coin claim would add no investor.
    engine::GameObject* NothingToClaimPopup = nullptr;

private:
    // Adds the claimable investors times m, starts the run over and saves. doublePermanent
    // doubles the permanent profit multiplier first, so the save that ends the run carries it.
    void InternalClaim(double m, bool doublePermanent);
    void ClaimForCoins();
    double Claimable() const;
    fe::IAPManager* Store() const;
    void Log(const std::string& line) const;

    InvestorBuyMode _mode = InvestorBuyMode::Normal;
    bool _resetPending = false;
    // What the labels show, so they are written only when a number changes.
    double _shownCurrent = -1.0;
    double _shownTarget = -1.0;
    engine::Connection _reward;
};

}  // namespace fe
