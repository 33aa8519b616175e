#include "frontend/sim/RecordLookups.h"

#include <map>

#include "economy/PlayerData.h"
#include "upgrades/Upgrade.h"

namespace fe::sim {

void RecordLookups::Begin(const PlayerData& pdata) {
    _pdata = &pdata;
    _owned.fill(false);
    _hired.fill(false);
    _profitLevel.fill(0);
    _speedLevel.fill(0);
}

bool RecordLookups::OwnedInRecord(int id) const { return _pdata->OwnedGenerators.contains(id); }

bool RecordLookups::HiredInRecord(int id) const { return _pdata->HiredManagers.contains(id); }

int RecordLookups::LevelOf(const Upgrade& up) const {
    const auto at = Slot(up.GeneratorIdToUpgrade);
    if (!at) {
        return up.LevelIn(*_pdata);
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
