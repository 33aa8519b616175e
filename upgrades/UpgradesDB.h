#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "upgrades/SerializedUpgrade.h"

namespace fe {

// The two fixed upgrade catalogues, cash and investor, read from their built-in lines
// at the first start of the game scene and kept for the process. A row's position in its list, sorted by cost, is
// the upgrade's identity in the player's save, so the sort is stable: rows of equal
// cost keep their line order and every load gives the same positions.
class UpgradesDB {
public:
    UpgradesDB() = delete;

    static constexpr std::size_t BuiltInCashCount = 429;
    static constexpr std::size_t BuiltInInvestorCount = 194;

    // The lists as last loaded; nullptr until their loader has run.
    static const std::vector<SerializedUpgrade>* Upgrades();
    static const std::vector<SerializedUpgrade>* InvestorUpgrades();

    // The built-in catalogue lines in their written order.
    static std::span<const std::string_view> CashLines();
    static std::span<const std::string_view> InvestorLines();

    // Replace the list with the built-in lines, parsed and sorted; a list read from them
    // before and not replaced since is kept as it is.
    static void LoadInternalString();
    static void LoadInvestorStrings();

    // Each puts a fresh list in place at once, then parses the lines into it in order
    // and sorts it. A faulty line stops the load: false, with error naming the line
    // number and the field, and the list keeps the rows read before it.
    static bool LoadInternal(std::span<const std::string_view> lines, std::string& error);
    static bool LoadInternalInvestors(std::span<const std::string_view> lines, std::string& error);
    // Reads the cash list from a text file, one line per row, in place of the built-in
    // lines. An unreadable file is an error and leaves the list as it was.
    static bool Load(const std::string& filename, std::string& error);

    // Drops both lists, as before the first load (a game restarted within the process).
    static void Unload();
};

}  // namespace fe
