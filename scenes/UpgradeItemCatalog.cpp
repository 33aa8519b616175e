#include "scenes/UpgradeItemCatalog.h"

#include <array>
#include <cmath>
#include <limits>

#include "scenes/BusinessCatalog.h"

namespace fe {

namespace {

constexpr std::array<int, UpgradeItemCatalog::Levels> UnitSteps{100, 200, 400, 800, 1600};
constexpr std::array<const char*, UpgradeItemCatalog::Levels> Numerals{"I", "II", "III", "IV", "V"};

// Past its named levels an item keeps getting dearer by step each purchase, up to the largest
// price its currency can hold. A price that stood still at its last entry would let a rich player
// buy the item's factor over and over and multiply profit without bound. The step is far larger
// than the factor, so the next level pays back ever slower: at a smaller step a player rich in
// cash (or in investors, which a claim gives back) bought levels faster than prices rose.
void ExtendTail(std::vector<double>& cost, double step, double ceiling) {
    while (cost.back() <= ceiling / step) {
        cost.push_back(cost.back() * step);
    }
}

std::vector<std::string> LevelNames(const std::string& stem) {
    std::vector<std::string> names;
    for (const char* numeral : Numerals) {
        names.push_back(stem + " " + numeral);
    }
    return names;
}

UpgradeItemRow BusinessItem(const BusinessConfig& business, UpgradeType type) {
    const bool profit = type == UpgradeType::Profit;
    const std::string name(business.name);
    const std::string stem = name + (profit ? " fare boost" : " tune-up");
    UpgradeItemRow row;
    row.objectName = std::string(profit ? "Profit_" : "Speed_") + std::to_string(business.id);
    row.generatorId = business.id;
    row.type = type;
    row.costType = CostType::Balance;
    row.factor = profit ? UpgradeItemCatalog::ProfitFactor : UpgradeItemCatalog::SpeedFactor;
    for (const int unit : UnitSteps) {
        // The units from `unit` up to three times as many, as the geometric sum of their prices.
        const double r = business.incrementFactor;
        const double units = business.baseCost * std::pow(r, unit) * (std::pow(r, 2 * unit) - 1.0) / (r - 1.0);
        row.cost.push_back(std::round(units * (profit ? 1.0 : 2.0)));
    }
    ExtendTail(row.cost, UpgradeItemCatalog::CashTailStep, std::numeric_limits<double>::max());
    row.names = LevelNames(stem);
    row.overflowName = stem + " Max";
    row.sprite = std::string(business.icon);
    return row;
}

std::vector<UpgradeItemRow> Build() {
    std::vector<UpgradeItemRow> rows;
    for (const auto& business : BusinessCatalog::All()) {
        rows.push_back(BusinessItem(business, UpgradeType::Profit));
        rows.push_back(BusinessItem(business, UpgradeType::Time));
    }
    UpgradeItemRow investors;
    investors.objectName = "Profit_All";
    investors.type = UpgradeType::Profit;
    investors.costType = CostType::Investors;
    investors.factor = 2;
    investors.cost = {1e3};
    ExtendTail(investors.cost, 1e6, std::numeric_limits<double>::max());
    investors.names = LevelNames("Shareholder summit");
    investors.overflowName = "Shareholder summit Max";
    investors.sprite = "ui_investor";
    rows.push_back(investors);

    UpgradeItemRow coins;
    coins.objectName = "Speed_All";
    coins.type = UpgradeType::Time;
    coins.costType = CostType::Coins;
    coins.factor = 2;
    coins.cost = {50};
    ExtendTail(coins.cost, 2.0, static_cast<double>(std::numeric_limits<int>::max()));
    coins.names = {"Green lights I", "Green lights II", "Green lights III", "Green lights IV"};
    coins.overflowName = "Green lights Max";
    coins.sprite = "ui_coin";
    rows.push_back(coins);
    return rows;
}

}  // namespace

const std::vector<UpgradeItemRow>& UpgradeItemCatalog::All() {
    static const std::vector<UpgradeItemRow> rows = Build();
    return rows;
}

std::string UpgradeItemCatalog::FaultOf(const UpgradeItemRow& row) {
    if (row.cost.empty()) {
        return "its Cost table is empty";
    }
    for (const double price : row.cost) {
        if (!(price > 0.0) || std::isinf(price)) {
            return "a price is not a positive amount";
        }
    }
    if (row.factor <= 0) {
        return "its factor is not positive";
    }
    if (row.type != UpgradeType::Profit && row.type != UpgradeType::Time) {
        return "it is neither a profit nor a speed item";
    }
    if (row.overflowName.empty()) {
        return "it has no overflow name";
    }
    return {};
}

}  // namespace fe
