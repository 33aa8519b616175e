#include "minigames/OddsListView.h"

#include <fmt/format.h>

#include "engine/Label.h"
#include "minigames/RewardView.h"
#include "minigames/SlotOdds.h"

namespace fe {

void OddsListView::Refresh() {
    if (Table == nullptr) {
        return;
    }
    const auto odds = SlotOdds::Compute(*Table, WinChance, RewardView::FindManagers());
    if (Summary) {
        Summary->SetText(fmt::format("A pull wins {:.1f}% of the time. A coin pull costs {} coins and returns "
                                     "{:.2f} coins on average.",
                                     odds.winChance * 100.0, CoinsPerGame, odds.averageCoinsPerPull));
    }
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (Lines[i] == nullptr) {
            continue;
        }
        if (i < odds.lines.size()) {
            const auto& line = odds.lines[i];
            Lines[i]->SetText(fmt::format("{}: {}  {:.1f}% of wins, {:.2f}% of pulls", line.reward->Name,
                                          line.reward->Effect(), line.perWin * 100.0, line.perPull * 100.0));
        } else {
            Lines[i]->SetText("");
        }
    }
    if (Footnote) {
        Footnote->SetText("Prizes that would give nothing now, such as a manager you already have, are left out; "
                          "the others share their chances in proportion.");
    }
}

}  // namespace fe
