#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioMixer.h"
#include "engine/EventSystem.h"
#include "engine/IDevice.h"
#include "engine/ISettings.h"
#include "engine/LineDrawer.h"
#include "engine/MainThreadQueue.h"
#include "engine/PictureRegistry.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tweener.h"
#include "engine/Vec2.h"

namespace fe::engine {

class LogWriter;

// The engine a front end drives: it owns the scenes, time and the main-thread queue,
// and hands the game the stored settings, the log and the device it was given.
// One frame: the lines of the last frame cleared, posted work, start steps, frame steps,
// routines, tweens, end-of-frame changes, then scene loads.
class Engine {
public:
    Engine(ISettings& settings, LogWriter& log, IDevice& device);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Frame(double realSeconds);
    // The platform's notices, handed to every component of every loaded scene.
    void NotifyPause(bool paused);
    void NotifyQuit();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    LogWriter& GetLog() { return _log; }
    ISettings& GetSettings() { return _settings; }
    IDevice& GetDevice() { return _device; }
    SceneManager& Scenes() { return _scenes; }
    MainThreadQueue& MainThread() { return _mainThread; }
    AudioMixer& Audio() { return _audio; }
    PictureRegistry& Pictures() { return _pictures; }
    Tweener& Tweens() { return _tweens; }
    EventSystem& Events() { return _events; }
    LineDrawer& Lines() { return _lines; }
    const LineDrawer& Lines() const { return _lines; }

    // The portrait layout every scene is built for; the front end scales it to the window.
    Vec2 ReferenceResolution() const { return {1080.0f, 1920.0f}; }

    // An object by path, searched in every loaded scene (active scene first).
    GameObject* Find(std::string_view path) const;

private:
    ISettings& _settings;
    LogWriter& _log;
    IDevice& _device;
    Time _time;
    MainThreadQueue _mainThread;
    AudioMixer _audio;
    PictureRegistry _pictures;
    Tweener _tweens;
    LineDrawer _lines;
    SceneManager _scenes;
    EventSystem _events;
    // The scenes one frame steps, taken as they were when it began; kept so a frame allocates nothing.
    std::vector<Scene*> _frameScenes;
};

}  // namespace fe::engine
