/*
 * Runs the desktop game from launch to exit. Run sets up the log and builds the app, whose
 * constructor opens the window and makes the session on another thread while fonts and renderer
 * load. Loop then drains the window's events, advances the session by one frame, passes its sounds
 * to the player, turns the engine's state into draw commands and sleeps until the pacer's next due
 * time. Two flags carry state between these steps: _paused stops frames while minimised, and
 * _forceDraw asks for a full redraw until one succeeds.
 */
#include "frontend/desktop/DesktopApp.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "engine/DrawList.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "platform/ClosedGameDelivery.h"
#include "platform/LibnotifyPresenter.h"
#include "scenes/ArtCatalog.h"

namespace fe {

namespace {

using Clock = FramePacer::Clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The focused input field's rectangle among the commands, for the text input's placement.
const engine::DrawCommand* FocusedField(const std::vector<engine::DrawCommand>& commands) {
    // The kind is tested first because only an Input command is relied on to carry an input field.
    // With no focused, usable field the result is null, which Draw takes as text input off.
    for (const auto& cmd : commands) {
        if (cmd.kind == engine::DrawKind::Input && cmd.input->Focused() && cmd.input->Interactable()) {
            return &cmd;
        }
    }
    return nullptr;
}

std::filesystem::path FindAssets(engine::LogWriter& log) {
    auto dir = ArtCatalog::FindAssetDir();
    if (dir.empty()) {
        log.Write("No asset folder found beside the game; pictures are drawn as plain boxes and sounds are silent");
    } else {
        log.Write("Assets from " + dir.string());
    }
    return dir;
}

GameSession::Options SessionOptions(const std::filesystem::path& dataFolder, engine::LogWriter& log) {
    GameSession::Options options;
    options.dataFolder = dataFolder;
    options.opener = platform::LocalDevice::Opener::System;
    options.reminderPresenter = std::make_shared<platform::LibnotifyPresenter>(ArtCatalog::FindAssetDir() / "pictures",
                                                                               log);
    options.wakeTimer = platform::ClosedGameDelivery::WakeTimerFor(dataFolder, log);
    options.zone = std::make_shared<const platform::LocalZone>();
    return options;
}

}  // namespace

int DesktopApp::Run(const std::filesystem::path& dataFolder, bool verbose) {
    // Taken before anything is built, so the logged times include the window, font and session
    // start-up.
    const auto launched = Clock::now();
    engine::Log log;
    if (verbose) {
        // Each line says when it came, so what keeps the first frame waiting can be read off.
        log.SetEcho([launched](const std::string& line) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched).count();
            std::cerr << '[' << ms << " ms] " << line << '\n';
        });
    }
    // The log is declared before the app because the app and its parts keep references to it; it
    // must be destroyed after them.
    DesktopApp app(dataFolder, log, launched);
    return app.Loop();
}

// Members are built in the header's order, not this list's. The thread making the session reads
// _sessionOptions, _clock and _log, so these must stay declared before _pendingSession. get()
// waits for the session and rethrows what its constructor threw. If a font or the renderer throws
// first, the future's destructor waits for the thread before those members go. The pacer comes
// last, so loading time is not counted as a frame.
DesktopApp::DesktopApp(const std::filesystem::path& dataFolder, engine::LogWriter& log, Clock::time_point launched)
    : _launched(launched), _log(log), _sessionOptions(SessionOptions(dataFolder, log)), _window(WindowTitle),
      _pendingSession(std::async(std::launch::async,
                                 [this] { return std::make_unique<GameSession>(_sessionOptions, _clock, _log); })),
      _assetDir(FindAssets(log)), _fonts(log), _renderer(_window.Handle(), _fonts, log), _sound(_assetDir, log),
      _input(_window), _session(_pendingSession.get()), _pacer(Clock::now()) {
    // Text input starts switched on in SDL; it belongs to focused fields only.
    SDL_StopTextInput();
    auto& engine = _session->Engine();
    // A session that brought no art of its own still shows ours.
    if (engine.Pictures().Count() == 0) {
        ArtCatalog::RegisterAll(engine.Pictures(), _assetDir);
    }
    // Shares the session's zone, presenter and wake timer. It is declared last and so destroyed
    // first, while the clock and log it was given still exist.
    _reminderWatcher = std::make_unique<platform::ReminderWatcher>(
        (dataFolder / GameSession::RemindersFileName).string(), _clock, _sessionOptions.zone,
        _sessionOptions.reminderPresenter, _sessionOptions.wakeTimer, _log);
}

