#pragma once

#include "engine/Component.h"

namespace fe {

class LootboxOpenView;

// Opens the rewards lootbox panel while there is an unopened lootbox.
class RewardsButton : public engine::Component {
public:
    // Set in the scene.
    LootboxOpenView* Panel = nullptr;

    void Click();
};

}  // namespace fe
