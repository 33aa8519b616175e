#pragma once

#include <memory>
#include <string>

#include "app/IGameService.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

namespace fe {
namespace engine {
class GameObject;
class Label;
}  // namespace engine

// The daily bonus screen's timer: the time left in today's bonus day, until it is gathered.
class DailyBonusScreen : public engine::Component {
public:
    // Set in the scene.
    engine::Label* TimerLabel = nullptr;
    engine::GameObject* TimeRemainingPanel = nullptr;

    void Start() override;
    void Update() override;

    // Two-digit hours, minutes and seconds of a span, without a sign ("05:04:03"); the hours are
    // those within the day, as the day never holds more.
    static std::string FormatTimer(engine::TimeSpan span);

private:
    std::shared_ptr<IGameService> _gameSvc;
    bool _stopped = false;
};

}  // namespace fe
