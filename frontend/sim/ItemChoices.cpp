#include "frontend/sim/ItemChoices.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>

#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeView.h"

namespace fe::sim {

namespace {

// What the record says of the businesses the catalogue numbers: which are owned and the level
// of each kind of item, read from its maps once for a walk of every item rather than looked up
// in them for each item. An id past the table is looked up in the record.
class RecordTable {
public:
    explicit RecordTable(const PlayerData& pdata) : _pdata(pdata) {
        for (const auto& [id, units] : pdata.OwnedGenerators) {
            if (const auto at = Slot(id)) {
                _owned[*at] = true;
            }
        }
        Fill(pdata.ProfitUpgradeLevel, _profitLevel);
        Fill(pdata.SpeedUpgradeLevel, _speedLevel);
    }

    bool Owned(int id) const {
        const auto at = Slot(id);
        return at ? _owned[*at] : _pdata.OwnedGenerators.contains(id);
    }

    // Upgrade::LevelIn, read from the table.
    int LevelOf(const Upgrade& up) const {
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

private:
    // Every business id from AllBusinesses up.
    static constexpr int Ids = 32;
    using Table = std::array<int, Ids>;

    static std::optional<std::size_t> Slot(int id) {
        if (id < Upgrade::AllBusinesses || id >= Upgrade::AllBusinesses + Ids) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(id - Upgrade::AllBusinesses);
    }
    // A level below one counts as none bought, as LevelIn reads it.
    static void Fill(const std::map<int, int>& levels, Table& table) {
        table.fill(0);
        for (const auto& [id, level] : levels) {
            if (const auto at = Slot(id)) {
                table[*at] = level > 0 ? level : 0;
            }
        }
    }

    const PlayerData& _pdata;
    std::array<bool, Ids> _owned{};
    Table _profitLevel{};
    Table _speedLevel{};
};

// The items of a currency that a purchase would raise: a factor above one, on a business owned
// or on all of them.
bool Weighed(const Upgrade& up, CostType currency, const RecordTable& record) {
    if (up.CostType != currency || up.Factor() <= 1) {
        return false;
    }
    const int id = up.GeneratorIdToUpgrade;
    return id == Upgrade::AllBusinesses || record.Owned(id);
}

double NextCost(const Upgrade& up, const RecordTable& record) { return up.CalculateCost(record.LevelOf(up)); }

}  // namespace

std::vector<ItemChoices::Item> ItemChoices::Find(const std::vector<UpgradeView*>& views) {
    std::vector<Item> items;
    items.reserve(views.size());
    for (auto* view : views) {
        const auto* up = view != nullptr ? view->GetGameObject().GetComponent<Upgrade>() : nullptr;
        if (up != nullptr) {
            items.push_back({view, up});
        }
    }
    return items;
}

void ItemChoices::Cash(const std::vector<Item>& items, const PlayerData& pdata,
                       const std::function<double(int)>& incomeOf, double total, double balance,
                       std::vector<Candidate>& out) {
    out.clear();
    const RecordTable record(pdata);
    for (const auto& [view, up] : items) {
        if (!Weighed(*up, CostType::Balance, record)) {
            continue;
        }
        const double cost = NextCost(*up, record);
        if (cost > balance) {
            continue;
        }
        const int id = up->GeneratorIdToUpgrade;
        // Either kind multiplies what the business pays per second by its factor.
        const double income = id == Upgrade::AllBusinesses ? total : incomeOf(id);
        out.push_back({view, id, cost, income * (up->Factor() - 1.0)});
    }
}

double ItemChoices::CheapestCash(const std::vector<Item>& items, const PlayerData& pdata) {
    double cheapest = std::numeric_limits<double>::infinity();
    const RecordTable record(pdata);
    for (const auto& item : items) {
        if (Weighed(*item.upgrade, CostType::Balance, record)) {
            cheapest = std::min(cheapest, NextCost(*item.upgrade, record));
        }
    }
    return cheapest;
}

ItemChoices::Candidate ItemChoices::BestForInvestors(const std::vector<Item>& items, const PlayerData& pdata,
                                                     const std::function<double(int)>& incomeOf, double total) {
    Candidate best;
    best.gain = 1.0;
    if (!(total > 0.0)) {
        return {};
    }
    const double e = pdata.InvestorEffectiveness;
    const double share = 1.0 + pdata.Investors * e;
    const RecordTable record(pdata);
    for (const auto& [view, up] : items) {
        if (!Weighed(*up, CostType::Investors, record)) {
            continue;
        }
        const double cost = NextCost(*up, record);
        if (!(cost > 0.0) || cost > pdata.Investors) {
            continue;
        }
        const int id = up->GeneratorIdToUpgrade;
        const double part = id == Upgrade::AllBusinesses ? total : incomeOf(id);
        const double ratio = (total + part * (up->Factor() - 1.0)) * (1.0 + (pdata.Investors - cost) * e) / share /
                             total;
        if (ratio > best.gain) {
            best = {view, id, cost, ratio};
        }
    }
    return best.view != nullptr ? best : Candidate{};
}

bool ItemChoices::AnyForInvestors(const std::vector<Item>& items, const PlayerData& pdata) {
    const RecordTable record(pdata);
    return std::any_of(items.begin(), items.end(), [&pdata, &record](const Item& item) {
        if (!Weighed(*item.upgrade, CostType::Investors, record)) {
            return false;
        }
        const double cost = NextCost(*item.upgrade, record);
        return cost > 0.0 && cost <= pdata.Investors;
    });
}

}  // namespace fe::sim
