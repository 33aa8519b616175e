#include "economy/ProfitMultipliersView.h"

#include "economy/BalanceManager.h"
#include "economy/GeneralNumber.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

void ProfitMultipliersView::Start() { _profitMulView = GetGameObject().GetComponent<engine::Label>(); }

void ProfitMultipliersView::Update() {
    if (_profitMulView && BalanaceMan && BalanaceMan->PlayerData) {
        _profitMulView->SetText("x" + GeneralNumber::Format(BalanaceMan->PlayerData->GlobalProfitMultiplier));
    }
}

}  // namespace fe
