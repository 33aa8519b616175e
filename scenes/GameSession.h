#pragma once

#include <filesystem>
#include <memory>

#include "engine/CachedSettings.h"
#include "engine/Engine.h"
#include "engine/MemorySettings.h"
#include "platform/IDeviceClock.h"
#include "platform/IGameServicesClient.h"
#include "platform/IHttpClient.h"
#include "platform/IReminderPresenter.h"
#include "platform/IWakeTimer.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/LocalDevice.h"
#include "platform/LocalZone.h"
#include "platform/ReminderScheduler.h"
#include "platform/SandboxRewardedVideo.h"
#include "platform/SandboxStore.h"

namespace fe::engine {
class LogWriter;
}  // namespace fe::engine

namespace fe {

// One run of the game in this process: the stored settings in the data folder, the device,
// the platform services, the engine with the game's scenes, and the process-wide registries
// set up fresh. The front ends own a session and drive its frames and notices; a restart
// is a new session over the same data folder.
class GameSession {
public:
    struct Options {
        std::filesystem::path dataFolder;
        platform::LocalDevice::Opener opener = platform::LocalDevice::Opener::Record;
        // Where due reminders are shown; by default into the log (the reminder store keeps
        // them as shown either way).
        std::shared_ptr<platform::IReminderPresenter> reminderPresenter;
        // What wakes the closed game for its next reminder; none by default.
        std::shared_ptr<platform::IWakeTimer> wakeTimer;
        // The zone reminders are judged in; by default the machine's, read once for the session.
        std::shared_ptr<const platform::LocalZone> zone;
        // Where the stored settings are kept when not in the data folder's file: an image the
        // caller keeps across sessions, so a later session reads what this one flushed. Only
        // for a throw-away folder nobody else opens, whose file would cost a write per purchase.
        engine::MemorySettings::Image* settingsInMemory = nullptr;
    };

    GameSession(const Options& options, const platform::IDeviceClock& clock, engine::LogWriter& log);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Frame(double realSeconds) { _engine->Frame(realSeconds); }
    void Pause();
    void Resume() { _engine->NotifyPause(false); }
    void Quit();
    bool HasQuit() const { return _quit; }

    engine::Engine& Engine() { return *_engine; }
    engine::CachedSettings& Settings() { return *_settings; }
    platform::LocalDevice& Device() { return *_device; }
    platform::SandboxRewardedVideo& RewardedVideo() { return *_rewardedVideo; }
    platform::SandboxStore& Store() { return *_store; }
    platform::IGameServicesClient* GameServices() { return _gameServices.get(); }
    platform::ReminderScheduler& Reminders() { return *_reminders; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    static constexpr const char* SettingsFileName = "settings.db";
    static constexpr const char* AnalyticsFileName = "analytics.jsonl";
    static constexpr const char* OnlineOutboxFileName = "online.db";
    static constexpr const char* RemindersFileName = platform::ReminderStore::FileName;

private:
    std::filesystem::path _dataFolder;
    engine::LogWriter& _log;
    std::unique_ptr<engine::CachedSettings> _settings;
    std::unique_ptr<platform::LocalDevice> _device;
    std::shared_ptr<platform::JsonLinesAnalytics> _analytics;
    std::unique_ptr<engine::Engine> _engine;
    std::shared_ptr<platform::IHttpClient> _http;
    std::shared_ptr<platform::IGameServicesClient> _gameServices;
    std::shared_ptr<platform::SandboxRewardedVideo> _rewardedVideo;
    std::shared_ptr<platform::SandboxStore> _store;
    std::shared_ptr<platform::ReminderScheduler> _reminders;
    bool _quit = false;
};

}  // namespace fe
