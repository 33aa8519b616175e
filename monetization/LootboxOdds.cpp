/*
 * Turns a candidate table into rows of odds and renders a row as text.
 */
#include "monetization/LootboxOdds.h"

#include <algorithm>

#include <fmt/format.h>

#include "monetization/RarityHelper.h"

namespace fe {

std::vector<LootboxOdds::Line> LootboxOdds::Lines(const std::vector<LootboxItem>& candidates) {
    std::vector<Line> lines;
    for (const Rarity r : RarityHelper::RarestFirst) {
        // A rarity without candidates still gets its heading; the division by this count runs only
        // for a candidate that was itself counted, so it is at least 1.
        const auto count = std::count_if(candidates.begin(), candidates.end(),
                                         [r](const LootboxItem& c) { return c.Rarity == r; });
        Line heading;
        heading.Heading = true;
        heading.Rarity = r;
        heading.Text = RarityHelper::NameOf(r);
        heading.Chance = RarityHelper::ChanceOf(r);
        lines.push_back(heading);
        for (const auto& c : candidates) {
            if (c.Rarity != r) {
                continue;
            }
            Line line;
            line.Rarity = r;
            line.Text = c.DescText;
            // Candidates of a rarity share equally, units included: three of them get 1/3 each,
            // not multiplied by the rarity's own chance.
            line.Chance = 1.0 / static_cast<double>(count);
            line.OwnedOnly = c.IsUnitReward();
            lines.push_back(line);
        }
    }
    return lines;
}

std::string LootboxOdds::Format(const Line& line) {
    // Three significant digits without trailing zeros: 1/3 prints as 33.3%, 0.2 as 20%.
    const std::string percent = fmt::format("{:.3g}%", line.Chance * 100.0);
    if (line.Heading) {
        return line.Text + " " + percent;
    }
    return "  " + line.Text + (line.OwnedOnly ? " * " : " ") + percent;
}

}  // namespace fe
