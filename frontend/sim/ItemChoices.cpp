/*
 * Turns the upgrade views of a scene into plain items once, then answers questions about price and
 * worth from that list. For cash, the cheapest price serves as a quick test before the full list
 * of candidates is made; for investors, a price check comes before the costlier choice of the best
 * item. Nothing is kept between calls, and the items hold bare pointers into the scene, so the
 * list must be found again when the scene is replaced.
 */
#include "frontend/sim/ItemChoices.h"

#include <algorithm>
#include <limits>

#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "frontend/sim/RecordLookups.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeView.h"

namespace fe::sim {

namespace {

// The items of a currency that a purchase would raise: a factor above one, on a business owned
// or on all of them.
bool OnOwned(const ItemChoices::Item& item, const PlayerData& pdata) {
    const int id = item.upgrade->GeneratorIdToUpgrade;
    return id == Upgrade::AllBusinesses || pdata.OwnedGenerators.contains(id);
}

bool ForCash(const ItemChoices::Item& item, const PlayerData& pdata) { return item.cashRaises && OnOwned(item, pdata); }

bool ForInvestors(const ItemChoices::Item& item, const PlayerData& pdata) {
    return item.investorsRaise && OnOwned(item, pdata);
}

// The price depends on the level in the record, so it has to be asked anew after each purchase.
double NextCost(const Upgrade& up, const PlayerData& pdata) { return up.CalculateCost(up.LevelIn(pdata)); }

}  // namespace

std::vector<ItemChoices::Item> ItemChoices::Find(const std::vector<UpgradeView*>& views) {
    std::vector<Item> items;
    items.reserve(views.size());
    for (auto* view : views) {
        const auto* up = view != nullptr ? view->GetGameObject().GetComponent<Upgrade>() : nullptr;
        if (up != nullptr) {
            // A factor of 3 gives a rise of 2.0. With a factor of 1 or less both flags stay false,
            // but the item is still listed.
            const bool raises = up->Factor() > 1;
            items.push_back({view, up, raises && up->CostType == CostType::Balance,
                             raises && up->CostType == CostType::Investors, up->Factor() - 1.0});
        }
    }
    return items;
}

void ItemChoices::Cash(const std::vector<Item>& items, const RecordLookups& record, double balance,
                       std::vector<CashCandidate>& out) {
    out.clear();
    for (const auto& item : items) {
        const Upgrade& up = *item.upgrade;
        const int id = up.GeneratorIdToUpgrade;
        if (!item.cashRaises || (id != Upgrade::AllBusinesses && !record.Owned(id))) {
            continue;
        }
        const double cost = up.CalculateCost(record.LevelOf(up));
        // An infinite balance turns this filter off, which is how Simulator::CollectChoices lists
        // items at any price.
        if (cost > balance) {
            continue;
        }
        // Either kind multiplies what the business pays per second by its factor.
        out.push_back({item.view, id, cost, item.rise});
    }
}

double ItemChoices::CheapestCash(const std::vector<Item>& items, const PlayerData& pdata) {
    double cheapest = std::numeric_limits<double>::infinity();
    for (const auto& item : items) {
        if (ForCash(item, pdata)) {
            cheapest = std::min(cheapest, NextCost(*item.upgrade, pdata));
        }
    }
    return cheapest;
}

ItemChoices::Candidate ItemChoices::BestForInvestors(const std::vector<Item>& items, const PlayerData& pdata,
                                                     const std::function<double(int)>& incomeOf, double total) {
    Candidate best;
    best.gain = 1.0;
    // Written as a negation so that a NaN total is turned away along with zero and negative ones;
    // the ratio below divides by it.
    if (!(total > 0.0)) {
        return {};
    }
    const double e = pdata.InvestorEffectiveness;
    const double share = 1.0 + pdata.Investors * e;
    for (const auto& item : items) {
        const Upgrade* up = item.upgrade;
        if (!ForInvestors(item, pdata)) {
            continue;
        }
        const double cost = NextCost(*up, pdata);
        if (!(cost > 0.0) || cost > pdata.Investors) {
            continue;
        }
        const int id = up->GeneratorIdToUpgrade;
        const double part = id == Upgrade::AllBusinesses ? total : incomeOf(id);
        // New income over old. With a total of 100, a part of 40, a factor of 3, 1000 investors,
        // an effectiveness of 0.02 and a cost of 100: (100 + 80) * 19 / 21 / 100, about 1.63.
        const double ratio = (total + part * (up->Factor() - 1.0)) * (1.0 + (pdata.Investors - cost) * e) / share /
                             total;
        // Starting from 1.0, only an item that raises the income gets in, and on a tie the earlier
        // one stays.
        if (ratio > best.gain) {
            best = {item.view, id, cost, ratio};
        }
    }
    return best.view != nullptr ? best : Candidate{};
}

bool ItemChoices::AnyForInvestors(const std::vector<Item>& items, const PlayerData& pdata) {
    return std::any_of(items.begin(), items.end(), [&pdata](const Item& item) {
        if (!ForInvestors(item, pdata)) {
            return false;
        }
        // These price limits must match those in BestForInvestors, or the caller would skip items
        // it could choose. True promises only that one is affordable, not that it pays off.
        const double cost = NextCost(*item.upgrade, pdata);
        return cost > 0.0 && cost <= pdata.Investors;
    });
}

}  // namespace fe::sim
