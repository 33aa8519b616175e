#pragma once

#include "engine/Component.h"

namespace fe {
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class Badge;
class BadgeReference;
class BadgeTracker;

// The details of one badge: its picture, name, progress, description and reward. It sits on
// the object it shows and hides.
class BadgeDetailView : public engine::Component {
public:
    void Show(const BadgeReference& bref, const Badge& b);
    void Hide();

    // Set in the scene. The tracker gives what the progress line reads.
    BadgeTracker* Tracker = nullptr;
    engine::Image* Icon = nullptr;
    engine::Label* Name = nullptr;
    engine::Label* Objective = nullptr;
    engine::Label* Details = nullptr;
    engine::Label* RewardText = nullptr;
    engine::GameObject* RewardLabel = nullptr;
};

}  // namespace fe
