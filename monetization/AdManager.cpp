/*
 * Manages a boost window that rewarded videos lengthen. ResetMultiplierDate, the window's end, is
 * the main state: RecomputeRemainingAds derives AdsRemaining from it on each Update, and adMult
 * derives a multiplier from the ads used. Awake restores the stored state and registers with the
 * video player; Start then drops an expired window and restores the profit multiplier. WatchAd
 * connects a reward and shows a video, the player's callbacks run the reward and free the request,
 * and BoostReward moves the window's end and stores it.
 */
#include "monetization/AdManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/IGameService.h"
#include "app/ServiceLocator.h"
#include "economy/BalanceManager.h"
#include "economy/GameManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogText.h"
#include "engine/LogWriter.h"
#include "engine/SettingsBackup.h"
#include "platform/IRewardedVideo.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"

namespace fe {

namespace {

constexpr engine::TimeSpan HourGainSpan = std::chrono::hours(AdManager::_hourGain);

const char* KindOf(engine::ISettings::ValueType type) {
    switch (type) {
        case engine::ISettings::ValueType::Int:
            return "an int";
        case engine::ISettings::ValueType::Float:
            return "a float";
        case engine::ISettings::ValueType::String:
            return "a text";
    }
    return "a value";
}

}  // namespace

// Each _hourGain block of the window that is still ahead, even a partial one, counts as one used
// ad. If _maxAds were 5 and _hourGain 4, nine hours left would give ceil(9 / 4) = 3 used and 2
// remaining.
int AdManager::RemainingAdsFor(engine::TimeSpan untilWindowEnd) {
    if (untilWindowEnd.count() <= 0) {
        return _maxAds;
    }
    const double hours = static_cast<double>(untilWindowEnd.count()) /
                         static_cast<double>(
                             std::chrono::duration_cast<engine::TimeSpan>(std::chrono::hours(1)).count());
    // Wrapping the hours around the full window (as a plain modulo would) hands a moved-back
    // clock a fresh set of ads; a window this long is full instead.
    if (hours >= static_cast<double>(_maxAds * _hourGain)) {
        return 0;
    }
    const double used = std::ceil(hours / _hourGain);
    return std::clamp(_maxAds - static_cast<int>(used), 0, _maxAds);
}

bool AdManager::IsWellFormedAppKey(const std::string& key) {
    return key.size() == 48 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void AdManager::Awake() {
    // Resolve may throw. The error is logged and _gameSvc stays unset, a case Now handles, so
    // startup goes on.
    try {
        _gameSvc = ServiceLocator::Instance().Resolve<IGameService>();
    } catch (const std::exception& e) {
        GetEngine().GetLog().Write(std::string("AdManager: no game clock: ") + e.what());
    }
    ReadStoredState();
    ConfigureAdPlayer();
}

void AdManager::ReadStoredState() {
    auto& settings = GetEngine().GetSettings();
    auto& log = GetEngine().GetLog();

    const auto neverOpened = *engine::DateTime::ParseSettingsText(NeverOpenedText);
    // Set first, so a value of the wrong type or an unreadable date leaves the window as never
    // opened.
    ResetMultiplierDate = neverOpened;
    if (const auto type = settings.TypeOf(RESET_MULTIPLIER_DATE_KEY);
        type && *type != engine::ISettings::ValueType::String) {
        const std::string kind = KindOf(*type);
        // The value is kept under another key because StoreWindow later writes this one.
        const auto backup = engine::SettingsBackup::KeepIfNot(settings, RESET_MULTIPLIER_DATE_KEY,
                                                              engine::ISettings::ValueType::String);
        log.Write(std::string("AdManager: ") + RESET_MULTIPLIER_DATE_KEY + " holds " + kind +
                  " where a date belongs; the boost window counts as never opened and the value is kept under \"" +
                  backup.value_or("") + "\".");
    } else {
        const auto text = settings.GetString(RESET_MULTIPLIER_DATE_KEY, NeverOpenedText);
        if (const auto parsed = engine::DateTime::ParseSettingsText(text)) {
            ResetMultiplierDate = *parsed;
        } else {
            log.Write(std::string("AdManager: ") + RESET_MULTIPLIER_DATE_KEY + " holds " +
                      engine::LogText::Quote(text) + ", which is not a date; the boost window counts as never opened.");
        }
    }

    _storedWindowEnd = ResetMultiplierDate;

    AdsRemaining = _maxAds;
    if (const auto type = settings.TypeOf(ADS_REMAINING_KEY); type && *type != engine::ISettings::ValueType::Int) {
        const std::string kind = KindOf(*type);
        const auto backup = engine::SettingsBackup::KeepIfNot(settings, ADS_REMAINING_KEY,
                                                              engine::ISettings::ValueType::Int);
        log.Write(std::string("AdManager: ") + ADS_REMAINING_KEY + " holds " + kind +
                  " where a count belongs; it reads as " + std::to_string(_maxAds) + " and the value is kept under \"" +
                  backup.value_or("") + "\".");
    } else {
        const int stored = settings.GetInt(ADS_REMAINING_KEY, _maxAds);
        // adMult takes _maxAds minus this count as the ads used, so the range must hold; a stored
        // -2, for instance, reads as 0 and would otherwise count as more ads used than exist.
        AdsRemaining = std::clamp(stored, 0, _maxAds);
        if (stored != AdsRemaining) {
            log.Write(std::string("AdManager: ") + ADS_REMAINING_KEY + " holds " + std::to_string(stored) +
                      ", outside 0.." + std::to_string(_maxAds) + "; it reads as " + std::to_string(AdsRemaining) +
                      ".");
        }
    }
}

void AdManager::ConfigureAdPlayer() {
    auto& log = GetEngine().GetLog();
    // The early returns below leave _video null, and WatchAd then shows the no-ads screen instead
    // of a video.
    try {
        _video = ServiceLocator::Instance().Resolve<platform::IRewardedVideo>();
    } catch (const std::exception& e) {
        log.Write(std::string("AdManager: no rewarded video player: ") + e.what());
        return;
    }
    if (!_video) {
        log.Write("AdManager: no rewarded video player is registered.");
        return;
    }
    // Our sandbox player serves no ad networks and asks for no location, so there are no
    // networks to switch off and no location check to turn off before initialising it.
    auto& settings = GetEngine().GetSettings();
    std::string appKey = DefaultAppKey;
    if (const auto type = settings.TypeOf(AD_APP_KEY); type && *type != engine::ISettings::ValueType::String) {
        log.Write(std::string("AdManager: ") + AD_APP_KEY + " holds " + KindOf(*type) +
                  " where a key belongs; the built-in key is used.");
    } else if (const auto stored = settings.GetString(AD_APP_KEY, DefaultAppKey); !IsWellFormedAppKey(stored)) {
        log.Write(std::string("AdManager: ") + AD_APP_KEY + " holds " + engine::LogText::Quote(stored) +
                  ", which is not a 48-digit lower-case hexadecimal key; the built-in key is used.");
    } else {
        appKey = stored;
    }
    _video->Initialize(appKey);
    // The player holds a plain pointer to this object, so OnDestroy has to withdraw it.
    _video->SetListener(this);
}

void AdManager::Start() {
    auto& log = GetEngine().GetLog();
    auto& settings = GetEngine().GetSettings();
    if (GlobalRefs::StateHandler) {
        GetGameObject().Keep(GlobalRefs::StateHandler->RegisterQuitHandler([this] { SaveState(); }));
        GetGameObject().Keep(GlobalRefs::StateHandler->RegisterPauseHandler([this] { SaveState(); }));
    } else {
        log.Write("AdManager: no lifecycle handler; the boost multiplier will not be saved at pause or quit.");
    }

    ReadMultiplierGain();

    const auto now = Now();
    // An expired or never opened window is put a full day in the past, so the difference in
    // RecomputeRemainingAds is negative and all the ads are available. The stored date is left as
    // it is.
    if (LocalData::IsNeverSet(ResetMultiplierDate) || now >= ResetMultiplierDate) {
        ResetMultiplierDate = now - engine::TimeSpan(engine::DateTime::TicksPerDay);
        AdsRemaining = _maxAds;
    }

    int multiplier = 1;
    if (const auto type = settings.TypeOf(INTERNAL_PROFIT_MUL_KEY);
        type && *type != engine::ISettings::ValueType::Int) {
        const std::string kind = KindOf(*type);
        const auto backup = engine::SettingsBackup::KeepIfNot(settings, INTERNAL_PROFIT_MUL_KEY,
                                                              engine::ISettings::ValueType::Int);
        log.Write(std::string("AdManager: ") + INTERNAL_PROFIT_MUL_KEY + " holds " + kind +
                  " where an int belongs; it reads as 1 and the value is kept under \"" + backup.value_or("") + "\".");
    } else {
        multiplier = settings.GetInt(INTERNAL_PROFIT_MUL_KEY, 1);
        // A multiplier below 1 would stop or reverse every business's income.
        if (multiplier < 1) {
            log.Write(std::string("AdManager: ") + INTERNAL_PROFIT_MUL_KEY + " holds " + std::to_string(multiplier) +
                      "; it reads as 1.");
            multiplier = 1;
        }
    }
    if (GameManager) {
        GameManager->InternalProfitMultiplier = multiplier;
    } else {
        log.Write("AdManager: no game manager is set; the boost multiplier is not restored.");
    }

    // Must follow the date check above: a window still open gets its count from the time left,
    // which replaces the stored count.
    RecomputeRemainingAds();
}

void AdManager::Update() { RecomputeRemainingAds(); }

void AdManager::OnDestroy() {
    // A new game scene may have registered its own manager already; only our own registration goes.
    if (_video && _video->Listener() == this) {
        _video->SetListener(nullptr);
    }
}

// With no clock the window's own end stands in for the current time. The time left is then zero,
// so RecomputeRemainingAds gives the full count. The flag keeps Update from filling the log with
// the same line.
engine::DateTime AdManager::Now() const {
    if (_gameSvc) {
        return _gameSvc->GetServerDateTime();
    }
    if (!_reportedNoClock) {
        _reportedNoClock = true;
        GetEngine().GetLog().Write("AdManager: no game clock; the boost window cannot advance.");
    }
    return ResetMultiplierDate;
}

// The count follows from the time left, so ads come back as the window runs down without any
// separate timer. The setting is written while the window is open; once it has ended, just the
// member is reset.
void AdManager::RecomputeRemainingAds() {
    const auto left = ResetMultiplierDate - Now();
    if (left.count() <= 0) {
        AdsRemaining = _maxAds;
        return;
    }
    AdsRemaining = RemainingAdsFor(left);
    GetEngine().GetSettings().SetInt(ADS_REMAINING_KEY, AdsRemaining);
}

// A refused request, either because one is still open or because no video is available, returns an
// empty connection, which a caller can detect with Connected.
engine::Connection AdManager::WatchAd(std::function<void()> a) {
    auto& log = GetEngine().GetLog();
    log.Write("Entered Watch Add");
    if (_watchAdTriggered) {
        return {};
    }
    if (!_video || !_video->IsRewardedVideoAvailable()) {
        if (NoAdsScreen) {
            NoAdsScreen->SetActive(true);
        } else {
            log.Write("AdManager: no video is available and no screen is set to say so.");
        }
        return {};
    }
    // A video closed before it finished leaves its reward connected; without this line the next
    // finished video would pay that one as well.
    rewardAction.DisconnectAll();
    auto reward = rewardAction.Connect(std::move(a));
    // Set before asking, so a player that answers within the call cannot leave the flag stuck.
    _watchAdTriggered = true;
    _video->ShowRewardedVideo();
    return reward;
}

void AdManager::WatchBoostAd() {
    // The result is stored just when connected, so a refused request does not overwrite the
    // connection of the video still running.
    if (auto reward = WatchAd([this] { BoostReward(); }); reward.Connected()) {
        _boostReward = std::move(reward);
    }
}

void AdManager::ReadMultiplierGain() {
    _mulGain = LocalData(GetEngine().GetSettings(), GlobalRefs::PlayerData, &GetEngine().GetLog())
                   .AdvertisementMultiplier();
}

// Multiplies the ads used by the gain: 2 used with a gain of 3 gives 6. The product is taken in 64
// bits so it cannot overflow before the clamp, and with no ads used the 0 is raised to 1.
int AdManager::adMult() const {
    const std::int64_t mult = static_cast<std::int64_t>(_maxAds - AdsRemaining) * _mulGain;
    return static_cast<int>(std::clamp<std::int64_t>(mult, 1, std::numeric_limits<int>::max()));
}

void AdManager::BoostReward() {
    if (BalanceManager) {
        // The factor applies as it stands: 0.5 would add half the current balance, not half a
        // percent.
        BalanceManager->AddBalance(BalanceManager->Balance * static_cast<double>(balanceRewardPercent));
    } else {
        GetEngine().GetLog().Write("AdManager: no balance manager is set; the boost ad pays nothing.");
    }
    const auto now = Now();
    // A full count means no window is open, so the new one runs from now. Otherwise the hours are
    // added to the existing end, so time already earned is kept.
    if (AdsRemaining == _maxAds) {
        ResetMultiplierDate = now + HourGainSpan;
        if (GlobalRefs::PlayerData) {
            GlobalRefs::PlayerData->WatchAdStarted = now;
        }
    } else {
        ResetMultiplierDate = ResetMultiplierDate + HourGainSpan;
    }
    // Lowered at once so adMult is right before the next Update. RecomputeRemainingAds agrees: a
    // fresh window of exactly one _hourGain gives ceil(1) = 1 used.
    AdsRemaining = std::max(0, AdsRemaining - 1);
    StoreWindow();
}

void AdManager::StoreWindow() {
    auto& settings = GetEngine().GetSettings();
    settings.SetInt(ADS_REMAINING_KEY, AdsRemaining);
    settings.SetString(RESET_MULTIPLIER_DATE_KEY, ResetMultiplierDate.ToSettingsText());
}

void AdManager::Reset() {
    AdsRemaining = _maxAds;
    auto& settings = GetEngine().GetSettings();
    settings.SetInt(ADS_REMAINING_KEY, _maxAds);
    settings.SetString(RESET_MULTIPLIER_DATE_KEY, NeverOpenedText);
}

void AdManager::TryResetBoost() {
    if (GameManager && Now() >= ResetMultiplierDate) {
        GameManager->InternalProfitMultiplier = 1;
    }
}

// Run at pause and quit; Start reads the value back under the same key. Without a game manager the
// stored value stays untouched.
void AdManager::SaveState() {
    if (GameManager) {
        GetEngine().GetSettings().SetInt(INTERNAL_PROFIT_MUL_KEY, GameManager->InternalProfitMultiplier);
    }
}

void AdManager::OnRewardedVideoLoaded() { GetEngine().GetLog().Write("onRewardedVideoLoaded"); }

void AdManager::OnRewardedVideoFailedToLoad(const std::string& /*reason*/) {
    GetEngine().GetLog().Write("onRewardedVideoFailedToLoad");
    // Frees the request, since WatchAd refuses calls while this flag is set.
    _watchAdTriggered = false;
}

void AdManager::OnRewardedVideoShown() { GetEngine().GetLog().Write("onRewardedVideoShown"); }

void AdManager::OnRewardedVideoFinished(int /*rewardAmount*/, const std::string& /*rewardName*/) {
    auto& log = GetEngine().GetLog();
    log.Write("onRewardedVideoFinished");
    // A reward asked for while this one runs is refused (the request is still open), so
    // clearing afterwards runs each reward once.
    rewardAction.Invoke(log, "AdManager: the reward");
    // Dropped after running, so a repeated finish callback pays nothing more.
    rewardAction.DisconnectAll();
    StatsCollector::Instance().CollectCustom(Stats::ADS_WATCHED);
    _watchAdTriggered = false;
}

void AdManager::OnRewardedVideoClosed(bool /*finished*/) {
    GetEngine().GetLog().Write("onRewardedVideoClosed");
    // Ends the request whether or not the video finished. The reward is not run here; that belongs
    // to OnRewardedVideoFinished.
    _watchAdTriggered = false;
}

}  // namespace fe
