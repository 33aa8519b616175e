#pragma once

#include <functional>

#include "engine/Component.h"

namespace fe {
namespace engine {
class GameObject;
class Label;
}  // namespace engine

// The popup every coin purchase shows when the coins fall short: it names the coins the
// purchase needs and leads to the shop.
class NotEnoughCoinsScreen : public engine::Component {
public:
    void Show(int reqCoins);
    // The popup's shop button: the popup goes and the shop opens.
    void OpenShop();

    // Shows the popup object with the coins needed, through its screen when it has one;
    // logs and returns false when there is no popup to show.
    static bool ShowOn(engine::GameObject* popup, int reqCoins);

    // Set in the scene.
    engine::Label* RequiredCoinsText = nullptr;
    std::function<void()> ShowShop;
};

}  // namespace fe
