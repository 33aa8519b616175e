/*
 * Turns each leave of the game into a fresh batch of reminders and each return into none. Awake
 * resolves the three services and hooks pause, resume and quit. Scheduling cancels what is
 * pending, passes each row's delay through NonInvasiveDelay and flushes once after the last row.
 * The moment a delay counts from is the server's time, while the night is judged by the local
 * zone.
 */
#include "app/NotificationManager.h"

#include <chrono>
#include <stdexcept>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "engine/Color.h"
#include "engine/GameObject.h"

namespace fe {

namespace {

using std::chrono::days;
using std::chrono::hours;

// The order is not that of the delays: the 6 and 12 hour rows come after the days. Each text
// serves as both title and body.
const std::array<NotificationManager::Row, 5> ReminderRows{{
    {days(1), "Don't forget continue your daily bonus streak!"},
    {days(2), "Don't forget continue your daily bonus!"},
    {days(3), "Don't forget continue your daily bonus!"},
    {hours(6), "Don't forget to collect your cash!"},
    {hours(12), "Don't forget to collect your cash!"},
}};

// The night wraps midnight, so either test is enough: 23 and 3 are quiet, 9 and 21 are not.
bool IsQuiet(int hour) {
    return hour >= NotificationManager::QuietFromHour || hour < NotificationManager::QuietUntilHour;
}

}  // namespace

const std::array<NotificationManager::Row, 5>& NotificationManager::Reminders() { return ReminderRows; }

void NotificationManager::Awake() {
    auto& locator = ServiceLocator::Instance();
    _scheduler = locator.Resolve<platform::INotificationScheduler>();
    _zone = locator.Resolve<platform::LocalZone>();
    _gameService = locator.Resolve<IGameService>();
    // Resolve throws by itself for an unregistered type; this catches a factory that returned
    // null, since the methods below dereference all three unchecked.
    if (!_scheduler || !_zone || !_gameService) {
        throw std::logic_error("NotificationManager needs the notification scheduler, the zone and the game clock");
    }
    // A launch counts as coming back, so reminders left by an earlier run go without waiting for a
    // resume.
    ClearNotifications();
    auto& owner = GetGameObject();
    owner.Keep(GlobalRefs::StateHandler->RegisterPauseHandler([this] { ScheduleLocalNotifications(); }));
    owner.Keep(GlobalRefs::StateHandler->RegisterResumeHandler([this] { ClearNotifications(); }));
    // A desktop window closed while it shows is a quit without a pause before it.
    owner.Keep(GlobalRefs::StateHandler->RegisterQuitHandler([this] { ScheduleLocalNotifications(); }));
}

void NotificationManager::ScheduleLocalNotifications() {
    // What a pause before left pending is replaced, not added to.
    _scheduler->CancelAll();
    for (const auto& row : ReminderRows) {
        Notification n;
        n.Delay = CalculateNonInvasiveTime(row.delay);
        n.Title = std::string(row.text);
        n.Content = std::string(row.text);
        ScheduleNotification(n);
    }
    _scheduler->Flush();
}

void NotificationManager::ClearNotifications() {
    _scheduler->CancelAll();
    _scheduler->Flush();
}

engine::TimeSpan NotificationManager::CalculateNonInvasiveTime(engine::TimeSpan idealTime) const {
    return NonInvasiveDelay(_gameService->GetServerDateTime(), idealTime, *_zone);
}

engine::TimeSpan NotificationManager::NonInvasiveDelay(const engine::DateTime& nowTime, engine::TimeSpan idealTime,
                                                       const platform::LocalZone& zone) {
    const std::int64_t now = zone.ToUnix(nowTime);
    const std::int64_t ideal = std::chrono::duration_cast<std::chrono::seconds>(idealTime).count();
    const auto local = zone.ToLocal(now + ideal);
    // The hour the reminder lands on decides, not the present one. Left at 20:00, the 6 hour row
    // lands at 2:00 and moves, while the 12 hour row lands at 8:00 and moves too; the one day row
    // lands at 20:00 and stays.
    if (!IsQuiet(local.Hour())) {
        return idealTime;
    }
    // The morning that ends this night: today's when it is past midnight, else tomorrow's.
    auto morning = engine::DateTime::FromCivil(local.Year(), local.Month(), local.Day(), QuietUntilHour);
    // Landing at 23:00 means 9:00 on the next date; landing at 2:00 keeps its own date, so a 6
    // hour delay from 20:00 becomes 13 hours.
    if (local.Hour() >= QuietFromHour) {
        morning = morning + days(1);
    }
    // The zone turns the wall clock back into an instant, so the wait is measured in real seconds
    // from now.
    const std::int64_t shifted = zone.ResolveWallClock(morning) - now;
    // The result is never shorter than the ideal delay, whatever instant the zone gives for the
    // morning.
    return shifted > ideal ? std::chrono::duration_cast<engine::TimeSpan>(std::chrono::seconds(shifted)) : idealTime;
}

void NotificationManager::ScheduleNotification(const Notification& notification) {
    _scheduler->SendNotificationWithAppIcon(notification.Delay, notification.Title, notification.Content,
                                            engine::Color::Black(), SmallIcon, false);
}

}  // namespace fe
