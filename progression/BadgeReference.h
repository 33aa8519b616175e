#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace fe {
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class Badge;
class BadgeDetailView;

// One picture of the badges screen. It shows its badge's picture, framed once the badge is
// earned, and opens the details on a tap. The tycoon picture stands for every generated
// tycoon step and shows the highest one earned (the first one while none is).
class BadgeReference : public engine::Component {
public:
    void Start() override;
    void Update() override;

    void Click();
    // The badge this picture shows now; null when BadgeId names no badge.
    const Badge* Shown() const { return _badge; }

    // Set in the scene.
    int BadgeId = 0;
    bool StandsForTycoonSteps = false;
    std::string Sprite;
    engine::Image* Icon = nullptr;
    // Shows the name of the badge shown, when set.
    engine::Label* NameLabel = nullptr;
    engine::GameObject* EarnedBorder = nullptr;
    BadgeDetailView* DetailView = nullptr;

private:
    void Find();
    void ShowEarned(bool earned);

    Badge* _badge = nullptr;
    engine::Color _unearnedColor = engine::Color::White();
};

}  // namespace fe
