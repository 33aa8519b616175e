/*
 * Copies the record's maps into small arrays when constructed, so that later questions cost an
 * index instead of a map search. Ids outside the arrays go to the record, which is held by
 * reference and must outlive this object.
 */
#include "frontend/sim/RecordLookups.h"

#include <map>

#include "economy/PlayerData.h"
#include "upgrades/Upgrade.h"

namespace fe::sim {

namespace {

// A level below one counts as none bought, as Upgrade::LevelIn reads it.
int Level(int stored) { return stored > 0 ? stored : 0; }

}  // namespace

RecordLookups::RecordLookups(const PlayerData& pdata) : _pdata(pdata) {
    const auto fill = [](const auto& map, auto& table, auto take) {
        for (const auto& [id, value] : map) {
            // The slots cover ids -1 to 30, so -1 lands in slot 0; other ids are skipped here and
            // answered by the record later.
            if (const auto at = Slot(id)) {
                table[*at] = take(value);
            }
        }
    };
    // An entry counts by being there, whatever value it holds.
    const auto present = [](const auto&) { return true; };
    fill(pdata.OwnedGenerators, _owned, present);
    fill(pdata.HiredManagers, _hired, present);
    fill(pdata.ProfitUpgradeLevel, _profitLevel, Level);
    fill(pdata.SpeedUpgradeLevel, _speedLevel, Level);
}

bool RecordLookups::OwnedInRecord(int id) const { return _pdata.OwnedGenerators.contains(id); }

bool RecordLookups::HiredInRecord(int id) const { return _pdata.HiredManagers.contains(id); }

int RecordLookups::LevelOf(const Upgrade& up) const {
    const auto at = Slot(up.GeneratorIdToUpgrade);
    if (!at) {
        return up.LevelIn(_pdata);
    }
    switch (up.UpgradeType) {
        case UpgradeType::Profit:
            return _profitLevel[*at];
        case UpgradeType::Time:
            return _speedLevel[*at];
        default:
            return 0;
    }
}

}  // namespace fe::sim
