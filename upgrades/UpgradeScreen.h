#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "mvvm/ObservableCollection.h"
#include "upgrades/CashUpgradeViewModel.h"
#include "upgrades/UpgradeViewModel.h"

namespace fe {

namespace engine {
class GameObject;
}

class BalanceManager;
class IAPManager;
class ListView;

// The upgrade screen: the cash and the investor upgrades not bought yet, as two lists, their
// purchase, quick buy (unlocked once for coins) and the main screen's upgrade alert. The view
// models are made once when the screen first starts and live until the scene goes; the list
// entries are made on the first frame after, where the scene takes new components in one go.
// The screen need not be visible to run: it may sit on an object that is always active while
// its lists sit on a closed panel.
class UpgradeScreen : public engine::Component {
public:
    static constexpr int QuickBuyPrice = 100;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Buys one upgrade of a list of this screen; the caller has checked that it is affordable.
    // An upgrade that is no longer listed (bought already) is refused.
    void BuyUpgrade(UpgradeViewModel& vm);
    // Buys the listed cash upgrades from the cheapest up while the balance covers them.
    void QuickBuy();
    // Unlocks quick buy for QuickBuyPrice coins.
    void ResearchQuickBuy();
    // Whether the main screen shows its upgrade marker: a listed cash upgrade of an owned
    // business is affordable. False until the screen has started.
    bool CanShowUpgradeAlert() const;

    bool IsBuilt() const { return _built; }
    const std::vector<CashUpgradeViewModel*>& CashItems() const { return _cashItems; }
    const std::vector<UpgradeViewModel*>& InvestorItems() const { return _investorItems; }
    const std::shared_ptr<ObservableCollection<UpgradeViewModel*>>& CashSource() const { return _cashSource; }
    const std::shared_ptr<ObservableCollection<UpgradeViewModel*>>& InvestorSource() const { return _investorSource; }

    // Set in the scene.
    ListView* CashUpgradeListView = nullptr;
    ListView* InvestorUpgradeListView = nullptr;
    fe::BalanceManager* BalanceManager = nullptr;
    engine::GameObject* QuickBuyResearchContainer = nullptr;
    engine::GameObject* QuickBuyButton = nullptr;
    engine::GameObject* NotEnoughCoinsPopup = nullptr;

private:
    void Build();
    void FillLists();
    void ShowQuickBuy(bool researched);
    fe::IAPManager* Store() const;
    void Log(const std::string& line) const;

    // Every view model made at start; the lists below point into these.
    std::vector<std::unique_ptr<CashUpgradeViewModel>> _cashOwned;
    std::vector<std::unique_ptr<UpgradeViewModel>> _investorOwned;
    std::vector<CashUpgradeViewModel*> _cashItems;
    std::vector<UpgradeViewModel*> _investorItems;
    std::shared_ptr<ObservableCollection<UpgradeViewModel*>> _cashSource;
    std::shared_ptr<ObservableCollection<UpgradeViewModel*>> _investorSource;
    bool _built = false;
    bool _listsFilled = false;
};

}  // namespace fe
