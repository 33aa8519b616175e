/*
 * Plays a pretend rewarded video: a panel in the active scene stands in for the advert, and a
 * listener hears how it went. Load and failure reports are posted to the lane and run later, while
 * the panel's own events are raised directly through its handlers. Both routes end in Raise, which
 * catches whatever the listener throws. _panel is the shared state: while it is set, a second show
 * request is turned away and no video counts as available. Initialize must have accepted a key
 * before a video can be shown.
 */
#include "platform/SandboxRewardedVideo.h"

#include <cmath>
#include <exception>

#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "platform/SandboxAdPanel.h"

namespace fe::platform {

SandboxRewardedVideo::SandboxRewardedVideo(engine::Engine& engine) : _engine(engine), _lane(engine.MainThread()) {}

SandboxRewardedVideo::~SandboxRewardedVideo() {
    // The panel's handlers capture this player, so a panel that outlives it has to be detached
    // first.
    if (_panel) {
        _panel->Detach();
    }
}

void SandboxRewardedVideo::Initialize(const std::string& appKey) {
    if (appKey.empty()) {
        _engine.GetLog().Write("Sandbox ad player: no application key was given; no video will load.");
        PostFailed("no application key");
        return;
    }
    _appKey = appKey;
    _initialized = true;
    _engine.GetLog().Write("Sandbox ad player: initialised for rewarded videos.");
    if (AvailableSetting()) {
        PostLoadedIfAvailable();
    } else {
        PostFailed("no video available (SANDBOX_ADS_AVAILABLE is 0)");
    }
}

bool SandboxRewardedVideo::AvailableSetting() const {
    auto& settings = _engine.GetSettings();
    const auto type = settings.TypeOf(AVAILABLE_KEY);
    // A setting that was never stored has no type and falls through to GetInt, whose default of 1
    // means available.
    if (type && *type != engine::ISettings::ValueType::Int) {
        // The flag keeps repeated queries from filling the log. SetAvailable clears it, because it
        // stores a proper int.
        if (!_reportedBadSetting) {
            _reportedBadSetting = true;
            _engine.GetLog().Write(std::string("Sandbox ad player: ") + AVAILABLE_KEY +
                                   " holds a value that is not an int; videos count as available.");
        }
        return true;
    }
    return settings.GetInt(AVAILABLE_KEY, 1) != 0;
}

bool SandboxRewardedVideo::IsRewardedVideoAvailable() const { return _initialized && !_panel && AvailableSetting(); }

void SandboxRewardedVideo::ShowRewardedVideo() {
    // Unlike the refusals below, this one reaches the log but not the listener.
    if (_panel) {
        _engine.GetLog().Write("Sandbox ad player: a video is already showing; the request is ignored.");
        return;
    }
    // A refusal is posted rather than raised here, so the caller has finished its own
    // bookkeeping for the request before it hears that the request failed.
    if (!_initialized) {
        PostFailed("the player is not initialised");
        return;
    }
    if (!AvailableSetting()) {
        PostFailed("no video available (SANDBOX_ADS_AVAILABLE is 0)");
        return;
    }
    auto* scene = _engine.Scenes().ActiveScene();
    if (!scene) {
        PostFailed("there is no scene to show the video in");
        return;
    }
    _panel = &SandboxAdPanel::Build(*scene, _durationSeconds);
    // The panel forgets these when it ends, and this player detaches them when it goes first.
    SandboxAdPanel::Handlers handlers;
    handlers.shown = [this] { Raise("shown", [](IRewardedVideoListener& l) { l.OnRewardedVideoShown(); }); };
    handlers.completed = [this] { OnPanelEnded(true); };
    handlers.skipped = [this] { OnPanelEnded(false); };
    _panel->SetHandlers(std::move(handlers));
}

void SandboxRewardedVideo::OnPanelEnded(bool finished) {
    // The panel is off the screen before anyone hears of it, so a listener may ask for the next video at once.
    _panel = nullptr;
    // A listener that starts another video from the finished report still gets the closed report
    // of this one next.
    if (finished) {
        Raise("finished", [](IRewardedVideoListener& l) { l.OnRewardedVideoFinished(RewardAmount, RewardName); });
    }
    Raise("closed", [finished](IRewardedVideoListener& l) { l.OnRewardedVideoClosed(finished); });
    // As a network player would, the next video loads once this one is gone.
    PostLoadedIfAvailable();
}

bool SandboxRewardedVideo::FinishNow() { return _panel && _panel->Complete(); }

bool SandboxRewardedVideo::SkipNow() { return _panel && _panel->Skip(); }

void SandboxRewardedVideo::SetAvailable(bool available) {
    // Read before the write and again after it, so a load is announced on a change from
    // unavailable to available. While a video is showing both readings are false, and OnPanelEnded
    // posts the next load instead.
    const bool before = IsRewardedVideoAvailable();
    _engine.GetSettings().SetInt(AVAILABLE_KEY, available ? 1 : 0);
    _reportedBadSetting = false;
    _engine.GetLog().Write(std::string("Sandbox ad player: videos are now ") +
                           (available ? "available." : "unavailable."));
    if (!before && IsRewardedVideoAvailable()) {
        PostLoadedIfAvailable();
    }
}

void SandboxRewardedVideo::SetDurationSeconds(float seconds) {
    // NaN <= 0 is false, so the comparison alone would let NaN through, and infinity too; hence
    // the separate test for a finite value.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        _engine.GetLog().Write("Sandbox ad player: a video length of " + std::to_string(seconds) +
                               " s is refused; it stays " + std::to_string(_durationSeconds) + " s.");
        return;
    }
    _durationSeconds = seconds;
}

void SandboxRewardedVideo::Raise(const char* what, const Report& report) {
    // The listener is looked up at this moment, so a posted report goes to whoever is set when it
    // runs.
    if (!_listener) {
        return;
    }
    try {
        report(*_listener);
    } catch (const std::exception& e) {
        _engine.GetLog().Write(std::string("Sandbox ad player: the listener failed in ") + what + ": " + e.what());
    } catch (...) {
        _engine.GetLog().Write(std::string("Sandbox ad player: the listener failed in ") + what);
    }
}

void SandboxRewardedVideo::Post(const char* what, Report report) {
    // The pointer in what is kept until the lane runs, so callers must pass text that lives that
    // long, such as a literal.
    _lane.Post([this, what, report = std::move(report)] { Raise(what, report); });
}

void SandboxRewardedVideo::PostLoadedIfAvailable() {
    if (!_initialized || !AvailableSetting()) {
        return;
    }
    Post("loaded", [this](IRewardedVideoListener& l) {
        // The setting may have changed while the report waited; only a video still there is announced.
        if (IsRewardedVideoAvailable()) {
            l.OnRewardedVideoLoaded();
        }
    });
}

void SandboxRewardedVideo::PostFailed(std::string reason) {
    _engine.GetLog().Write("Sandbox ad player: " + reason + ".");
    Post("failed to load",
         [reason = std::move(reason)](IRewardedVideoListener& l) { l.OnRewardedVideoFailedToLoad(reason); });
}

}  // namespace fe::platform
