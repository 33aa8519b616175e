// Leaving the game: the five reminders, each moved out of the night, written to the reminder
// store in one transaction, on a real file (0) and in memory (1, the cost without the disk). The zone is read once,
// when the session's zone is made, as the game does; every iteration converts through what was read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/IGameService.h"
#include "app/MockGameService.h"
#include "app/NotificationManager.h"
#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "engine/GameObject.h"
#include "platform/LocalZone.h"
#include "platform/LoggedReminderPresenter.h"
#include "platform/ReminderScheduler.h"
#include "platform/SimulatedClock.h"
#include "support/ControlScene.h"
#include "support/TempDir.h"

namespace {

using namespace fe;

void BM_ScheduleFiveReminders(benchmark::State& state) {
    ProcessStateGuard::Reset();
    test::TempDir dir;
    test::ControlScene scene;
    // 20:00: the cash reminders fall in the night and are moved, the costlier road.
    platform::SimulatedClock clock(engine::DateTime::FromCivil(2026, 12, 23, 20, 0, 0));
    auto zone = std::make_shared<const platform::LocalZone>();
    auto scheduler = std::make_shared<platform::ReminderScheduler>(
        state.range(0) == 0 ? (dir.Path() / platform::ReminderStore::FileName).string() : std::string(":memory:"),
        clock, zone, std::make_shared<platform::LoggedReminderPresenter>(scene.log), nullptr, scene.log);
    auto& locator = ServiceLocator::Instance();
    locator.Register<platform::LocalZone>(ServiceLocator::NoFactory(),
                                          std::const_pointer_cast<platform::LocalZone>(zone));
    locator.Register<platform::INotificationScheduler>(
        ServiceLocator::NoFactory(), std::static_pointer_cast<platform::INotificationScheduler>(scheduler));
    locator.Register<IGameService>(ServiceLocator::NoFactory(),
                                   std::static_pointer_cast<IGameService>(std::make_shared<MockGameService>(clock)));
    auto& systems = scene.root->GetScene().CreateObject("Systems");
    systems.AddComponent<ApplicationStateHandler>();
    auto& manager = systems.AddComponent<NotificationManager>();
    scene.Frame();

    for (auto _ : state) {
        manager.ScheduleLocalNotifications();
    }
    if (scheduler->Store().Pending().size() != 5) {
        state.SkipWithError("the store does not hold the five reminders");
    }
    ProcessStateGuard::Reset();
}
BENCHMARK(BM_ScheduleFiveReminders)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
