#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace fe {
namespace engine {
class GameObject;
}

class BalanceManager;
class GameManager;
class IAPManager;

// The one gateway to rewarded videos (a reward runs only for a video watched to the end)
// and the ad boost window that multiplies offline earnings.
class AdManager : public engine::Component {
public:
    static constexpr int _maxAds = 6;
    static constexpr int _hourGain = 2;

    void Awake() override;
    void Start() override;
    void Update() override;

    void WatchAd(std::function<void()> a);
    void WatchBoostAd();
    int adMult() const;
    void Reset();
    void TryResetBoost();

    // Set in the scene.
    fe::GameManager* GameManager = nullptr;
    fe::IAPManager* IAP = nullptr;
    fe::BalanceManager* BalanceManager = nullptr;
    engine::GameObject* NoAdsScreen = nullptr;
    float balanceRewardPercent = 0.1f;

    int AdsRemaining = _maxAds;
    engine::DateTime ResetMultiplierDate;
    std::function<void()> rewardAction;
};

}  // namespace fe
