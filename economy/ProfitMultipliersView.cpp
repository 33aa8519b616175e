/*
 * Polls the player record every frame and rewrites the label found at start only when the global
 * profit multiplier has changed.
 */
#include "economy/ProfitMultipliersView.h"

#include "economy/BalanceManager.h"
#include "economy/GeneralNumber.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

void ProfitMultipliersView::Start() { _profitMulView = GetGameObject().GetComponent<engine::Label>(); }

void ProfitMultipliersView::Update() {
    // A manager or record that is still null only skips this frame; a label missing at Start is
    // not looked up again.
    if (_profitMulView && BalanaceMan && BalanaceMan->PlayerData) {
        const double multiplier = BalanaceMan->PlayerData->GlobalProfitMultiplier;
        if (_shown.Changed(multiplier)) {
            _profitMulView->SetText("x" + GeneralNumber::Format(multiplier));
        }
    }
}

}  // namespace fe
