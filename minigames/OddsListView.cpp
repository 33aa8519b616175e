/*
 * Fills the odds labels from a single SlotOdds::Compute result. Refresh goes by the labels it has,
 * not by the prizes: spare labels are blanked, and prizes beyond the last label are not shown.
 */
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
    if (WinLine) {
        WinLine->SetText(fmt::format("A pull wins {:.1f}% of the time.", odds.winChance * 100.0));
    }
    if (CoinLine) {
        CoinLine->SetText(
            fmt::format("A {}-coin pull returns {:.2f} coins on average.", CoinsPerGame, odds.averageCoinsPerPull));
    }
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const bool shown = i < odds.lines.size();
        if (Lines[i]) {
            Lines[i]->SetText(shown ? odds.lines[i].reward->Name + ": " + odds.lines[i].reward->Effect() : "");
        }
        // Chances may be shorter than Lines, so the index is checked first. A perWin of 0.22 and a
        // perPull of 0.0726 read 22.0% and 7.26%.
        if (i < Chances.size() && Chances[i]) {
            Chances[i]->SetText(
                shown ? fmt::format("{:.1f}%  {:.2f}%", odds.lines[i].perWin * 100.0, odds.lines[i].perPull * 100.0)
                      : "");
        }
    }
}

}  // namespace fe
