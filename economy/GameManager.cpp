#include "economy/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "economy/BalanceManager.h"
#include "economy/Manager.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"

namespace fe {

bool GameManager::ManagerEntriesChanged() {
    const auto& children = ManagerContainer->Children();
    bool same = _entriesOf == ManagerContainer && _entries.size() == children.size();
    for (std::size_t i = 0; same && i < children.size(); ++i) {
        same = _entries[i].item == children[i];
    }
    if (!same) {
        // Entries are looked up once per change of the container, not by type every frame.
        _entries.clear();
        for (auto* item : children) {
            _entries.push_back({item, item->GetComponent<Manager>(), item->ActiveSelf()});
        }
        _entriesOf = ManagerContainer;
        return true;
    }
    bool changed = false;
    for (auto& entry : _entries) {
        if (entry.shown != entry.item->ActiveSelf()) {
            entry.shown = !entry.shown;
            changed = true;
        }
    }
    return changed;
}

bool GameManager::CanHireSomeManager() {
    if (!ManagerContainer || !BalanceManager || !BalanceManager->PlayerData) {
        return false;
    }
    const auto& pdata = *BalanceManager->PlayerData;
    // Which entries could be hired moves only with the entries shown, the managers hired and
    // the businesses owned; between such changes the balance is held against the cheapest.
    const bool entriesChanged = ManagerEntriesChanged();
    const bool hiredChanged = _hiredSeen.Changed(pdata.HiredManagers);
    const bool ownedChanged = _ownedSeen.Changed(pdata.OwnedGenerators);
    if (entriesChanged || hiredChanged || ownedChanged) {
        _cheapestHire = std::numeric_limits<double>::infinity();
        _anyHire = false;
        for (const auto& entry : _entries) {
            const Manager* man = entry.manager;
            // A cost that is not a number is never covered.
            if (man && entry.shown && !std::isnan(man->Cost) && !pdata.HiredManagers.count(man->GeneratorIdToManage) &&
                pdata.OwnedGenerators.count(man->GeneratorIdToManage)) {
                _cheapestHire = _anyHire ? std::min(_cheapestHire, man->Cost) : man->Cost;
                _anyHire = true;
            }
        }
    }
    return _anyHire && BalanceManager->Balance >= _cheapestHire;
}

void GameManager::Update() {
    auto show = [](engine::GameObject* marker, bool on) {
        if (marker && marker->ActiveSelf() != on) {
            marker->SetActive(on);
        }
    };
    show(ManagerAlert, CanHireSomeManager());
    show(UpgradesAlert, CanShowUpgradeAlert && CanShowUpgradeAlert());
    show(RewardsAlert,
         BalanceManager && BalanceManager->PlayerData && BalanceManager->PlayerData->AvailableRewards > 0);
}

}  // namespace fe
