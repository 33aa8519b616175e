/*
 * Brings up the game scene's data in Awake, signs in from Start, and writes the data back when the
 * application pauses or quits. Awake resolves the clock and leaderboard manager that LoadingScreen
 * registers, and it needs GlobalRefs::StateHandler to be set already. BalanceManager owns the
 * player record, while GlobalRefs holds a plain pointer to the same object, so the pointer is good
 * only as long as that record lives.
 */
#include "app/GameInitializer.h"

#include <stdexcept>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "economy/BalanceManager.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/Saturate.h"
#include "platform/IGameServicesClient.h"
#include "progression/Analytics.h"
#include "progression/BadgeDb.h"
#include "progression/LevelDb.h"
#include "progression/StatsCollector.h"
#include "progression/StoreAchievementDB.h"
#include "upgrades/UpgradesDB.h"

namespace fe {

void GameInitializer::Awake() {
    auto& engine = GetEngine();
    if (!BalanceManager) {
        throw std::logic_error("GameInitializer needs the scene's BalanceManager");
    }
    Analytics::CustomEvent("GAME_START");

    auto& stats = StatsCollector::Instance();
    // Load takes no arguments, so the settings and log are bound first.
    stats.Bind(engine.GetSettings(), engine.GetLog());
    stats.Load();

    auto& locator = ServiceLocator::Instance();
    _gameService = locator.Resolve<IGameService>();
    _leaderboardManager = locator.Resolve<ILeaderboardManager>();

    BalanceManager->PlayerData = std::make_unique<fe::PlayerData>(engine.GetSettings(), engine.GetLog());
    BalanceManager->PlayerData->Load();

    LevelDb::Load();

    GlobalRefs::PlayerData = BalanceManager->PlayerData.get();
    // A count at the top of the int range stays there rather than wrapping negative.
    GlobalRefs::PlayerData->SessionCount = engine::SaturateToInt(
        static_cast<std::int64_t>(GlobalRefs::PlayerData->SessionCount) + 1);

    StoreAchievementDB::Load();
    // The badges are loaded against the player record, so this has to come after the record's own
    // Load.
    BadgeDb::Load(*GlobalRefs::PlayerData);
    UpgradesDB::LoadInternalString();
    UpgradesDB::LoadInvestorStrings();

    GetGameObject().Keep(GlobalRefs::StateHandler->RegisterPauseHandler([this] { OnPause(); }));
    GetGameObject().Keep(GlobalRefs::StateHandler->RegisterQuitHandler([this] { OnQuit(); }));

    TransientData::AppStarted = _gameService->GetServerDateTime();
    // A new game scene measures its first gap from the stored stamps.
    TransientData::PausedAt = engine::DateTime{};
}

void GameInitializer::Start() { Auth(); }

void GameInitializer::Auth() {
    auto& locator = ServiceLocator::Instance();
    if (!locator.IsRegistered<platform::IGameServicesClient>()) {
        GetEngine().GetLog().Write("Auth = False");
        return;
    }
    // The callback captures the log, not this component, so a late answer does not depend on the
    // component still existing.
    auto* log = &GetEngine().GetLog();
    locator.Resolve<platform::IGameServicesClient>()->Authenticate(
        [log](bool success) { log->Write(std::string("Auth = ") + (success ? "True" : "False")); });
}

// Play time is the clock's current time less the AppStarted stamp taken in Awake.
void GameInitializer::SubmitAll() {
    const auto now = _gameService->GetServerDateTime();
    _leaderboardManager->SubmitLevel();
    _leaderboardManager->SubmitTimeSpent(now - TransientData::AppStarted);
}

void GameInitializer::OnPause() {
    SubmitAll();
    // One reading serves all three stamps, so the balance time and the pause time agree exactly.
    const auto now = _gameService->GetServerDateTime();
    LocalData local(GetEngine().GetSettings(), BalanceManager->PlayerData.get(), &GetEngine().GetLog());
    local.SetLastUpdateBalance(now);
    local.SetIsFirstTimeLaunch(false);
    local.SetLastPauseTime(now);
    TransientData::PausedAt = now;
    StatsCollector::Instance().Save();
    BalanceManager->PlayerData->Save();
}

void GameInitializer::OnQuit() {
    // Leaving before the first write keeps wiped settings from being filled again by this handler.
    if (NO_PREF_SAVE) {
        return;
    }
    const auto now = _gameService->GetServerDateTime();
    LocalData local(GetEngine().GetSettings(), BalanceManager->PlayerData.get(), &GetEngine().GetLog());
    local.SetIsFirstTimeLaunch(false);
    local.SetLastUpdateBalance(now);
    local.SetLastPauseTime(now);
    BalanceManager->PlayerData->Save();
}

}  // namespace fe
