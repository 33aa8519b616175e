/*
 * Assembles one run of the game and takes it apart again. The constructor creates the settings,
 * device, engine and services in order of dependence, publishes the services in the process-wide
 * locator, and loads the loading scene last, when components can already look everything up. The
 * destructor goes the other way, scenes first and engine near the end. In between, pausing and
 * quitting notify the engine before the settings are flushed.
 */
#include "scenes/GameSession.h"

#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "engine/SqliteSettings.h"
#include "platform/CurlHttpClient.h"
#include "platform/LocalGameServices.h"
#include "platform/LoggedReminderPresenter.h"
#include "platform/OnlineGameServices.h"
#include "platform/OnlineServiceSettings.h"
#include "scenes/ArtCatalog.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneIndex.h"

namespace fe {

GameSession::GameSession(const Options& options, const platform::IDeviceClock& clock, engine::LogWriter& log)
    : _dataFolder(options.dataFolder), _log(log) {
    // A session is a fresh start of the game: nothing of a previous run in this process survives.
    ProcessStateGuard::Reset();
    if (options.settingsInMemory != nullptr) {
        _settings = std::make_unique<engine::MemorySettings>(*options.settingsInMemory);
    } else {
        _settings = std::make_unique<engine::SqliteSettings>((_dataFolder / SettingsFileName).string(), log);
    }
    _device = std::make_unique<platform::LocalDevice>(_dataFolder, log, options.opener);
    _analytics = std::make_shared<platform::JsonLinesAnalytics>(_dataFolder / AnalyticsFileName, clock, log);
    // The engine is handed the settings and the device by reference, so both must exist by now and
    // must outlive it.
    _engine = std::make_unique<engine::Engine>(*_settings, log, *_device);
    ArtCatalog::RegisterAll(_engine->Pictures(), ArtCatalog::FindAssetDir());
    const auto online = platform::OnlineServiceSettings::Read(*_settings, log);
    // One optional value decides the whole setup: with online settings there is an HTTP client and
    // the online services, without them a local service tied to the device's identifier. The
    // client comes first because the online services are handed a reference to it.
    if (online) {
        _http = std::make_shared<platform::CurlHttpClient>(_engine->MainThread(), log,
                                                           platform::CurlHttpClient::Options{online->CaFile});
        _gameServices = std::make_shared<platform::OnlineGameServices>(_engine->MainThread(), *_http, log,
                                                                       online->BaseUrl,
                                                                       (_dataFolder / OnlineOutboxFileName).string());
    } else {
        _gameServices = std::make_shared<platform::LocalGameServices>(_engine->MainThread(),
                                                                      _device->UniqueIdentifier());
    }
    _rewardedVideo = std::make_shared<platform::SandboxRewardedVideo>(*_engine);
    _store = std::make_shared<platform::SandboxStore>(
        *_engine, clock, (_dataFolder / platform::SandboxStore::DatabaseFileName).string());

    // The same zone object goes to the scheduler here and to the locator below, so both work from
    // one reading of the zone.
    auto zone = options.zone ? options.zone : std::make_shared<const platform::LocalZone>();
    auto presenter = options.reminderPresenter ? options.reminderPresenter
                                               : std::make_shared<platform::LoggedReminderPresenter>(log);
    _reminders = std::make_shared<platform::ReminderScheduler>((_dataFolder / RemindersFileName).string(), clock, zone,
                                                               std::move(presenter), options.wakeTimer, log);

    auto& locator = ServiceLocator::Instance();
    locator.SetLog(&log);
    // Services are registered as ready instances, hence the empty factory. The type in angle
    // brackets is the key they are looked up by. The zone is held as const, so the cast only makes
    // its pointer fit what the registry takes; it still shares the one object.
    locator.Register<platform::LocalZone>(ServiceLocator::NoFactory(),
                                          std::const_pointer_cast<platform::LocalZone>(zone));
    locator.Register<platform::INotificationScheduler>(
        ServiceLocator::NoFactory(), std::static_pointer_cast<platform::INotificationScheduler>(_reminders));
    // The clock outlives the session; the registry holds it without owning it.
    locator.Register<platform::IDeviceClock>(
        ServiceLocator::NoFactory(),
        std::shared_ptr<platform::IDeviceClock>(const_cast<platform::IDeviceClock*>(&clock), [](auto*) {}));
    locator.Register<platform::IAnalytics>(ServiceLocator::NoFactory(),
                                           std::static_pointer_cast<platform::IAnalytics>(_analytics));
    locator.Register<platform::IGameServicesClient>(ServiceLocator::NoFactory(), _gameServices);
    // Offline, the session registers neither the HTTP client nor the online settings.
    if (online) {
        locator.Register<platform::IHttpClient>(ServiceLocator::NoFactory(), _http);
        locator.Register<platform::OnlineServiceSettings>(ServiceLocator::NoFactory(),
                                                          std::make_shared<platform::OnlineServiceSettings>(*online));
    }

    locator.Register<platform::IRewardedVideo>(ServiceLocator::NoFactory(),
                                               std::static_pointer_cast<platform::IRewardedVideo>(_rewardedVideo));

    locator.Register<platform::IStore>(ServiceLocator::NoFactory(), std::static_pointer_cast<platform::IStore>(_store));

    GameScenes::RegisterAll(_engine->Scenes());
    _engine->Scenes().LoadScene(LoadingSceneIndex);
}

// Sends no quit notice and does not flush the settings itself; that is the work of Quit, which the
// owner calls beforehand.
GameSession::~GameSession() {
    // Scenes go while the services and the registry are still in place, because components being
    // torn down may still use them.
    _engine->Scenes().UnloadAll();
    // The registry's copies go first, then the services that hold the engine, then the engine.
    ProcessStateGuard::Reset();
    _store.reset();
    _reminders.reset();
    _rewardedVideo.reset();
    _gameServices.reset();
    // Its worker is joined here, before the engine whose queue takes its answers goes.
    _http.reset();
    // Analytics, device and settings are destroyed after this body, in reverse order of
    // declaration, so the engine is gone before the objects it was handed.
    _engine.reset();
}

// A second call does nothing. The flag is set before the notice goes out, so a component that
// calls Quit from its own quit step returns at once instead of starting another round.
void GameSession::Quit() {
    if (_quit) {
        return;
    }
    _quit = true;
    _engine->NotifyQuit();
    // Components that save in their own quit step (after the lifecycle fan-out flushed)
    // still reach the disk.
    _settings->Flush();
}

// The notice goes first so that whatever components store in response is part of the flush. Unlike
// Quit it may run many times in a session.
void GameSession::Pause() {
    _engine->NotifyPause(true);
    _settings->Flush();
}

}  // namespace fe
