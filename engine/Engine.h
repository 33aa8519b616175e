#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/IDevice.h"
#include "engine/ISettings.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace fe::engine {

// The engine a front end drives: it owns the scenes, time and the main-thread queue,
// and hands the game the stored settings, the log and the device it was given.
// One frame: posted work, start steps, frame steps, routines, end-of-frame changes,
// then scene loads.
class Engine {
public:
    Engine(ISettings& settings, Log& log, IDevice& device);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Frame(double realSeconds);
    // The platform's notices, handed to every component of every loaded scene.
    void NotifyPause(bool paused);
    void NotifyQuit();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    Log& GetLog() { return _log; }
    ISettings& GetSettings() { return _settings; }
    IDevice& GetDevice() { return _device; }
    SceneManager& Scenes() { return _scenes; }
    MainThreadQueue& MainThread() { return _mainThread; }

    // An object by path, searched in every loaded scene (active scene first).
    GameObject* Find(std::string_view path) const;

private:
    ISettings& _settings;
    Log& _log;
    IDevice& _device;
    Time _time;
    MainThreadQueue _mainThread;
    SceneManager _scenes;
};

}  // namespace fe::engine
