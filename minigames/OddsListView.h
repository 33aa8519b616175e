#pragma once

#include <vector>

#include "engine/Component.h"

namespace fe {
namespace engine {
class Label;
}  // namespace engine

class RewardManagerBase;

// The odds list: fills its lines from the prize table and win chance each time it opens.
class OddsListView : public engine::Component {
public:
    void Refresh();

    RewardManagerBase* Table = nullptr;
    float WinChance = 0.0f;
    int CoinsPerGame = 0;
    engine::Label* WinLine = nullptr;
    engine::Label* CoinLine = nullptr;
    // One line per prize, in table order: what it is and gives, and its chances per win and per
    // pull; lines beyond the prizes stay empty.
    std::vector<engine::Label*> Lines;
    std::vector<engine::Label*> Chances;
};

}  // namespace fe
