#pragma once

#include <cstddef>
#include <deque>

#include "engine/Component.h"
#include "progression/BadgeEventArgs.h"

namespace fe {
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

// Announces an earned badge with its name, reward and picture. A tap closes the card only
// 1.5 s after it appeared, counted in real frame time, so a moved device clock can neither
// keep it up nor let a stray tap close it at once. It must not sit on NotificationContainer:
// hiding the container would pause the routine that shows it. Badges earned while a card is up
// wait their turn: each tap that closes a card brings up the next, oldest first.
class BadgeNotificationHandler : public engine::Component {
public:
    static constexpr double TapDelaySeconds = 1.5;

    void Start() override;
    void Describe(nlohmann::json& out) const override;

    void ProcNotification(const BadgeEventArgs& e);
    void NotificationTap();

    // Set in the scene.
    engine::GameObject* NotificationContainer = nullptr;
    engine::Label* Name = nullptr;
    engine::Label* RewardText = nullptr;
    engine::GameObject* RewardLabel = nullptr;
    engine::Image* Image = nullptr;

private:
    engine::Routine Show(BadgeEventArgs e);
    void SetContainerShown(bool shown);
    // Starts showing the oldest waiting badge, if any.
    void ShowNext();

    double _nextTapAvailable = 0.0;
    std::size_t _showing = 0;
    std::deque<BadgeEventArgs> _waiting;
};

}  // namespace fe
