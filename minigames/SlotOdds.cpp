/*
 * Turns the table's chances per win into chances per pull and an average coin return.
 */
#include "minigames/SlotOdds.h"

#include "minigames/RewardManagerBase.h"

namespace fe {

SlotOdds SlotOdds::Compute(const RewardManagerBase& table, double winChance, const AllManagers& bman) {
    SlotOdds odds;
    odds.winChance = winChance;
    for (const auto& [reward, perWin] : table.CurrentOdds(bman)) {
        odds.lines.push_back({reward, perWin, perWin * winChance});
        // A prize of 100 coins at 0.5 per win and a win chance of 0.33 adds 16.5.
        odds.averageCoinsPerPull += perWin * winChance * reward->CoinsGiven();
    }
    return odds;
}

}  // namespace fe
