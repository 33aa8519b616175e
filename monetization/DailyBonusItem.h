#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Signal.h"
#include "monetization/DailyBonusStatus.h"

namespace fe {
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

// One day of the daily bonus row: its title, picture, box size and status.
class DailyBonusItem : public engine::Component {
public:
    static constexpr int DefaultRewardCount = 3;
    static constexpr float DefaultOpacityForFuture = 0.25f;

    // Raised when the day is tapped, with the day itself.
    engine::Signal<DailyBonusItem&> Claim;

    std::string DayName;
    DailyBonusStatus Status = DailyBonusStatus::Claimed;
    // The day's picture, also the closed box's picture in the lootbox panel.
    std::string ButtonBG;
    int RewardCount = DefaultRewardCount;
    // Set in the scene.
    engine::Label* DayTitle = nullptr;
    engine::Label* StatusText = nullptr;
    engine::Label* NoItemsLabel = nullptr;
    engine::Image* ButtonImage = nullptr;
    engine::Image* DayBG = nullptr;
    engine::GameObject* Claimed = nullptr;
    engine::Color ClaimedColor;
    engine::Color AvailableColor;
    engine::Color FutureColor;
    float OpacityForFuture = DefaultOpacityForFuture;

    void Update() override;
    // The day's tap handler: every tap is reported, whatever the status; the manager decides.
    void Click();

    // "1 Item", "3 Items".
    static std::string ItemCountText(int count);
    // "Claimed", "Claim today", "Future".
    static const char* StatusLine(DailyBonusStatus status);
};

}  // namespace fe
