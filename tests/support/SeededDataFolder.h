#pragma once

#include <filesystem>
#include <functional>

#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/SqliteSettings.h"
#include "scenes/GameSession.h"
#include "support/TestLog.h"

namespace fe::test {

// Writes a player's stored state into a data folder before the game starts on it: a player who
// has launched before, with a record of this version (so the start takes nothing from older
// keys), filled in by the caller.
inline void SeedDataFolder(const std::filesystem::path& folder,
                           const std::function<void(PlayerData&, LocalData&)>& fill) {
    TestLog log;
    engine::SqliteSettings settings((folder / GameSession::SettingsFileName).string(), log);
    PlayerData record(settings, log);
    record.LocalDataPorted = true;
    // A fixed draw, so that a game started from the folder repeats from run to run.
    record.Random.SetState(0x5EED5EED5EED5EEDULL);
    LocalData local(settings, &record);
    local.SetIsFirstTimeLaunch(false);
    fill(record, local);
    record.Save();
}

}  // namespace fe::test
