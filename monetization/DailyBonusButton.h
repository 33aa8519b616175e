#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace fe {
namespace engine {
class GameObject;
}  // namespace engine

// The main screen's door to the daily bonus. On the very first launch it appears after a
// while, so a new player meets the game first; on later starts at once; it goes for the rest
// of the run once today's bonus is gathered. It sits on a holder that stays active, so its
// wait runs while the button itself is hidden.
class DailyBonusButton : public engine::Component {
public:
    static constexpr float DefaultDailyBonusDelay = 200.0f;

    // Set in the scene.
    engine::GameObject* DailyBonusScreen = nullptr;
    engine::GameObject* Button = nullptr;
    float DailyBonusDelay = DefaultDailyBonusDelay;

    void Start() override;
    void Update() override;
    void Click();

private:
    engine::Routine ShowLater();
    void ShowButton(bool shown);

    bool _done = false;
};

}  // namespace fe
