#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ServiceLocator.h"
#include "monetization/DailyBonusItem.h"
#include "monetization/DailyBonusManager.h"
#include "monetization/LootboxOpenView.h"
#include "monetization/LootboxRewardManager.h"
#include "platform/IAnalytics.h"
#include "scenes/DailyBonusScreenBuilder.h"
#include "scenes/LootboxScreenBuilder.h"
#include "scenes/UiBuilder.h"
#include "support/BalanceFixture.h"
#include "support/RecordingAnalytics.h"

namespace fe::test {

// The money scene with the game's lootbox panels, the daily bonus screen and the rewards
// button, built by the game's own builders, and an analytics service that keeps every event.
class RewardsScene : public MoneyScene {
public:
    RewardsScene() {
        ServiceLocator::Instance().Register<platform::IAnalytics>(ServiceLocator::NoFactory(), analytics);
        extra = [this](engine::Scene& s) {
            main = &s.CreateObject("MainScreen");
            lootboxes = LootboxScreenBuilder::Build(s, systems, *main);
            daily = &DailyBonusScreenBuilder::Build(s, systems, *main, *lootboxes.daily);
        };
    }

    DailyBonusItem& Day(int i) { return *daily->Items[static_cast<std::size_t>(i)]; }
    // The player record as the store holds it now.
    nlohmann::json Stored() { return nlohmann::json::parse(settings.GetString(PlayerData::KEY, "{}")); }
    bool Shown(const std::string& path) {
        auto* o = engine.Scenes().GetSceneByIndex(1)->Find(path);
        return o != nullptr && o->ActiveInHierarchy();
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    engine::GameObject* main = nullptr;
    LootboxScreenBuilder::Built lootboxes;
    DailyBonusManager* daily = nullptr;
};

class RewardsFixture : public ::testing::Test, public RewardsScene {};

}  // namespace fe::test
