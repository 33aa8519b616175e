#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "app/IGameService.h"
#include "app/Notification.h"
#include "engine/Component.h"
#include "platform/INotificationScheduler.h"
#include "platform/LocalZone.h"

namespace fe {

// The reminders that bring the player back: leaving the game (a pause or a quit) replaces
// whatever is pending with five fresh ones, coming back cancels them all, so only the latest
// leave's reminders are ever pending. None is due in the night.
class NotificationManager : public engine::Component {
public:
    struct Row {
        engine::TimeSpan delay;
        std::string_view text;
    };
    // In the order they are scheduled.
    static const std::array<Row, 5>& Reminders();

    // The night: a reminder whose local time is at or after QuietFromHour, or before QuietUntilHour,
    // waits for the next QuietUntilHour o'clock.
    static constexpr int QuietFromHour = 22;
    static constexpr int QuietUntilHour = 9;
    // The scheduler's picture for the small icon: our coin.
    static constexpr const char* SmallIcon = "ui_coin";

    void Awake() override;

    void ScheduleLocalNotifications();
    void ClearNotifications();
    // The delay to schedule for an ideal one: the ideal, or longer when it ends in the night.
    engine::TimeSpan CalculateNonInvasiveTime(engine::TimeSpan idealTime) const;
    // The same rule for a given moment and zone.
    static engine::TimeSpan NonInvasiveDelay(const engine::DateTime& now, engine::TimeSpan idealTime,
                                             const platform::LocalZone& zone);
    void ScheduleNotification(const Notification& notification);

private:
    std::shared_ptr<platform::INotificationScheduler> _scheduler;
    std::shared_ptr<const platform::LocalZone> _zone;
    std::shared_ptr<IGameService> _gameService;
};

}  // namespace fe
