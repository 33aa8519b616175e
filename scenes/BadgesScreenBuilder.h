#pragma once

#include <array>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "scenes/MainScreenBuilder.h"

namespace fe {

class BadgeTracker;

// Builds the badges of the run: the tracker, the card that announces an earned badge, and
// the badges screen "Panels/Badges" (opened from the main menu) with one picture per named
// badge and one for the tycoon steps, and the details of the one tapped.
class BadgesScreenBuilder {
public:
    BadgesScreenBuilder() = delete;

    // One picture of the screen: the badge it shows and our own art for it.
    struct Picture {
        int badgeId;
        std::string_view sprite;
        bool tycoonSteps;
    };
    static constexpr std::size_t PictureCount = 15;
    // The fourteen named badges in table order, then the one picture of every tycoon step.
    static const std::array<Picture, PictureCount>& Pictures();

    struct Parts {
        BadgeTracker* tracker = nullptr;
        engine::GameObject* screen = nullptr;
        engine::GameObject* notification = nullptr;
    };
    // Pictures whose badge the table lacks, or whose art is not registered, are left out
    // with one log line each, so a bad row never reaches play.
    static Parts Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems);
};

}  // namespace fe
