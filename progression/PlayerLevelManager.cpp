#include "progression/PlayerLevelManager.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/GlobalRefs.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/Saturate.h"

namespace fe {

void PlayerLevelManager::Awake() { GlobalRefs::LevelManager = this; }

void PlayerLevelManager::Start() {
    _pdata = GlobalRefs::PlayerData;
    if (_pdata == nullptr) {
        GetEngine().GetLog().Write("PlayerLevelManager started without a player record; XP cannot be counted.");
        return;
    }
    PortraitDetails = LevelPortraitDetails::FromLevel(_pdata->Level);
}

void PlayerLevelManager::OnDestroy() {
    if (GlobalRefs::LevelManager == this) {
        GlobalRefs::LevelManager = nullptr;
    }
}

int PlayerLevelManager::GetXPLimit(int level) {
    switch (level) {
        case 1:
            return 2000;
        case 2:
            return 2500;
        case 3:
            return 3000;
        case 4:
            return 3500;
        case 5:
            return 4000;
        default:
            break;
    }
    // A level below 1 only comes from a damaged record; it needs what the first level needs.
    if (level < 1) {
        return 2000;
    }
    const float root = std::sqrt(static_cast<float>(level - 5));
    const float product = root * 9500.0f;
    return static_cast<int>(product) + 1500;
}

void PlayerLevelManager::AddXP(int xp) {
    if (_pdata == nullptr) {
        // An award before the start step (or in a scene without a record) still finds the record.
        _pdata = GlobalRefs::PlayerData;
        if (_pdata == nullptr) {
            GetEngine().GetLog().Write("AddXP(" + std::to_string(xp) + ") has no player record; the XP is lost.");
            return;
        }
    }
    auto& pd = *_pdata;
    pd.CurrentXP = engine::SaturateToInt(static_cast<std::int64_t>(pd.CurrentXP) + xp);
    AddXpEvent.Invoke(GetEngine().GetLog(), "AddXpEvent", xp);
    if (pd.XPLevelLimit <= 0) {
        // A limit of zero would never stop counting levels; the level's own limit holds instead.
        GetEngine().GetLog().Write("XPLevelLimit " + std::to_string(pd.XPLevelLimit) + " is not positive; level " +
                                   std::to_string(pd.Level) + " needs " + std::to_string(GetXPLimit(pd.Level)));
        pd.XPLevelLimit = GetXPLimit(pd.Level);
    }
    if (pd.CurrentXP < pd.XPLevelLimit) {
        return;
    }
    // Every level of one award costs the limit that held when the award arrived.
    const int limit = pd.XPLevelLimit;
    const int gained = pd.CurrentXP / limit;
    pd.CurrentXP -= gained * limit;
    pd.Level = engine::SaturateToInt(static_cast<std::int64_t>(pd.Level) + gained);

    if (!LevelUp.Empty()) {
        Achievement ach;
        ach.Name = "Level " + std::to_string(pd.Level);
        ach.CustomText = "Grats!";
        ach.Points = engine::SaturateToInt(static_cast<std::int64_t>(gained) * 10);
        ach.RewardType = RewardType::None;
        ach.Icon = "lvlUp";
        LevelUp.Invoke(GetEngine().GetLog(), "LevelUp", ach);
    }
    pd.AvailableRewards = engine::SaturateToInt(static_cast<std::int64_t>(pd.AvailableRewards) + gained);
    PortraitDetails = LevelPortraitDetails::FromLevel(pd.Level);
    pd.XPLevelLimit = GetXPLimit(pd.Level);
}

}  // namespace fe
