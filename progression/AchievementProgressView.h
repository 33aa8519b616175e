#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class Image;
class Label;
}  // namespace engine

class AchievementTracker;

// The bar of achievement points earned in the run against the points that can be earned.
class AchievementProgressView : public engine::Component {
public:
    void Update() override;

    // Set in the scene; the text, when set, reads "{points} / {maximum} points".
    AchievementTracker* Tracker = nullptr;
    engine::Image* ProgressBar = nullptr;
    engine::Label* ProgressText = nullptr;
};

}  // namespace fe
