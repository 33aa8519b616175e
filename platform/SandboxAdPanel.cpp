/*
 * Builds the ad's object tree and drives it to a single ending. Build only creates objects and
 * calls no handler, so the caller can set the handlers on the returned panel before the first
 * Update reports the showing. Each Update then adds frame time, redraws and completes the ad once
 * the duration is reached. Complete, Skip, OnDestroy and the destructor all finish through End,
 * and the _ended flag lets only the first of them report. Handlers may call back into the panel,
 * so the state is changed before they run.
 */
#include "platform/SandboxAdPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace fe::platform {

namespace {

engine::GameObject& Child(engine::GameObject& parent, const char* name, const engine::RectTransform& rect) {
    auto& object = parent.CreateChild(name);
    object.Rect() = rect;
    return object;
}

engine::Label& Text(engine::GameObject& parent, const char* name, const engine::RectTransform& rect, std::string text,
                    float size, bool bold) {
    auto& label = Child(parent, name, rect).AddComponent<engine::Label>(std::move(text));
    label.SetFontSize(size);
    label.SetColor(engine::Color::White());
    label.SetBold(bold);
    return label;
}

}  // namespace

SandboxAdPanel& SandboxAdPanel::Build(engine::Scene& scene, float durationSeconds) {
    auto& root = scene.CreateObject(ObjectName);
    root.Rect() = engine::RectTransform::Stretch();
    root.SetPopup(true);
    // The dim screen catches every press, so the game below cannot be played during the video.
    root.AddComponent<engine::Image>(engine::Color::Black().WithAlpha(0.85f));

    auto& card = Child(root, "Card", engine::RectTransform::Centered(0, 0, 900, 620))
                     .AddComponent<engine::Image>(engine::Color::FromHex(0x1F2A3A));
    card.SetCornerRadius(32.0f);
    Text(root, "Title", engine::RectTransform::Centered(0, -200, 820, 100), TitleText, 64.0f, true);

    auto& bar = Child(root, "Progress", engine::RectTransform::Centered(0, 0, 760, 48));
    bar.AddComponent<engine::Image>(engine::Color::FromHex(0x3B4A60)).SetCornerRadius(24.0f);
    auto& fillObject = Child(bar, "Fill", engine::RectTransform::Stretch());
    auto& fill = fillObject.AddComponent<engine::Image>(engine::Color::FromHex(0xF2B233));
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);

    auto& countdown = Text(root, "Countdown", engine::RectTransform::Centered(0, 150, 820, 80),
                           CountdownText(durationSeconds), 48.0f, false);

    auto& closeObject = Child(root, "Close", engine::RectTransform::Centered(390, -250, 96, 96));
    closeObject.AddComponent<engine::Image>(engine::Color::FromHex(0x5A6B85)).SetCornerRadius(48.0f);
    auto& close = closeObject.AddComponent<engine::Button>();
    Text(closeObject, "Label", engine::RectTransform::Stretch(), "X", 52.0f, true);

    auto& panel = root.AddComponent<SandboxAdPanel>(durationSeconds);
    // Plain pointers to parts of the same object tree, which owns them. A panel constructed
    // without Build has neither, hence the null checks in Refresh.
    panel._fill = &fill;
    panel._countdown = &countdown;
    // The button is part of the panel and dies with it, so it may hold the panel.
    panel.GetGameObject().Keep(close.OnClick().Connect([&panel] { panel.Skip(); }));
    return panel;
}

// A negative, zero, infinite or NaN length becomes 0, and such an ad is reported as shown and
// completed in its first Update.
SandboxAdPanel::SandboxAdPanel(float durationSeconds)
    : _duration(std::isfinite(durationSeconds) && durationSeconds > 0.0f ? durationSeconds : 0.0f) {}

SandboxAdPanel::~SandboxAdPanel() {
    // A panel that goes without its creation step (its scene torn down first) still ends once.
    if (!_ended) {
        if (auto handler = End(&Handlers::skipped)) {
            handler();
        }
    }
}

std::string SandboxAdPanel::CountdownText(double remainingSeconds) {
    // Rounding up keeps the text at 1 s until the time is really over: 7.5 left reads 8, 0.1 left
    // reads 1. Overshoot gives a negative remainder, which is held at 0.
    const double whole = std::ceil(std::max(0.0, remainingSeconds));
    return "Reward in " + std::to_string(static_cast<long long>(whole)) + " s";
}

void SandboxAdPanel::ReportShown() {
    if (_shownReported) {
        return;
    }
    // Set before the call, so a handler that closes the ad from here does not report the showing a
    // second time.
    _shownReported = true;
    if (_handlers.shown) {
        // Runs a copy, because the handler may call Detach or SetHandlers and so replace the
        // function that is still running.
        auto shown = _handlers.shown;
        shown();
    }
}

void SandboxAdPanel::Refresh() {
    // With a duration of 10 and 2.5 elapsed the bar is a quarter full. A zero duration counts as
    // full, which also avoids dividing by zero.
    const double fraction = _duration > 0.0f ? std::min(1.0, _elapsed / _duration) : 1.0;
    if (_fill) {
        _fill->SetFillAmount(static_cast<float>(fraction));
    }
    if (_countdown) {
        _countdown->SetText(CountdownText(_duration - _elapsed));
    }
}

void SandboxAdPanel::Update() {
    if (_ended) {
        return;
    }
    ReportShown();
    // The shown handler may have ended the ad, and then no time may be added and no second ending
    // started.
    if (_ended) {
        return;
    }
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    // A NaN added once would stay in _elapsed and the ad would never reach its end, so odd frame
    // times are dropped.
    if (std::isfinite(dt) && dt > 0.0f) {
        _elapsed += dt;
    }
    Refresh();
    if (_elapsed >= _duration) {
        Complete();
    }
}

// Covers a panel destroyed from outside, which counts as skipped. After Complete or Skip the flag
// is already set and nothing more is reported.
void SandboxAdPanel::OnDestroy() {
    if (!_ended) {
        if (auto handler = End(&Handlers::skipped)) {
            handler();
        }
    }
}

// Copies the chosen handler before Detach empties all three. The game object is left alone here:
// Complete and Skip destroy it themselves, and the other two callers run when it is already going.
std::function<void()> SandboxAdPanel::End(std::function<void()> Handlers::*which) {
    _ended = true;
    auto handler = _handlers.*which;
    Detach();
    return handler;
}

bool SandboxAdPanel::Complete() {
    if (_ended) {
        return false;
    }
    // An ad finished from outside the frame step (the driver) was still on the screen first.
    ReportShown();
    if (_ended) {
        return false;
    }
    // Lifts the time to the full length when the ad is completed early, so the last redraw shows a
    // full bar and 0 s. It never lowers a time that has overshot.
    _elapsed = std::max<double>(_elapsed, _duration);
    Refresh();
    auto handler = End(&Handlers::completed);
    GetGameObject().Destroy();
    // From here on only the local copy is used, since the panel may no longer exist after Destroy.
    if (handler) {
        handler();
    }
    return true;
}

bool SandboxAdPanel::Skip() {
    if (_ended) {
        return false;
    }
    // Closing needs the panel on the screen, so whoever hears of the close heard of the showing first.
    ReportShown();
    if (_ended) {
        return false;
    }
    // Same order as in Complete, but without the redraw: the bar stays where the viewer left it.
    auto handler = End(&Handlers::skipped);
    GetGameObject().Destroy();
    if (handler) {
        handler();
    }
    return true;
}

}  // namespace fe::platform
