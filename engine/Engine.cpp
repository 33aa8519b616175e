#include "engine/Engine.h"

#include "engine/FlushHold.h"

#include <vector>

namespace fe::engine {

Engine::Engine(ISettings& settings, LogWriter& log, IDevice& device)
    : _settings(settings), _log(log), _device(device), _pictures(log), _tweens(log), _scenes(*this), _events(*this) {}

Engine::~Engine() { _scenes.UnloadAll(); }

void Engine::Frame(double realSeconds) {
    // The saves a frame asks for are written together when it ends, before anything is shown.
    const FlushHold saves(_settings);
    _time.BeginFrame(realSeconds);
    _lines.Clear();
    _mainThread.Drain();
    auto& scenes = _frameScenes;
    scenes.clear();
    for (const auto& s : _scenes.LoadedScenes()) {
        scenes.push_back(s.get());
    }
    for (auto* s : scenes) {
        s->RunStarts();
    }
    for (auto* s : scenes) {
        s->RunUpdates();
    }
    for (auto* s : scenes) {
        s->RunRoutines();
    }
    // Still inside the frame, so objects a tween's callback destroys go at its end like any other.
    _tweens.Tick(_time.DeltaTime(), _time.UnscaledDeltaTime());
    for (auto* s : scenes) {
        s->EndFrame();
    }
    _scenes.ApplyUnloads();
    _scenes.StepLoads();
}

void Engine::NotifyPause(bool paused) {
    for (const auto& s : _scenes.LoadedScenes()) {
        s->NotifyPause(paused);
    }
}

void Engine::NotifyQuit() {
    for (const auto& s : _scenes.LoadedScenes()) {
        s->NotifyQuit();
    }
}

GameObject* Engine::Find(std::string_view path) const {
    if (auto* active = _scenes.ActiveScene()) {
        if (auto* o = active->Find(path)) {
            return o;
        }
    }
    for (const auto& s : _scenes.LoadedScenes()) {
        if (auto* o = s->Find(path)) {
            return o;
        }
    }
    return nullptr;
}

}  // namespace fe::engine
