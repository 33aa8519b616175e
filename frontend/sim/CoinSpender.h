#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fe {
class IAPManager;
class PlayerData;
class ShopItemView;
class SimpleGeneratorView;
}  // namespace fe

namespace fe::sim {

// How the greedy player spends coins: on the shop booster or the enhancement that pays its
// coins back soonest, in income gained per coin, whenever the coins cover it.
class CoinSpender {
public:
    // A permanent booster or an enhancement keeps paying after resets; a run-only booster
    // pays for one run. The greedy player counts on this many runs ahead.
    static constexpr double RunsAhead = 4.0;

    struct Purchase {
        std::string event;
        int target;
        int coins;
    };

    // Income per second of a business by id, and of all businesses.
    using IncomeOf = std::function<double(int)>;

    // Buys the best coin purchase the coins cover; nullopt when none pays anything.
    static std::optional<Purchase> BuyBest(IAPManager& iap, const PlayerData& pd,
                                           const std::vector<ShopItemView*>& shop,
                                           const std::vector<SimpleGeneratorView*>& businesses,
                                           const IncomeOf& incomeOf, double totalIncome);
};

}  // namespace fe::sim
