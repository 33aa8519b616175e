/*
 * Turns an effect's kind and whole-number value into display text, either a short label or a full
 * sentence, and keeps no state between calls.
 */
#include "upgrades/UpgradeStringHelper.h"

namespace fe {

std::string UpgradeStringHelper::CreateUpgradeString(int value, UpgradeType type) {
    const std::string v = std::to_string(value);
    switch (type) {
        case UpgradeType::Profit:
            return "Profit x" + v;
        case UpgradeType::Time:
            return "Speed x" + v;
        case UpgradeType::InvestorEffectiveness:
            return "Bonus " + v + "%";
        case UpgradeType::FreeGenerators:
            return "+" + v + " units";
        case UpgradeType::FutureBalance:
            return "Future +" + v;
        case UpgradeType::AdvertisementBoost:
            return "Ad +" + v;
        // These two kinds fall through to the empty return. Naming them, with no default, lets a
        // compiler warn when a new kind is added and not handled here.
        case UpgradeType::Reward:
        case UpgradeType::Micromanager:
            break;
    }
    return {};
}

std::string UpgradeStringHelper::CreateDescription(int value, UpgradeType type) {
    const std::string v = std::to_string(value);
    switch (type) {
        case UpgradeType::Profit:
            return "Increase your profit by x" + v;
        case UpgradeType::Time:
            return "Increase your speed by x" + v;
        case UpgradeType::InvestorEffectiveness:
            return "Increase investor effectiveness by +" + v + "%";
        case UpgradeType::FreeGenerators:
            return "Adds another " + v + " units";
        // Every other kind gets an empty sentence, including FutureBalance and AdvertisementBoost,
        // which do have a short text above.
        default:
            break;
    }
    return {};
}

}  // namespace fe
