#pragma once

#include <functional>

#include "engine/GameObject.h"

namespace fe {

class RewardManagerBase;

// Builds the odds list popup over a prize table: the chance to win, each prize's chance per
// win and per pull, and what a coin pull returns on average.
class OddsListBuilder {
public:
    OddsListBuilder() = delete;

    // Creates the closed popup "Odds" under parent and returns it.
    static engine::GameObject& Build(engine::GameObject& parent, RewardManagerBase& table, float winChance);
    // Opens a popup made by Build, its lines filled for the player as things stand.
    static void Open(engine::GameObject& popup);
};

}  // namespace fe
