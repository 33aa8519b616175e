#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/MainThreadLane.h"
#include "platform/IRewardedVideo.h"

namespace fe::engine {
class Engine;
}

namespace fe::platform {

class SandboxAdPanel;

// The rewarded-video player that ships with the game: no network, a countdown panel in the
// engine's active scene instead of a video. Whether a video is available is the stored
// setting SANDBOX_ADS_AVAILABLE (int, 1 = yes, the default), so a person can try the
// "no ad" case. Every report reaches the listener on the main thread: the load reports
// through the engine's main-thread queue, the rest from the panel's frame step (or from
// FinishNow/SkipNow, which the automation driver calls between frames).
class SandboxRewardedVideo final : public IRewardedVideo {
public:
    static constexpr const char* AVAILABLE_KEY = "SANDBOX_ADS_AVAILABLE";
    static constexpr float DefaultDurationSeconds = 5.0f;
    static constexpr int RewardAmount = 1;
    static constexpr const char* RewardName = "Reward";

    // The engine outlives the player's use: the player holds it to reach the active scene,
    // the stored settings, the log and the main-thread queue.
    explicit SandboxRewardedVideo(engine::Engine& engine);
    ~SandboxRewardedVideo() override;
    SandboxRewardedVideo(const SandboxRewardedVideo&) = delete;
    SandboxRewardedVideo& operator=(const SandboxRewardedVideo&) = delete;

    void Initialize(const std::string& appKey) override;
    void SetListener(IRewardedVideoListener* listener) override { _listener = listener; }
    IRewardedVideoListener* Listener() const override { return _listener; }
    // Initialised, the setting allows it, and no video is on the screen already.
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

    const std::string& AppKey() const { return _appKey; }

    // The length of real time a video runs; a value that is not a positive number is refused.
    float DurationSeconds() const { return _durationSeconds; }
    void SetDurationSeconds(float seconds);

    // For the automation driver, which has no pointer to press the panel with.
    bool IsShowing() const { return _panel != nullptr; }
    // Ends the showing video as watched to the end; false when none is showing.
    bool FinishNow();
    // Ends the showing video as closed early; false when none is showing.
    bool SkipNow();
    // Stores whether videos are available; becoming available again announces a load.
    void SetAvailable(bool available);
    // What the stored setting says, whatever the player's other state.
    bool AvailableSetting() const;

private:
    using Report = std::function<void(IRewardedVideoListener&)>;
    void Raise(const char* what, const Report& report);
    void Post(const char* what, Report report);
    void PostLoadedIfAvailable();
    void PostFailed(std::string reason);
    void OnPanelEnded(bool finished);

    engine::Engine& _engine;
    IRewardedVideoListener* _listener = nullptr;
    SandboxAdPanel* _panel = nullptr;
    std::string _appKey;
    bool _initialized = false;
    float _durationSeconds = DefaultDurationSeconds;
    mutable bool _reportedBadSetting = false;
    // Reports wait on a lane of their own, dropped with this player.
    engine::MainThreadLane _lane;
};

}  // namespace fe::platform
