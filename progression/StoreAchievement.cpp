/*
 * Polls the player's state and reports finished achievements to the games client. Update paces the
 * polling, CheckNow refreshes the kept StoreAchievementCheck, takes the entries that pass out of
 * the shared StoreAchievementDB table, and hands each identifier to UnlockAchiProgress. The table
 * must be loaded first, as an empty one leaves nothing to report.
 */
#include "progression/StoreAchievement.h"

#include <algorithm>
#include <vector>

#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "economy/LocalData.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "platform/IGameServicesClient.h"
#include "progression/StatsCollector.h"
#include "progression/StoreAchievementCheck.h"
#include "progression/StoreAchievementDB.h"
#include "upgrades/UpgradesDB.h"

namespace fe {

void StoreAchievement::Start() {
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<platform::IGameServicesClient>()) {
        // Without a registered client this stays empty, and UnlockAchiProgress then only logs
        // False.
        _client = locator.Resolve<platform::IGameServicesClient>();
    }
}

void StoreAchievement::Update() {
    // The frame that reaches one second only adds its time; the next one checks. At 0.25 s a
    // frame, four frames add up and the fifth checks.
    if (frameTime < 1.0f) {
        frameTime += GetEngine().GetTime().DeltaTime();
        return;
    }
    frameTime = 0.0f;
    CheckNow();
}

std::size_t StoreAchievement::CheckNow() {
    PlayerData* player = GlobalRefs::PlayerData;
    if (!player) {
        return 0;
    }
    auto& settings = GetEngine().GetSettings();
    // The empty optional differs from any revision, so the first check always reads the resets.
    if (_resetsRevision != settings.Revision()) {
        _resets = LocalData(settings, player, &GetEngine().GetLog()).Resets();
        _resetsRevision = settings.Revision();
    }
    const auto* investors = UpgradesDB::InvestorUpgrades();
    _check.Update(
        {player, &StatsCollector::Instance(), _resets, GlobalRefs::CashUVMs, investors ? investors->size() : 0});
    const StoreAchievementCheck& check = _check;
    auto& entries = StoreAchievementDB::StoreAchievements();
    std::vector<std::string> reported;
    const auto kept = std::remove_if(entries.begin(), entries.end(), [&](const StoreAchievementItem& item) {
        if (!check.Check(item)) {
            return false;
        }
        // Copied, because remove_if may overwrite the entry while it closes the gaps.
        reported.push_back(item.AchievementId);
        return true;
    });
    entries.erase(kept, entries.end());
    for (const auto& id : reported) {
        UnlockAchiProgress(id);
    }
    return reported.size();
}

void StoreAchievement::UnlockAchiProgress(const std::string& achiId) {
    auto* log = &GetEngine().GetLog();
    if (!_client) {
        log->Write(achiId + " report False");
        return;
    }
    // Captures the log and a copy of the identifier, not this, so the callback does not depend on
    // the component.
    _client->ReportProgress(achiId, 100.0, [log, achiId](bool success) {
        log->Write(achiId + " report " + (success ? "True" : "False"));
    });
}

void StoreAchievement::ShowAchievementUI() {
    if (OnShowAchievementUI) {
        OnShowAchievementUI();
    }
}

}  // namespace fe
