#pragma once

#include <string>

#include "engine/Component.h"

namespace fe {

// The social screen: one button per network opens the game's page there, and the first tap
// on each pays 10 coins, once for the life of the save. Each network has a button that
// advertises the coins and a plain one; the screen shows the one that fits.
class SocialScreen final : public engine::Component {
public:
    engine::GameObject* Page10Coins = nullptr;
    engine::GameObject* PageNormal = nullptr;
    engine::GameObject* Feed10Coins = nullptr;
    engine::GameObject* FeedNormal = nullptr;

    void Start() override { EnableDisableButtons(); }
    // Shows the screen with the right buttons.
    void Show();
    void EnableDisableButtons();
    // The handlers of both versions of each network's button.
    void Page_Click();
    void Feed_Click();

private:
    // Sets the flag, adds the coins and writes both in one flush, so a kill can never pay
    // twice or lose the coins.
    void PayOnce(bool& flag);
    void Open(const std::string& address);
};

}  // namespace fe
