#pragma once

#include <filesystem>

#include "economy/LocalData.h"
#include "engine/SqliteSettings.h"
#include "scenes/GameSession.h"
#include "support/TestLog.h"

namespace fe::test {

// Marks the first-run guide as seen in a data folder the game has not used yet, so tests of
// other features start on a main screen without the guide's notes or welcome, and the phases
// never take over the menu button. Tests of the guide itself ask for a fresh store instead.
// A folder that does not exist yet is left for the game to make, with its own permissions.
inline void PresetGuidesSeen(const std::filesystem::path& dataDir) {
    const auto file = dataDir / GameSession::SettingsFileName;
    if (!std::filesystem::is_directory(dataDir) || std::filesystem::exists(file)) {
        return;
    }
    TestLog log;
    engine::SqliteSettings settings(file.string(), log);
    settings.SetInt(LocalData::TutorialIntroCompleteKey, 1);
    settings.SetInt(LocalData::TutorialManagersCompleteKey, 1);
    settings.SetInt(LocalData::TutorialInvestorsCompleteKey, 1);
    settings.Flush();
}

}  // namespace fe::test
