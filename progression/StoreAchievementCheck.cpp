/*
 * Answers whether an achievement's condition holds, from a kept snapshot of the inputs and two
 * derived results: the sorted, duplicate-free bought ids and a flag per business for having every
 * cash upgrade. Update must run before Check; it leaves the derived results alone when nothing
 * changed, extends them through Appended when purchases were only added, and otherwise rebuilds
 * them. Check reads player and statistics through the stored pointers, so those objects must still
 * be alive when it is called.
 */
#include "progression/StoreAchievementCheck.h"

#include <algorithm>

#include "economy/PlayerData.h"
#include "progression/StatsCollector.h"
#include "upgrades/CashUpgradeViewModel.h"
#include "upgrades/UpgradeViewModel.h"

namespace fe {

void StoreAchievementCheck::Update(const Inputs& inputs) {
    // Stored even when the lists are unchanged, since the plain numbers, such as the resets, may
    // have moved on.
    _in = inputs;
    static const std::vector<int> none;
    const std::vector<int>& bought = _in.Player ? _in.Player->BoughtUpgrades : none;
    const bool cashKnown = _in.CashUVMs != nullptr;
    const bool cashChanged = cashKnown != _cashKnown || (cashKnown && *_in.CashUVMs != _cashSeen);
    // Appended relies on the remembered cash models being the current ones, so it is tried only
    // when that list is the same. When it returns false it has changed nothing, and the full path
    // can start from the old state.
    if (!cashChanged && Appended(bought)) {
        return;
    }
    bool boughtChanged = bought != _boughtSeen;
    if (boughtChanged) {
        _boughtSeen = bought;
        // Sorting serves the binary searches, and dropping duplicates lets
        // AllInvestorUpgradesBought count ids by distance.
        _bought = bought;
        std::sort(_bought.begin(), _bought.end());
        _bought.erase(std::unique(_bought.begin(), _bought.end()), _bought.end());
    }
    // The same view models in the same order hold the same identities and businesses: comparing
    // the list costs one pass over its addresses, not a visit to each of its hundreds of models.
    if (!boughtChanged && !cashChanged) {
        return;
    }
    _cashKnown = cashKnown;
    _cashSeen.clear();
    _allCashBought.fill(false);
    if (cashKnown) {
        _cashSeen = *_in.CashUVMs;
        // Starts from true and lets one unbought upgrade clear its business, so a business without
        // cash upgrades stays true.
        _allCashBought.fill(true);
        for (const CashUpgradeViewModel* vm : *_in.CashUVMs) {
            const int business = vm->GeneratorIdToUpgrade;
            // Models whose business falls outside the ten flags are skipped, as they would index
            // past the array.
            if (business >= 0 && business < static_cast<int>(_allCashBought.size()) && !Bought(vm->Id)) {
                _allCashBought[static_cast<std::size_t>(business)] = false;
            }
        }
    }
}

// Compares the remembered list with the front of the new one. With {5, 2} remembered, {5, 2, 3}
// adds 3 and turns the sorted list into {2, 3, 5}; {2, 5, 3} or a shorter list returns false and
// forces a rebuild.
bool StoreAchievementCheck::Appended(const std::vector<int>& bought) {
    const std::size_t seen = _boughtSeen.size();
    if (bought.size() <= seen || !std::equal(_boughtSeen.begin(), _boughtSeen.end(), bought.begin())) {
        return false;
    }
    // Upgrades are bought one after another: the new identities join the sorted list in place,
    // and only a business one of them belongs to can have every cash upgrade bought now.
    const auto added = bought.begin() + static_cast<std::ptrdiff_t>(seen);
    for (auto it = added; it != bought.end(); ++it) {
        const auto at = std::lower_bound(_bought.begin(), _bought.end(), *it);
        // An id already present is skipped, which keeps the sorted list free of duplicates.
        if (at == _bought.end() || *at != *it) {
            _bought.insert(at, *it);
        }
    }
    _boughtSeen.insert(_boughtSeen.end(), added, bought.end());
    if (!_cashKnown) {
        return true;
    }
    // Marks the businesses that gained an upgrade and were still incomplete. Complete ones need no
    // second look, because adding purchases cannot undo them.
    std::array<bool, 10> touched{};
    bool any = false;
    for (const CashUpgradeViewModel* vm : _cashSeen) {
        const int business = vm->GeneratorIdToUpgrade;
        if (business >= 0 && business < static_cast<int>(touched.size()) &&
            !_allCashBought[static_cast<std::size_t>(business)] &&
            std::find(added, bought.end(), vm->Id) != bought.end()) {
            touched[static_cast<std::size_t>(business)] = true;
            any = true;
        }
    }
    if (!any) {
        return true;
    }
    // Each marked business is presumed complete, then the next pass clears it at its first missing
    // upgrade. If a business has upgrades 3 and 13 and 13 was just bought, it stays true only when
    // 3 is owned as well.
    for (std::size_t business = 0; business < touched.size(); ++business) {
        if (touched[business]) {
            _allCashBought[business] = true;
        }
    }
    for (const CashUpgradeViewModel* vm : _cashSeen) {
        const int business = vm->GeneratorIdToUpgrade;
        if (business >= 0 && business < static_cast<int>(touched.size()) &&
            touched[static_cast<std::size_t>(business)] && !Bought(vm->Id)) {
            _allCashBought[static_cast<std::size_t>(business)] = false;
        }
    }
    return true;
}

bool StoreAchievementCheck::Bought(int upgradeId) const {
    return std::binary_search(_bought.begin(), _bought.end(), upgradeId);
}

bool StoreAchievementCheck::AllInvestorUpgradesBought() const {
    // Each catalogue identity must be there; a duplicate or an identity past the catalogue
    // must not make up for one that is missing.
    if (_in.InvestorUpgradeCount == 0) {
        return false;
    }
    // Investor ids form one unbroken range from the base. With a catalogue of 3, owning base, base
    // + 2 and base + 5 finds two ids inside the range, so the result is false.
    const int first = UpgradeViewModel::InvestorIdBase;
    const int last = first + static_cast<int>(_in.InvestorUpgradeCount) - 1;
    const auto from = std::lower_bound(_bought.begin(), _bought.end(), first);
    const auto to = std::upper_bound(_bought.begin(), _bought.end(), last);
    return static_cast<std::size_t>(to - from) == _in.InvestorUpgradeCount;
}

bool StoreAchievementCheck::Check(const StoreAchievementItem& item) const {
    using C = StoreAchievementCondition;
    if (!_in.Player) {
        return false;
    }
    const PlayerData& p = *_in.Player;
    // A key missing from the map fails even for a threshold of 0.
    const auto mapAtLeast = [](const auto& map, int key, double least) {
        const auto it = map.find(key);
        return it != map.end() && static_cast<double>(it->second) >= least;
    };
    switch (item.Condition) {
        case C::GeneratorCountSAI:
            return mapAtLeast(p.OwnedGenerators, item.Target, item.Threshold);
        case C::OwnedUpgradeSAI:
            return Bought(item.Target);
        case C::AllUpgradesOwnedSAI:
            return _in.CashUVMs && item.Target >= 0 && item.Target < static_cast<int>(_allCashBought.size()) &&
                   _allCashBought[static_cast<std::size_t>(item.Target)];
        case C::CashEarnedSAI:
            return p.LifetimeEarnings >= item.Threshold;
        case C::HasManagerSAI: {
            const auto it = p.HiredManagers.find(item.Target);
            return it != p.HiredManagers.end() && it->second;
        }
        case C::StatAtLeast:
            return _in.Stats && _in.Stats->Get(item.StatName) >= item.Threshold;
        case C::DailyBonusGathered:
            return p.DailyBonusGathered;
        case C::ConsecutiveDaysEquals:
            // Holds only while the count equals the threshold, so a check that runs after the
            // count has moved past it returns false.
            return static_cast<double>(p.ConsecutiveDaysEntered) == item.Threshold;
        case C::PlayerLevelAbove:
            return static_cast<double>(p.Level) > item.Threshold;
        case C::PlayerLevelAtLeast:
            return static_cast<double>(p.Level) >= item.Threshold;
        case C::GameFinishedAbove:
            return static_cast<double>(p.GameFinished) > item.Threshold;
        case C::ResetsAtLeast:
            return static_cast<double>(_in.Resets) >= item.Threshold;
        case C::InvestorsAtLeast:
            return p.Investors >= item.Threshold;
        case C::AllInvestorUpgradesBought:
            return AllInvestorUpgradesBought();
        case C::AnyInvestorUpgradeBought:
            // The list is sorted, so its last id is the largest and alone decides whether an
            // investor id is present.
            return !_bought.empty() && _bought.back() >= UpgradeViewModel::InvestorIdBase;
    }
    // Reached only by a value outside the enumeration; such an entry does not unlock.
    return false;
}

}  // namespace fe
