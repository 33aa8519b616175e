#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "engine/Component.h"
#include "progression/Achievement.h"

namespace fe {
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

// The one notification panel of achievements, milestones and level-ups. An announcement
// stays up until it is tapped away. With QueueAnnouncements, those that arrive meanwhile wait
// and come up one after another, in the order they were raised, each after a tap; without it
// the newest replaces the one shown. It must not sit on NotificationContainer: hiding the
// container would pause the routine that shows it again.
class AchievementNotificationHandler : public engine::Component {
public:
    void Start() override;
    void Describe(nlohmann::json& out) const override;

    // A listener of every announcing event: shows achi, or queues it behind the one shown.
    void ProcNotification(const Achievement& achi);
    // The tap on the panel: hides the announcement and brings up the next one waiting.
    void NotificationTap();

    // The announcement shown or on its way (it appears one frame after it is raised).
    const std::optional<Achievement>& Current() const { return _current; }
    std::size_t PendingCount() const { return _pending.size(); }

    // Set in the scene.
    bool QueueAnnouncements = true;
    engine::GameObject* NotificationContainer = nullptr;
    engine::Label* Name = nullptr;
    engine::Label* RewardText = nullptr;
    engine::Label* Points = nullptr;
    engine::Image* Image = nullptr;

private:
    void ShowNext(Achievement achi);
    engine::Routine Show(Achievement achi);
    void SetContainerShown(bool shown);

    std::optional<Achievement> _current;
    std::deque<Achievement> _pending;
    std::size_t _showing = 0;
};

}  // namespace fe
