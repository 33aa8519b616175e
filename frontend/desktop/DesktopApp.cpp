#include "frontend/desktop/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <set>
#include <string>

#include "engine/DrawList.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "frontend/desktop/FontLibrary.h"
#include "frontend/desktop/InputMapper.h"
#include "frontend/desktop/SdlLibraries.h"
#include "frontend/desktop/SdlRenderer.h"
#include "frontend/desktop/SdlWindow.h"
#include "frontend/desktop/SoundPlayer.h"
#include "platform/SystemClock.h"
#include "scenes/ArtCatalog.h"
#include "scenes/GameSession.h"

namespace fe {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The focused input field's rectangle among the commands, for the text input's placement.
const engine::DrawCommand* FocusedField(const std::vector<engine::DrawCommand>& commands) {
    for (const auto& cmd : commands) {
        if (cmd.kind == engine::DrawKind::Input && cmd.input->Focused() && cmd.input->Interactable()) {
            return &cmd;
        }
    }
    return nullptr;
}

}  // namespace

int DesktopApp::Run(const std::filesystem::path& dataFolder, bool verbose) {
    const auto launched = Clock::now();
    engine::Log log;
    if (verbose) {
        log.SetEcho([](const std::string& line) { std::cerr << line << '\n'; });
    }
    platform::SystemClock clock;

    SdlLibraries sdl;
    SdlWindow window(WindowTitle);
    const auto assetDir = ArtCatalog::FindAssetDir();
    if (assetDir.empty()) {
        log.Write("No asset folder found beside the game; pictures are drawn as plain boxes and sounds are silent");
    } else {
        log.Write("Assets from " + assetDir.string());
        window.SetIcon(ArtCatalog::PicturePath(assetDir, "app_icon"));
    }
    FontLibrary fonts(log);
    SdlRenderer renderer(window.Handle(), fonts, log);
    SoundPlayer sound(assetDir, log);
    InputMapper input(window);
    // Text input starts switched on in SDL; it belongs to focused fields only.
    SDL_StopTextInput();

    GameSession::Options options;
    options.dataFolder = dataFolder;
    options.opener = platform::LocalDevice::Opener::System;
    GameSession session(options, clock, log);
    auto& engine = session.Engine();
    // A session that brought no art of its own still shows ours.
    if (engine.Pictures().Count() == 0) {
        ArtCatalog::RegisterAll(engine.Pictures(), assetDir);
    }

    const auto framePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FramesPerSecond));
    auto lastFrame = Clock::now();
    auto nextFrame = lastFrame;
    bool paused = false;
    bool forceDraw = true;
    bool closing = false;
    long long frames = 0;
    long long drawn = 0;
    std::set<std::string> scenesShown;

    while (!closing) {
        SDL_Event event;
        // While minimised nothing is drawn and no frame runs: wait for the window to come back.
        if (paused && SDL_WaitEventTimeout(&event, 250)) {
            SDL_PushEvent(&event);
        }
        while (SDL_PollEvent(&event)) {
            switch (input.Handle(event, engine)) {
                case InputMapper::Notice::Redraw: forceDraw = true; break;
                case InputMapper::Notice::Minimized:
                    if (!paused) {
                        paused = true;
                        session.Pause();
                    }
                    break;
                case InputMapper::Notice::Restored:
                    if (paused) {
                        paused = false;
                        session.Resume();
                        forceDraw = true;
                        // The time spent minimised is not one long frame.
                        lastFrame = nextFrame = Clock::now();
                    }
                    break;
                case InputMapper::Notice::Close: closing = true; break;
                case InputMapper::Notice::None: break;
            }
        }
        input.Flush(engine);
        if (closing) {
            break;
        }
        if (paused) {
            continue;
        }

        const auto now = Clock::now();
        const double seconds = std::clamp(SecondsBetween(lastFrame, now), 0.0, MaxFrameSeconds);
        lastFrame = now;
        session.Frame(seconds);
        ++frames;
        if (engine.GetDevice().QuitRequested()) {
            break;
        }
        sound.Play(engine.Audio().DrainPlayed());

        const auto commands = engine::DrawList::Build(engine);
        const Letterbox box = window.Layout(engine.ReferenceResolution());
        const auto* field = FocusedField(commands);
        input.SetTextInput(field != nullptr, field ? box.ToPixels(field->rect) : engine::Rect{});
        if (renderer.Render(commands, engine.Pictures(), box, SecondsBetween(launched, Clock::now()), forceDraw)) {
            ++drawn;
            forceDraw = false;
            if (const auto* scene = engine.Scenes().ActiveScene(); scene && scenesShown.insert(scene->Name()).second) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched).count();
                log.Write("First frame of scene " + scene->Name() + " drawn after " + std::to_string(ms) + " ms");
            }
        }

        // Sleep to the next frame's start; after a stall, start counting afresh instead of racing.
        nextFrame += framePeriod;
        const auto after = Clock::now();
        if (nextFrame < after - framePeriod) {
            nextFrame = after;
        } else if (nextFrame > after) {
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - after).count();
            if (wait > 0) {
                SDL_Delay(static_cast<Uint32>(wait));
            }
        }
    }

    session.Quit();
    const double ran = SecondsBetween(launched, Clock::now());
    log.Write("Desktop game ran " + std::to_string(frames) + " frames in " + std::to_string(static_cast<int>(ran)) +
              " s (" + std::to_string(static_cast<int>(ran > 0 ? frames / ran : 0)) + " per second), drew " +
              std::to_string(drawn));
    return 0;
}

}  // namespace fe
