#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace fe {
namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class BalanceManager;
class Manager;

// One entry of the managers screen: shows the manager of a business and hires it when the
// player owns the business and the balance covers the cost. Sits on the same object as its
// Manager; the scene wires BuyButton's click to HireManager().
class ManagerView : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // The buy button of the entry.
    void HireManager();

    bool Bought() const { return _bought; }

private:
    Manager* _man = nullptr;
    engine::Animator* _buttonAnimator = nullptr;
    bool _bought = false;

public:
    // Set in the scene.
    engine::Color DisabledTextColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Name of the manager's portrait in the picture registry.
    std::string Sprite;
    fe::BalanceManager* BalanceManager = nullptr;
    engine::Image* Icon = nullptr;
    engine::Label* NameView = nullptr;
    engine::Label* PriceView = nullptr;
    engine::Label* DescriptionView = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::GameObject* Checkmark = nullptr;
};

}  // namespace fe
