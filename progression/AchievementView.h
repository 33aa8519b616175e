#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace fe {
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class AchievementTracker;
struct AchievementGoal;

// One row of the achievements list: the picture, name and points of one achievement, and its
// requirement as units owned against units needed, coloured by whether it is completed.
class AchievementView : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // Set in the scene: the tracker and the id of the achievement shown.
    AchievementTracker* Tracker = nullptr;
    int AchievementId = 0;
    engine::GameObject* CompletionBorder = nullptr;
    engine::Image* Icon = nullptr;
    engine::Label* Name = nullptr;
    engine::Label* Requirement = nullptr;
    engine::Label* AchiPoints = nullptr;
    engine::Color NameUncompletedColor = engine::Color::Black();
    engine::Color NameCompletedColor = engine::Color::Black();
    engine::Color RequirementUncompletedColor = engine::Color::Black();
    engine::Color RequirementCompletedColor = engine::Color::Black();

private:
    const AchievementGoal* Goal() const;
};

}  // namespace fe
