#pragma once

#include <string>

#include "engine/GameObject.h"
#include "progression/StoreAchievementItem.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

// Builds the account's achievements screen "Panels/Trophies": every store achievement with its
// title and what it asks, marked once unlocked; the menu's "Trophies" entry opens it.
class OnlineAchievementsScreenBuilder {
public:
    OnlineAchievementsScreenBuilder() = delete;

    static constexpr float RowHeight = 130.0f;

    static engine::GameObject& Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);

    // An achievement's title and text, made from its condition and the businesses' names.
    static std::string TitleOf(const StoreAchievementItem& item);
    static std::string TextOf(const StoreAchievementItem& item);
};

}  // namespace fe
