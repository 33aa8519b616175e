#include "frontend/sim/CoinSpender.h"

#include <algorithm>
#include <limits>

#include "economy/Generator.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/GameObject.h"
#include "monetization/IAPManager.h"
#include "monetization/ShopItem.h"
#include "monetization/ShopItemView.h"

namespace fe::sim {

namespace {

// The lump sums, the video boost, lootboxes and the micromanager are no lasting income.
bool Lasting(const ShopItem& item) {
    return item.Permanent && (item.UpgradeType == UpgradeType::Profit || item.UpgradeType == UpgradeType::Time);
}

bool Enhanced(const PlayerData& pd, int id) {
    const auto& enhanced = pd.EnhancedGenerators;
    return std::find(enhanced.begin(), enhanced.end(), id) != enhanced.end();
}

}  // namespace

std::vector<ShopItemView*> CoinSpender::LastingRows(const std::vector<ShopItemView*>& shop) {
    std::vector<ShopItemView*> rows;
    for (auto* view : shop) {
        // A row without its item yet is left for BuyBest to tell.
        const ShopItem* item = view->Item();
        if (item == nullptr || Lasting(*item)) {
            rows.push_back(view);
        }
    }
    return rows;
}

std::optional<CoinSpender::Purchase> CoinSpender::BuyBest(IAPManager& iap, const PlayerData& pd,
                                                          const std::vector<ShopItemView*>& shop,
                                                          const std::vector<SimpleGeneratorView*>& businesses,
                                                          const IncomeOf& incomeOf, const TotalIncome& totalIncome) {
    const int coins = iap.Coins();
    double bestScore = std::numeric_limits<double>::infinity();
    ShopItemView* bestItem = nullptr;
    SimpleGeneratorView* bestBusiness = nullptr;
    int bestPrice = 0;
    const auto weigh = [&](double gain, int price, ShopItemView* item, SimpleGeneratorView* business) {
        if (!(gain > 0.0) || price <= 0 || price > coins) {
            return;
        }
        // Coins per unit of lasting income: the smaller, the sooner the coins pay back.
        const double score = price / gain;
        if (score < bestScore) {
            bestScore = score;
            bestItem = item;
            bestBusiness = business;
            bestPrice = price;
        }
    };
    for (auto* view : shop) {
        const ShopItem* item = view->Item();
        if (item == nullptr || !Lasting(*item)) {
            continue;
        }
        // What the row would cost and bring is told before the view's own checks, which ask
        // much more and which most rows fail on the price anyway.
        if (item->Price <= 0 || item->Price > coins) {
            continue;
        }
        const double base = item->TargetId == -1 ? totalIncome() : incomeOf(item->TargetId);
        const int factor = item->UpgradeType == UpgradeType::Profit ? item->ProfitMultiplier : item->TimeMultiplier;
        const double gain = base * (factor - 1);
        if (!(gain > 0.0) || view->GetGameObject().IsDestroyed() || !view->CanBuy()) {
            continue;
        }
        weigh(gain, item->Price, view, nullptr);
    }
    for (auto* business : businesses) {
        const Generator* gen = business->Model();
        // Only a managed business runs its ten times faster cycles unattended.
        // The rows keep their enhancements in the record the player weighs: it is read there.
        if (gen == nullptr || gen->EnhancePrice <= 0 || gen->EnhancePrice > coins || Enhanced(pd, gen->Id) ||
            business->GeneratorsOwned() <= 0 || pd.HiredManagers.count(gen->Id) == 0) {
            continue;
        }
        weigh(incomeOf(gen->Id) * 9.0, gen->EnhancePrice, nullptr, business);
    }
    if (bestItem != nullptr) {
        const int target = bestItem->Item()->TargetId;
        const int itemId = bestItem->Item()->ItemId;
        bestItem->Buy();
        if (iap.Coins() == coins) {
            return std::nullopt;
        }
        return Purchase{"shop" + std::to_string(itemId), target, bestPrice};
    }
    if (bestBusiness != nullptr) {
        bestBusiness->EnhanceClick();
        if (iap.Coins() == coins) {
            return std::nullopt;
        }
        return Purchase{"enhance", bestBusiness->Model()->Id, bestPrice};
    }
    return std::nullopt;
}

}  // namespace fe::sim
