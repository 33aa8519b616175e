/*
 * Evaluates one badge against a BadgeContext and puts its progress and reward into words. Check
 * and ObjectiveText both switch on Kind and read their sources through the same small helpers, so
 * a new kind needs a case in each. Check answers for the present moment and leaves IsEarned
 * untouched.
 */
#include "progression/Badge.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "economy/PlayerData.h"
#include "engine/ISettings.h"
#include "progression/StatsCollector.h"

namespace fe {

namespace {

// A statistic as the objective shows it: the shortest text that reads back to the value, so
// whole counts show no decimals and 4.99 dollars show as 4.99.
std::string DefaultNumber(double value) {
    char buffer[64];
    // to_chars turns to scientific notation where that is shorter, 100000 giving 1e+05.
    // ObjectiveText sends only values up to Min here, and the largest Min in the table is 200. The
    // buffer gets no closing zero, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Counts entries without looking at the units each one holds.
int DistinctOwned(const PlayerData& pdata) { return static_cast<int>(pdata.OwnedGenerators.size()); }

bool EveryBusinessHas(const PlayerData& pdata, int units) {
    // all_of is true for an empty range, so without this test a player with no business would
    // pass.
    if (DistinctOwned(pdata) < Badge::AllBusinesses) {
        return false;
    }
    return std::all_of(pdata.OwnedGenerators.begin(), pdata.OwnedGenerators.end(),
                       [units](const auto& entry) { return entry.second >= units; });
}

// Without statistics every value reads as 0, which fails any positive minimum.
double StatOf(const BadgeContext& context, const std::string& name) {
    return context.stats != nullptr ? context.stats->Get(name) : 0.0;
}

}  // namespace

std::string Badge::RewardText() const {
    switch (RewardType) {
        // The fe:: is needed because the member RewardType hides the type of the same name.
        case fe::RewardType::ProfitUpgrade:
            return "x" + std::to_string(RewardValue) + " Profit";
        case fe::RewardType::SpeedUpgrade:
            return "x" + std::to_string(RewardValue) + " Speed";
        default:
            return {};
    }
}

bool Badge::Check(const BadgeContext& context) const {
    const PlayerData* pdata = context.pdata;
    switch (Kind) {
        case BadgeKind::MinimumGeneratorBadge:
            return pdata != nullptr && DistinctOwned(*pdata) >= MaxGeneratorCount;
        case BadgeKind::AtLeastNGeneratorsBadge:
            return pdata != nullptr && EveryBusinessHas(*pdata, N);
        case BadgeKind::AllManagersBadge:
            return pdata != nullptr && static_cast<int>(pdata->HiredManagers.size()) >= MaxManagersCount;
        case BadgeKind::MinStatBadge:
            return StatOf(context, StatString) >= Min;
        case BadgeKind::AllUpgradesBadge:
            return pdata != nullptr && DistinctOwned(*pdata) >= AllBusinesses &&
                   static_cast<int>(pdata->BoughtUpgrades.size()) >= AllUpgradesCount;
        case BadgeKind::ShopItemBadge:
            // A flag that was never stored reads as 0, and only exactly 1 counts as bought.
            if (context.settings == nullptr || context.settings->GetInt(ShopItemKey, 0) != 1) {
                return false;
            }
            return !ShouldActivateAfterReset || context.resets > 0;
    }
    return false;
}

std::string Badge::ObjectiveText(const BadgeContext& context) const {
    const PlayerData* pdata = context.pdata;
    switch (Kind) {
        case BadgeKind::MinimumGeneratorBadge: {
            const int owned = pdata != nullptr ? DistinctOwned(*pdata) : 0;
            // A met condition shows the target itself, so 12 owned of 10 reads 10/10.
            return fmt::format("Businesses: {}/{}", Check(context) ? MaxGeneratorCount : owned, MaxGeneratorCount);
        }
        case BadgeKind::AtLeastNGeneratorsBadge:
            return fmt::format("Have at least {} of each generator.", N);
        case BadgeKind::AllManagersBadge:
            if (pdata == nullptr) {
                return {};
            }
            return fmt::format("Hired managers: {}/{}", pdata->HiredManagers.size(), MaxManagersCount);
        case BadgeKind::MinStatBadge: {
            const double value = StatOf(context, StatString);
            // Progress stops at the target: with Min 200, a value of 250 shows as 200/200 and 150
            // as 150/200.
            const std::string shown = value > Min ? std::to_string(Min) : DefaultNumber(value);
            return fmt::format("{}: {}/{}", DescString, shown, Min);
        }
        case BadgeKind::AllUpgradesBadge:
            // The 10 is fixed text, so a change of AllUpgradesCount has to be made here too.
            return "Buy at least 10 cash upgrades.";
        case BadgeKind::ShopItemBadge:
            return {};
    }
    return {};
}

}  // namespace fe
