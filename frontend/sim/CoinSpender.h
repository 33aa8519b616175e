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

// How the greedy player spends coins: on the lasting shop booster (permanent, for all or for
// one business) or the enhancement that pays its coins back soonest, in income gained per
// coin, whenever the coins cover it. Coins come slowly, so they go to what outlives the run:
// a run-only booster is gone at the next reset.
class CoinSpender {
public:
    struct Purchase {
        std::string event;
        int target;
        int coins;
    };

    // Income per second of a business by id, and of all businesses. They are asked only for
    // what the coins cover, so a caller may measure the incomes when first asked.
    using IncomeOf = std::function<double(int)>;
    using TotalIncome = std::function<double()>;

    // The shop rows BuyBest would weigh: a row's item is set when the shop is built, and most
    // are lump sums or run-only boosters, so a caller that keeps the rows keeps only these.
    static std::vector<ShopItemView*> LastingRows(const std::vector<ShopItemView*>& shop);

    // Buys the best coin purchase the coins cover; nullopt when none pays anything.
    static std::optional<Purchase> BuyBest(IAPManager& iap, const PlayerData& pd,
                                           const std::vector<ShopItemView*>& shop,
                                           const std::vector<SimpleGeneratorView*>& businesses,
                                           const IncomeOf& incomeOf, const TotalIncome& totalIncome);
};

}  // namespace fe::sim
