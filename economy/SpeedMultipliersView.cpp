/*
 * Writes the player's global speed multiplier, after an "x", into the label on the same object. It
 * polls every frame but formats the number only when it has changed.
 */
#include "economy/SpeedMultipliersView.h"

#include "economy/BalanceManager.h"
#include "economy/GeneralNumber.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

void SpeedMultipliersView::Start() { _view = GetGameObject().GetComponent<engine::Label>(); }

void SpeedMultipliersView::Update() {
    if (_view && BalanaceMan && BalanaceMan->PlayerData) {
        const double multiplier = BalanaceMan->PlayerData->GlobalSpeedMultiplier;
        if (_shown.Changed(multiplier)) {
            _view->SetText("x" + GeneralNumber::Format(multiplier));
        }
    }
}

}  // namespace fe
