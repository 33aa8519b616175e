#include "upgrades/UpgradeScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GlobalRefs.h"
#include "economy/BalanceManager.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "monetization/IAPManager.h"
#include "monetization/NotEnoughCoinsScreen.h"
#include "mvvm/ListView.h"
#include "upgrades/UpgradesDB.h"

namespace fe {

namespace {

// A catalogue amount is a whole number after loading; anything beyond the int range is kept at its edge.
std::int32_t WholeAmount(double amount) {
    if (std::isnan(amount)) {
        return 0;
    }
    const double clamped = std::clamp(amount, -2147483648.0, 2147483647.0);
    return static_cast<std::int32_t>(clamped);
}

template <typename VM>
void Fill(VM& vm, const SerializedUpgrade& row, std::int32_t id, bool useInvestors, UpgradeScreen* parent) {
    vm.Id = id;
    vm.GeneratorIdToUpgrade = row.Id;
    // Set before the price, so that the price is written in investors.
    vm.UseInvestors = useInvestors;
    vm.SetTitle(row.Name);
    vm.SetPrice(row.Cost);
    vm.SetUpgrade(row.Type, WholeAmount(row.Ammount));
    vm.SetSprite(UpgradeViewModel::SpriteFor(row.Id));
    vm.SetParent(parent);
}

// Removes the first view model with the identity; returns whether there was one.
template <typename VM>
bool RemoveFirst(std::vector<VM*>& items, std::int32_t id) {
    const auto it = std::find_if(items.begin(), items.end(), [id](const VM* vm) { return vm->Id == id; });
    if (it == items.end()) {
        return false;
    }
    items.erase(it);
    return true;
}

}  // namespace

void UpgradeScreen::Start() { Build(); }

void UpgradeScreen::Update() {
    if (!_listsFilled) {
        FillLists();
    }
}

void UpgradeScreen::FillLists() {
    _listsFilled = true;
    if (CashUpgradeListView != nullptr) {
        CashUpgradeListView->SetDataSource(_cashSource);
    }
    if (InvestorUpgradeListView != nullptr) {
        InvestorUpgradeListView->SetDataSource(_investorSource);
    }
}

void UpgradeScreen::Build() {
    if (_built) {
        return;
    }
    _built = true;
    const auto* cash = UpgradesDB::Upgrades();
    const auto* investors = UpgradesDB::InvestorUpgrades();
    if (cash == nullptr || investors == nullptr) {
        Log("UpgradeScreen: the upgrade catalogue is not loaded; the lists stay empty.");
    }
    if (cash != nullptr) {
        _cashOwned.reserve(cash->size());
        for (std::size_t p = 0; p < cash->size(); ++p) {
            auto& vm = *_cashOwned.emplace_back(std::make_unique<CashUpgradeViewModel>());
            Fill(vm, (*cash)[p], static_cast<std::int32_t>(p), false, this);
            _cashItems.push_back(&vm);
        }
    }
    if (investors != nullptr) {
        _investorOwned.reserve(investors->size());
        for (std::size_t p = 0; p < investors->size(); ++p) {
            auto& vm = *_investorOwned.emplace_back(std::make_unique<UpgradeViewModel>());
            Fill(vm, (*investors)[p], UpgradeViewModel::InvestorIdBase + static_cast<std::int32_t>(p), true, this);
            _investorItems.push_back(&vm);
        }
    }

    const PlayerData* pd = BalanceManager != nullptr ? BalanceManager->PlayerData.get() : nullptr;
    if (pd == nullptr) {
        Log("UpgradeScreen has no player record; every upgrade is listed.");
    } else {
        for (const std::int32_t id : pd->BoughtUpgrades) {
            if (!RemoveFirst(_cashItems, id)) {
                RemoveFirst(_investorItems, id);
            }
        }
    }

    _cashSource = std::make_shared<ObservableCollection<UpgradeViewModel*>>(
        std::vector<UpgradeViewModel*>(_cashItems.begin(), _cashItems.end()));
    _investorSource = std::make_shared<ObservableCollection<UpgradeViewModel*>>(_investorItems);
    GlobalRefs::CashUVMs = &_cashItems;
    ShowQuickBuy(pd != nullptr && pd->IsQuickBuyResearched);
}

void UpgradeScreen::OnDestroy() {
    if (GlobalRefs::CashUVMs == &_cashItems) {
        GlobalRefs::CashUVMs = nullptr;
    }
}

void UpgradeScreen::BuyUpgrade(UpgradeViewModel& vm) {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        Log("UpgradeScreen has no balance manager with a player record; nothing is bought.");
        return;
    }
    auto& source = vm.UseInvestors ? _investorSource : _cashSource;
    const auto* items = source ? &source->Items() : nullptr;
    const auto at = items ? std::find(items->begin(), items->end(), &vm)
                          : std::vector<UpgradeViewModel*>::const_iterator{};
    if (items == nullptr || at == items->end()) {
        // A second press before the entry is gone, or an upgrade of another screen.
        Log("UpgradeScreen: upgrade " + std::to_string(vm.Id) + " is not on offer; it is not bought again.");
        return;
    }
    // The entry's button may still show an earlier moment: the price is checked now. Quick buy
    // may buy rows of businesses not owned, so only the money counts here.
    const double available = vm.UseInvestors ? BalanceManager->PlayerData->Investors : BalanceManager->Balance;
    if (!(vm.Price() <= available)) {
        Log("UpgradeScreen: upgrade " + std::to_string(vm.Id) + " costs more than there is now; it is not bought.");
        return;
    }
    const auto index = static_cast<std::size_t>(at - items->begin());
    // Recorded before the purchase saves, so the one save that stores the effect also stores
    // that it was bought: no restart can offer it a second time.
    BalanceManager->PlayerData->BoughtUpgrades.push_back(vm.Id);
    BalanceManager->BuyUpgradeViewModel(vm, false);
    source->RemoveAt(index);
}

