#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/IBackHandler.h"

namespace fe::engine {
class Image;
class Label;
class Scene;
}  // namespace fe::engine

namespace fe::platform {

// The sandbox ad player's on-screen video: a dimmed screen with a title, a progress bar that
// fills over the video's length of real time, a countdown and a close button. It counts
// unscaled frame time, so a game that stops its time scale cannot freeze an ad.
// It reports exactly one ending: completed when the countdown runs out, skipped when the
// close button (or anything else) takes it off the screen first.
class SandboxAdPanel : public engine::Component, public engine::IBackHandler {
public:
    static constexpr const char* ObjectName = "SandboxAdPanel";
    static constexpr const char* TitleText = "Sponsored video";

    struct Handlers {
        std::function<void()> shown;
        std::function<void()> completed;
        std::function<void()> skipped;
    };

    // Builds the panel as a new root object of the scene, drawn above everything before it.
    static SandboxAdPanel& Build(engine::Scene& scene, float durationSeconds);

    explicit SandboxAdPanel(float durationSeconds);
    ~SandboxAdPanel() override;

    void SetHandlers(Handlers handlers) { _handlers = std::move(handlers); }
    // Forgets the handlers: whoever set them no longer wants to hear of this panel.
    void Detach() { _handlers = {}; }

    void Update() override;
    void OnDestroy() override;

    // Ends the video as watched; false when it has already ended.
    bool Complete();
    // Ends the video as closed early; false when it has already ended.
    bool Skip();

    // "Reward in N s", N the whole seconds still to watch, rounded up.
    static std::string CountdownText(double remainingSeconds);

    std::string TypeName() const override { return "SandboxAdPanel"; }
    // The back key closes the video early, as its close button does.
    void OnBackKey() override { Skip(); }

private:
    void ReportShown();
    void Refresh();
    // Marks the end, forgets the handlers and takes the panel off the screen; returns the
    // handler to run, which the caller runs last because the panel may already be gone.
    std::function<void()> End(std::function<void()> Handlers::*which);

    float _duration;
    double _elapsed = 0.0;
    bool _shownReported = false;
    bool _ended = false;
    Handlers _handlers;
    engine::Image* _fill = nullptr;
    engine::Label* _countdown = nullptr;
};

}  // namespace fe::platform