int DesktopApp::Loop() {
    while (PumpEvents()) {
        // Events are still pumped while paused, since only a Restored notice clears the flag.
        if (_paused) {
            WaitWhileMinimised();
            continue;
        }
        if (!Step()) {
            break;
        }
        Draw();
        Wait();
    }
    // Reached both when the window closes and when the game asks to quit, so the session is told
    // either way.
    _session->Quit();
    const double ran = SecondsBetween(_launched, Clock::now());
    _log.Write("Desktop game ran " + std::to_string(_frames) + " frames in " + std::to_string(static_cast<int>(ran)) +
               " s (" + std::to_string(static_cast<int>(ran > 0 ? _frames / ran : 0)) + " per second), drew " +
               std::to_string(_renderer.Presented()) + " (" + std::to_string(_renderer.DrawnWhole()) + " whole)");
    return 0;
}

bool DesktopApp::PumpEvents() {
    auto& engine = _session->Engine();
    bool closing = false;
    SDL_Event event;
    // Empties the whole queue even after a close request; the flush then runs once, after the last
    // event.
    while (SDL_PollEvent(&event)) {
        if (InputMapper::IsPlayerInput(event)) {
            _pacer.Input(Clock::now());
        }
        switch (_input.Handle(event, engine)) {
            case InputMapper::Notice::Redraw:
                _forceDraw = true;
                break;
            case InputMapper::Notice::Minimized:
                // Minimising may be reported more than once; the flag keeps each Pause paired with
                // one Resume.
                if (!_paused) {
                    _paused = true;
                    _session->Pause();
                    _reminderWatcher->Wake();
                }
                break;
            case InputMapper::Notice::Restored:
                if (_paused) {
                    _paused = false;
                    _session->Resume();
                    _forceDraw = true;
                    // The time spent minimised is not one long frame.
                    _pacer.Restart(Clock::now());
                }
                break;
            case InputMapper::Notice::Close:
                closing = true;
                break;
            case InputMapper::Notice::None:
                break;
        }
    }
    _input.Flush(engine);
    return !closing;
}

bool DesktopApp::Step() {
    auto& engine = _session->Engine();
    _session->Frame(_pacer.BeginFrame(Clock::now()));
    ++_frames;
    // Checked after the frame because the frame itself may ask to quit; that last frame is counted
    // but neither heard nor drawn.
    if (engine.GetDevice().QuitRequested()) {
        return false;
    }
    _sound.SetMasterVolume(engine.Audio().EffectiveVolume());
    _sound.Play(engine.Audio().DrainPlayed());
    return true;
}

void DesktopApp::Draw() {
    auto& engine = _session->Engine();
    const auto commands = engine::DrawList::Build(engine);
    const Letterbox box = _window.Layout(engine.ReferenceResolution());
    const auto* field = FocusedField(commands);
    // The field's rectangle is in the engine's reference units and is converted to window pixels.
    // This runs before rendering, so the text input follows the focus even on frames where nothing
    // is drawn.
    _input.SetTextInput(field != nullptr, field ? box.ToPixels(field->rect) : engine::Rect{});
    // On false the flag is left set, so a forced redraw is carried over to the next frame.
    if (!_renderer.Render(commands, engine.Pictures(), box, SecondsBetween(_launched, Clock::now()), _forceDraw)) {
        return;
    }
    _forceDraw = false;
    // insert reports true only for a name not seen before, so each scene is logged once, on its
    // first drawn frame.
    if (const auto* scene = engine.Scenes().ActiveScene(); scene && _scenesShown.insert(scene->Name()).second) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _launched).count();
        _log.Write("First frame of scene " + scene->Name() + " drawn after " + std::to_string(ms) + " ms");
        // Decoding the icon's picture would hold up the first frame; the title bar takes it now.
        if (_scenesShown.size() == 1 && !_assetDir.empty()) {
            _window.SetIcon(ArtCatalog::PicturePath(_assetDir, "app_icon"));
        }
    }
}

void DesktopApp::Wait() {
    // The time left is worked out again on every pass, as a sleep may end early. With 3.2 ms left
    // it asks for 4 ms.
    for (auto now = Clock::now(); now < _pacer.Due(); now = Clock::now()) {
        // Whole milliseconds, rounded up, so the loop does not spin on the last fraction.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(_pacer.Due() - now).count();
        if (!_pacer.Idle(now)) {
            // While the player is active this sleep ignores events; they wait for the next frame,
            // which is due soon anyway.
            SDL_Delay(static_cast<Uint32>(left));
        } else if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left)) == 1) {
            // Something came in while the window idled: the next frame reads it at once.
            return;
        }
    }
}

// The event that ends the wait stays queued for PumpEvents. Without one, the loop still comes
// round about four times a second.
void DesktopApp::WaitWhileMinimised() { SDL_WaitEventTimeout(nullptr, 250); }

}  // namespace fe