void UpgradeScreen::QuickBuy() {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData || !BalanceManager->PlayerData->IsQuickBuyResearched ||
        !_cashSource) {
        return;
    }
    // A copy: each purchase removes from the source being walked.
    const std::vector<UpgradeViewModel*> snapshot = _cashSource->Items();
    for (UpgradeViewModel* vm : snapshot) {
        if (!(BalanceManager->Balance >= vm->Price())) {
            break;
        }
        BuyUpgrade(*vm);
    }
}

void UpgradeScreen::ResearchQuickBuy() {
    if (BalanceManager == nullptr || !BalanceManager->PlayerData) {
        Log("UpgradeScreen has no player record; quick buy cannot be unlocked.");
        return;
    }
    PlayerData& pd = *BalanceManager->PlayerData;
    if (pd.IsQuickBuyResearched) {
        return;
    }
    IAPManager* store = Store();
    if (store == nullptr) {
        Log("UpgradeScreen has no coin store; quick buy cannot be unlocked.");
        return;
    }
    if (store->Coins() < QuickBuyPrice) {
        NotEnoughCoinsScreen::ShowOn(NotEnoughCoinsPopup, QuickBuyPrice);
        return;
    }
    store->SetCoins(store->Coins() - QuickBuyPrice);
    pd.IsQuickBuyResearched = true;
    // The coins and the flag reach the device in one flush, so neither can be lost alone.
    pd.Save();
    ShowQuickBuy(true);
}

bool UpgradeScreen::CanShowUpgradeAlert() const {
    if (!_built || !_cashSource || BalanceManager == nullptr || !BalanceManager->PlayerData) {
        return false;
    }
    const double balance = BalanceManager->Balance;
    const auto& owned = BalanceManager->PlayerData->OwnedGenerators;
    // The list is sorted by price, so the walk ends at the first upgrade the balance does not cover.
    for (const UpgradeViewModel* vm : _cashSource->Items()) {
        if (!(vm->Price() <= balance)) {
            return false;
        }
        if (vm->GeneratorIdToUpgrade >= 0 && owned.count(vm->GeneratorIdToUpgrade) > 0) {
            return true;
        }
    }
    return false;
}

void UpgradeScreen::ShowQuickBuy(bool researched) {
    if (QuickBuyResearchContainer != nullptr) {
        QuickBuyResearchContainer->SetActive(!researched);
    }
    if (QuickBuyButton != nullptr) {
        QuickBuyButton->SetActive(researched);
    }
}

IAPManager* UpgradeScreen::Store() const {
    if (BalanceManager != nullptr && BalanceManager->IAPManager != nullptr) {
        return BalanceManager->IAPManager;
    }
    return GlobalRefs::IAP;
}

void UpgradeScreen::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

}  // namespace fe
