#include "frontend/sim/ItemChoices.h"

#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeView.h"

namespace fe::sim {

void ItemChoices::Cash(const std::vector<UpgradeView*>& views, const PlayerData& pdata,
                       const std::function<double(int)>& incomeOf, double total, double balance,
                       std::vector<Candidate>& out) {
    out.clear();
    for (auto* view : views) {
        const auto* up = view != nullptr ? view->GetGameObject().GetComponent<Upgrade>() : nullptr;
        if (up == nullptr || up->CostType != CostType::Balance || up->Factor() <= 1) {
            continue;
        }
        const int id = up->GeneratorIdToUpgrade;
        if (id != Upgrade::AllBusinesses && !pdata.OwnedGenerators.contains(id)) {
            continue;
        }
        const double cost = up->CalculateCost(up->LevelIn(pdata));
        if (cost > balance) {
            continue;
        }
        // Either kind multiplies what the business pays per second by its factor.
        const double income = id == Upgrade::AllBusinesses ? total : incomeOf(id);
        out.push_back({view, id, cost, income * (up->Factor() - 1.0)});
    }
}

ItemChoices::Candidate ItemChoices::BestForInvestors(const std::vector<UpgradeView*>& views, const PlayerData& pdata,
                                                     const std::function<double(int)>& incomeOf, double total) {
    Candidate best;
    best.gain = 1.0;
    if (!(total > 0.0)) {
        return {};
    }
    const double e = pdata.InvestorEffectiveness;
    const double share = 1.0 + pdata.Investors * e;
    for (auto* view : views) {
        const auto* up = view != nullptr ? view->GetGameObject().GetComponent<Upgrade>() : nullptr;
        if (up == nullptr || up->CostType != CostType::Investors || up->Factor() <= 1) {
            continue;
        }
        const int id = up->GeneratorIdToUpgrade;
        if (id != Upgrade::AllBusinesses && !pdata.OwnedGenerators.contains(id)) {
            continue;
        }
        const double cost = up->CalculateCost(up->LevelIn(pdata));
        if (!(cost > 0.0) || cost > pdata.Investors) {
            continue;
        }
        const double part = id == Upgrade::AllBusinesses ? total : incomeOf(id);
        const double ratio = (total + part * (up->Factor() - 1.0)) * (1.0 + (pdata.Investors - cost) * e) / share /
                             total;
        if (ratio > best.gain) {
            best = {view, id, cost, ratio};
        }
    }
    return best.view != nullptr ? best : Candidate{};
}

}  // namespace fe::sim
