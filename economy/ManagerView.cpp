/*
 * Keeps one hire entry in step with the player record and the balance. Start() finds the Manager
 * on the same object and fills in the fixed texts and picture, Update() works out each frame
 * whether a hire is possible, and HireManager() passes a tap on to the balance manager. The
 * record's set of hired managers decides what counts as bought; the flag here only mirrors it.
 */
#include "economy/ManagerView.h"

#include "economy/BalanceManager.h"
#include "economy/Manager.h"
#include "economy/PlayerData.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"

namespace fe {

// If the Manager or the balance manager is missing, the early return leaves the labels unfilled,
// and the same checks in Update() and HireManager() keep the entry inert.
void ManagerView::Start() {
    _man = GetGameObject().GetComponent<Manager>();
    if (BuyButton != nullptr) {
        _buttonAnimator = BuyButton->GetGameObject().GetComponent<engine::Animator>();
    }
    if (_man == nullptr || BalanceManager == nullptr) {
        GetEngine().GetLog().Write("ManagerView " + GetGameObject().Path() +
                                   " needs a Manager on its object and the balance manager; the entry stays inert.");
        return;
    }
    if (DescriptionView != nullptr) {
        DescriptionView->SetText(_man->Description);
    }
    const auto* pdata = BalanceManager->PlayerData.get();
    if (pdata != nullptr && pdata->HiredManagers.count(_man->GeneratorIdToManage) > 0) {
        if (BuyButton != nullptr) {
            BuyButton->GetGameObject().SetActive(false);
        }
        if (Checkmark != nullptr) {
            Checkmark->SetActive(true);
        }
        _bought = true;
    }
    if (Icon != nullptr) {
        Icon->SetPicture(Sprite);
    }
    if (NameView != nullptr) {
        NameView->SetText(_man->Name);
    }
    if (PriceView != nullptr) {
        PriceView->SetText(BalanceManager->Currency.CreatePriceString(_man->Cost, false, " ", true));
    }
}

void ManagerView::Update() {
    if (_man == nullptr || BalanceManager == nullptr || !BalanceManager->PlayerData) {
        return;
    }
    const auto& pdata = *BalanceManager->PlayerData;
    const int id = _man->GeneratorIdToManage;
    // Read anew each frame, so a hire made by other code shows up here too and overrides what
    // Start() or HireManager() last set.
    _bought = pdata.HiredManagers.count(id) > 0;
    const bool owned = pdata.OwnedGenerators.count(id) > 0;
    // With a cost of 1000 and the business owned, a balance of 1000 is enough and 999 is not; once
    // the manager is hired, no balance makes this true.
    const bool canHire = BalanceManager->Balance >= _man->Cost && owned && !_bought;
    if (BuyButton != nullptr) {
        BuyButton->SetInteractable(canHire);
    }
    if (PriceView != nullptr) {
        PriceView->SetColor(canHire ? engine::Color::White() : DisabledTextColor);
    }
    if (Checkmark != nullptr && (canHire || !_bought)) {
        Checkmark->SetActive(canHire);
    }
}

void ManagerView::HireManager() {
    if (_man == nullptr || BalanceManager == nullptr || !BalanceManager->PlayerData) {
        return;
    }
    // This is a reference to the live record, not a copy, so the second count below sees a hire
    // made by the call in between.
    const auto& pdata = *BalanceManager->PlayerData;
    const int id = _man->GeneratorIdToManage;
    if (pdata.HiredManagers.count(id) > 0 || pdata.OwnedGenerators.count(id) == 0) {
        // A tap that lands after the hire, or before the business is owned, hires nobody.
        GetEngine().GetLog().Write("ManagerView: the manager of business " + std::to_string(id) +
                                   " cannot be hired now; nothing is charged.");
        return;
    }
    BalanceManager->HireManager(*_man, false);
    // A hire the balance manager refused (no such business, too little money) leaves the entry as it was.
    if (pdata.HiredManagers.count(id) == 0) {
        return;
    }
    // The button is only disabled here and gets its "exit" trigger, while Start() hides it
    // outright for a manager hired earlier.
    if (BuyButton != nullptr) {
        BuyButton->SetInteractable(false);
    }
    if (_buttonAnimator != nullptr) {
        _buttonAnimator->SetTrigger("exit");
    }
    if (Checkmark != nullptr) {
        Checkmark->SetActive(true);
    }
    _bought = true;
}

}  // namespace fe
