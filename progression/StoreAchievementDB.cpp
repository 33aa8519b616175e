/*
 * Holds the achievement definitions as constant rows and the working list of entries still to be
 * reported. Load turns the rows into items and installs them as the working list, which
 * StoreAchievement::CheckNow then shortens in place through the reference from StoreAchievements.
 * Table builds a separate copy from the same rows, so it stays complete however many entries were
 * reported. The working list is one object shared by the whole program, and nothing here locks it,
 * so Load and the checks must not run at the same time.
 */
#include "progression/StoreAchievementDB.h"

#include <array>
#include <utility>

namespace fe {
namespace {

// One row of the constant table, with plain pointers in place of strings so that the table can be
// constexpr. Both pointers must be non-null, because Table builds a std::string from each. The
// number of rows has to match StoreAchievementDB::EntryCount: one row too many does not compile,
// while one too few leaves a zeroed row at the end whose identifier is a null pointer. Adding an
// achievement therefore means adding its row and raising the count together.
struct EntryRow {
    const char* AchievementId;
    StoreAchievementGroup Group;
    // Decides which of the next three fields StoreAchievementCheck::Check reads. Row 061 pairs
    // StatAtLeast with 10 and "slotsWon", so it unlocks once that statistic reaches 10; row 067
    // pairs PlayerLevelAbove with 1, so level 2 is the first to pass.
    StoreAchievementCondition Condition;
    int Target;
    // Rows are tested independently, so several thresholds of one kind can pass in the same check:
    // lifetime earnings of 2e9 satisfy both 1e6 and 1e9 and unlock two entries together. A double
    // is needed for limits as large as 1e303.
    double Threshold;
    const char* StatName;
};

using G = StoreAchievementGroup;
using C = StoreAchievementCondition;
// Shortens the rows whose condition reads no target. It must not be used with a condition that
// does: as a business it matches none of the ids 0 to 9 used here, so the entry would wait for an
// id of -1.
constexpr int NONE = StoreAchievementItem::NoTarget;

// Columns: identifier, group, condition, business or upgrade id, threshold, statistic.
// Within a group the businesses (or upgrade ids) run from 0 to 9.
constexpr std::array<EntryRow, StoreAchievementDB::EntryCount> TABLE = {{
    {"fareempire_ach_001", G::LoadUnlocks2, C::GeneratorCountSAI, 0, 100, ""},
    {"fareempire_ach_002", G::LoadUnlocks2, C::GeneratorCountSAI, 1, 100, ""},
    {"fareempire_ach_003", G::LoadUnlocks2, C::GeneratorCountSAI, 2, 100, ""},
    {"fareempire_ach_004", G::LoadUnlocks2, C::GeneratorCountSAI, 3, 100, ""},
    {"fareempire_ach_005", G::LoadUnlocks2, C::GeneratorCountSAI, 4, 100, ""},
    {"fareempire_ach_006", G::LoadUnlocks2, C::GeneratorCountSAI, 5, 100, ""},
    {"fareempire_ach_007", G::LoadUnlocks2, C::GeneratorCountSAI, 6, 100, ""},
    {"fareempire_ach_008", G::LoadUnlocks2, C::GeneratorCountSAI, 7, 100, ""},
    {"fareempire_ach_009", G::LoadUnlocks2, C::GeneratorCountSAI, 8, 100, ""},
    {"fareempire_ach_010", G::LoadUnlocks2, C::GeneratorCountSAI, 9, 100, ""},
    {"fareempire_ach_011", G::LoadUnlocks3, C::GeneratorCountSAI, 0, 1000, ""},
    {"fareempire_ach_012", G::LoadUnlocks3, C::GeneratorCountSAI, 1, 1000, ""},
    {"fareempire_ach_013", G::LoadUnlocks3, C::GeneratorCountSAI, 2, 1000, ""},
    {"fareempire_ach_014", G::LoadUnlocks3, C::GeneratorCountSAI, 3, 1000, ""},
    {"fareempire_ach_015", G::LoadUnlocks3, C::GeneratorCountSAI, 4, 1000, ""},
    {"fareempire_ach_016", G::LoadUnlocks3, C::GeneratorCountSAI, 5, 1000, ""},
    {"fareempire_ach_017", G::LoadUnlocks3, C::GeneratorCountSAI, 6, 1000, ""},
    {"fareempire_ach_018", G::LoadUnlocks3, C::GeneratorCountSAI, 7, 1000, ""},
    {"fareempire_ach_019", G::LoadUnlocks3, C::GeneratorCountSAI, 8, 1000, ""},
    {"fareempire_ach_020", G::LoadUnlocks3, C::GeneratorCountSAI, 9, 1000, ""},
    {"fareempire_ach_021", G::LoadUnlocks4, C::GeneratorCountSAI, 0, 5000, ""},
    {"fareempire_ach_022", G::LoadUnlocks4, C::GeneratorCountSAI, 1, 5000, ""},
    {"fareempire_ach_023", G::LoadUnlocks4, C::GeneratorCountSAI, 2, 5000, ""},
    {"fareempire_ach_024", G::LoadUnlocks4, C::GeneratorCountSAI, 3, 5000, ""},
    {"fareempire_ach_025", G::LoadUnlocks4, C::GeneratorCountSAI, 4, 5000, ""},
    {"fareempire_ach_026", G::LoadUnlocks4, C::GeneratorCountSAI, 5, 5000, ""},
    {"fareempire_ach_027", G::LoadUnlocks4, C::GeneratorCountSAI, 6, 5000, ""},
    {"fareempire_ach_028", G::LoadUnlocks4, C::GeneratorCountSAI, 7, 5000, ""},
    {"fareempire_ach_029", G::LoadUnlocks4, C::GeneratorCountSAI, 8, 5000, ""},
    {"fareempire_ach_030", G::LoadUnlocks4, C::GeneratorCountSAI, 9, 5000, ""},
    {"fareempire_ach_031", G::LoadUpgrades1, C::OwnedUpgradeSAI, 0, 0, ""},
    {"fareempire_ach_032", G::LoadUpgrades1, C::OwnedUpgradeSAI, 1, 0, ""},
    {"fareempire_ach_033", G::LoadUpgrades1, C::OwnedUpgradeSAI, 2, 0, ""},
    {"fareempire_ach_034", G::LoadUpgrades1, C::OwnedUpgradeSAI, 3, 0, ""},
    {"fareempire_ach_035", G::LoadUpgrades1, C::OwnedUpgradeSAI, 4, 0, ""},
    {"fareempire_ach_036", G::LoadUpgrades1, C::OwnedUpgradeSAI, 5, 0, ""},
    {"fareempire_ach_037", G::LoadUpgrades1, C::OwnedUpgradeSAI, 6, 0, ""},
    {"fareempire_ach_038", G::LoadUpgrades1, C::OwnedUpgradeSAI, 7, 0, ""},
    {"fareempire_ach_039", G::LoadUpgrades1, C::OwnedUpgradeSAI, 8, 0, ""},
    {"fareempire_ach_040", G::LoadUpgrades1, C::OwnedUpgradeSAI, 9, 0, ""},
    {"fareempire_ach_041", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 0, 0, ""},
    {"fareempire_ach_042", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 1, 0, ""},
    {"fareempire_ach_043", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 2, 0, ""},
    {"fareempire_ach_044", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 3, 0, ""},
    {"fareempire_ach_045", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 4, 0, ""},
    {"fareempire_ach_046", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 5, 0, ""},
    {"fareempire_ach_047", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 6, 0, ""},
    {"fareempire_ach_048", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 7, 0, ""},
    {"fareempire_ach_049", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 8, 0, ""},
    {"fareempire_ach_050", G::LoadUpgrades2, C::AllUpgradesOwnedSAI, 9, 0, ""},
    {"fareempire_ach_051", G::LoadCash1, C::CashEarnedSAI, NONE, 1e6, ""},
    {"fareempire_ach_052", G::LoadCash1, C::CashEarnedSAI, NONE, 1e9, ""},
    {"fareempire_ach_053", G::LoadCash1, C::CashEarnedSAI, NONE, 1e15, ""},
    {"fareempire_ach_054", G::LoadCash1, C::CashEarnedSAI, NONE, 1e18, ""},
    {"fareempire_ach_055", G::LoadCash1, C::CashEarnedSAI, NONE, 1e33, ""},
    {"fareempire_ach_056", G::LoadCash1, C::CashEarnedSAI, NONE, 1e42, ""},
    {"fareempire_ach_057", G::LoadCash1, C::CashEarnedSAI, NONE, 1e54, ""},
    {"fareempire_ach_058", G::LoadCash1, C::CashEarnedSAI, NONE, 1e60, ""},
    {"fareempire_ach_059", G::LoadCash1, C::CashEarnedSAI, NONE, 1e303, ""},
    {"fareempire_ach_060", G::LoadRewards1, C::StatAtLeast, NONE, 1, "slotsWon"},
    {"fareempire_ach_061", G::LoadRewards1, C::StatAtLeast, NONE, 10, "slotsWon"},
    {"fareempire_ach_062", G::LoadRewards1, C::StatAtLeast, NONE, 20, "slotsWon"},
    {"fareempire_ach_063", G::LoadRewards1, C::StatAtLeast, NONE, 50, "slotsWon"},
    {"fareempire_ach_064", G::LoadRewards1, C::StatAtLeast, NONE, 100, "slotsWon"},
    {"fareempire_ach_065", G::LoadRewards1, C::DailyBonusGathered, NONE, 0, ""},
    {"fareempire_ach_066", G::LoadRewards1, C::ConsecutiveDaysEquals, NONE, 6, ""},
    {"fareempire_ach_067", G::LoadRewards1, C::PlayerLevelAbove, NONE, 1, ""},
    {"fareempire_ach_068", G::LoadRewards1, C::PlayerLevelAtLeast, NONE, 50, ""},
    {"fareempire_ach_069", G::LoadRewards1, C::PlayerLevelAtLeast, NONE, 100, ""},
    {"fareempire_ach_070", G::LoadRewards1, C::GameFinishedAbove, NONE, 0, ""},
    {"fareempire_ach_071", G::LoadInvestorsUpgraddes1, C::ResetsAtLeast, NONE, 1, ""},
    {"fareempire_ach_072", G::LoadInvestorsUpgraddes1, C::ResetsAtLeast, NONE, 20, ""},
    {"fareempire_ach_073", G::LoadInvestorsUpgraddes1, C::InvestorsAtLeast, NONE, 1e6, ""},
    {"fareempire_ach_074", G::LoadInvestorsUpgraddes1, C::InvestorsAtLeast, NONE, 1e15, ""},
    {"fareempire_ach_075", G::LoadInvestorsUpgraddes1, C::InvestorsAtLeast, NONE, 1e24, ""},
    {"fareempire_ach_076", G::LoadInvestorsUpgraddes1, C::AllInvestorUpgradesBought, NONE, 0, ""},
    {"fareempire_ach_077", G::LoadInvestorsUpgraddes1, C::AnyInvestorUpgradeBought, NONE, 0, ""},
    {"fareempire_ach_078", G::LoadManagers1, C::HasManagerSAI, 0, 0, ""},
    {"fareempire_ach_079", G::LoadManagers1, C::HasManagerSAI, 1, 0, ""},
    {"fareempire_ach_080", G::LoadManagers1, C::HasManagerSAI, 2, 0, ""},
    {"fareempire_ach_081", G::LoadManagers1, C::HasManagerSAI, 3, 0, ""},
    {"fareempire_ach_082", G::LoadManagers1, C::HasManagerSAI, 4, 0, ""},
    {"fareempire_ach_083", G::LoadManagers1, C::HasManagerSAI, 5, 0, ""},
    {"fareempire_ach_084", G::LoadManagers1, C::HasManagerSAI, 6, 0, ""},
    {"fareempire_ach_085", G::LoadManagers1, C::HasManagerSAI, 7, 0, ""},
    {"fareempire_ach_086", G::LoadManagers1, C::HasManagerSAI, 8, 0, ""},
    {"fareempire_ach_087", G::LoadManagers1, C::HasManagerSAI, 9, 0, ""},
}};

// The live list behind StoreAchievements. Its items own their strings, so erasing or moving them
// leaves the constant rows untouched, and a later Load can rebuild everything from those rows.
std::vector<StoreAchievementItem> _entries;

}  // namespace

// Hands out the list itself, not a copy, so what a caller erases is gone for the next caller too.
// Iterators and references to its entries must not be kept across a Load or an erase, since both
// can invalidate them. Before the first Load the list is empty, so a check simply reports nothing.
std::vector<StoreAchievementItem>& StoreAchievementDB::StoreAchievements() { return _entries; }

// Copies the rows into new items on each call, allocating the list and its strings again. The
// caller owns the result and may change it without affecting the entries still waiting; a caller
// that needs it often should keep it.
std::vector<StoreAchievementItem> StoreAchievementDB::Table() {
    std::vector<StoreAchievementItem> entries;
    entries.reserve(TABLE.size());
    for (const EntryRow& row : TABLE) {
        // The values are matched to the item's fields by position, so the order must follow the
        // declaration in StoreAchievementItem. Swapping the identifier and the statistic name
        // there would still compile, as both are strings.
        entries.push_back(
            StoreAchievementItem{row.AchievementId, row.Group, row.Condition, row.Target, row.Threshold, row.StatName});
    }
    return entries;
}

// Replaces the list instead of adding to it, so calling it twice still gives 87 entries and not
// 174. Entries already reported return as well, and the next check reports again those whose
// conditions still hold.
void StoreAchievementDB::Load() { _entries = Table(); }

}  // namespace fe
