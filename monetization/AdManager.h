#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/DateTime.h"
#include "engine/Signal.h"
#include "platform/IRewardedVideoListener.h"

namespace fe {
namespace engine {
class GameObject;
}
namespace platform {
class IRewardedVideo;
}

class BalanceManager;
class GameManager;
class IAPManager;
class IGameService;

// The one gateway to rewarded videos (a reward runs only for a video watched to the end)
// and the ad boost window that multiplies offline earnings.
class AdManager : public engine::Component, public platform::IRewardedVideoListener {
public:
    static constexpr int _maxAds = 6;
    static constexpr int _hourGain = 2;

    static constexpr const char* ADS_REMAINING_KEY = "adsRemaining";
    static constexpr const char* RESET_MULTIPLIER_DATE_KEY = "resetMultiplierDate";
    static constexpr const char* INTERNAL_PROFIT_MUL_KEY = "InternalprofitMul";
    static constexpr const char* AD_APP_KEY = "AD_APP_KEY";
    // The window end stored when no window was ever opened (year 1337 means never).
    static constexpr const char* NeverOpenedText = "1337/1/1";
    // Our own application key for the ad player; a stored AD_APP_KEY replaces it.
    static constexpr const char* DefaultAppKey = "329819d7bc7a8b4c6807ae05ceda2a72307ed7c0c2de1217";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The reward stays pending while the returned connection is held; an ignored request gives
    // an empty one.
    engine::Connection WatchAd(std::function<void()> a);
    void WatchBoostAd();
    int adMult() const;
    // The boost each watched video adds, read from the stored settings at start and again when
    // the shop sells a larger one, so a bought factor counts from the next video on.
    int MultiplierGain() const { return _mulGain; }
    void ReadMultiplierGain();
    void Reset();
    void TryResetBoost();
    // Stores the game manager's boost multiplier (at pause and quit).
    void SaveState();

    // The boost ads still free when the window ends this far from now. Each started block of
    // _hourGain hours takes one slot; a window longer than all slots together (only a clock
    // moved back makes one) leaves none, and the count never leaves 0.._maxAds.
    static int RemainingAdsFor(engine::TimeSpan untilWindowEnd);
    // True for the 48-digit lower-case hexadecimal form of an application key.
    static bool IsWellFormedAppKey(const std::string& key);

    // The game clock's now.
    engine::DateTime Now() const;
    bool IsWatchAdTriggered() const { return _watchAdTriggered; }

    // The ad player's reports.
    void OnRewardedVideoLoaded() override;
    void OnRewardedVideoFailedToLoad(const std::string& reason) override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(int rewardAmount, const std::string& rewardName) override;
    void OnRewardedVideoClosed(bool finished) override;

    // Set in the scene.
    fe::GameManager* GameManager = nullptr;
    fe::IAPManager* IAP = nullptr;
    fe::BalanceManager* BalanceManager = nullptr;
    engine::GameObject* NoAdsScreen = nullptr;
    float balanceRewardPercent = 0.1f;

    // The window end as it was stored when the game went away, read at creation; the start
    // step moves ResetMultiplierDate on, but the payout for that absence needs this one.
    const engine::DateTime& StoredWindowEnd() const { return _storedWindowEnd; }

    int AdsRemaining = _maxAds;
    engine::DateTime ResetMultiplierDate;
    engine::Signal<> rewardAction;

private:
    void ReadStoredState();
    void ConfigureAdPlayer();
    void RecomputeRemainingAds();
    void BoostReward();
    void StoreWindow();

    int _mulGain = 2;
    engine::DateTime _storedWindowEnd;
    bool _watchAdTriggered = false;
    engine::Connection _boostReward;
    std::shared_ptr<platform::IRewardedVideo> _video;
    std::shared_ptr<IGameService> _gameSvc;
    mutable bool _reportedNoClock = false;
};

}  // namespace fe
