/*
 * Start looks up the button on the same object once, and Update then sets its usability anew from
 * the store's coin count.
 */
#include "monetization/CoinCountChecker.h"

#include <fmt/format.h>

#include "app/GlobalRefs.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "monetization/IAPManager.h"

namespace fe {

void CoinCountChecker::Start() {
    _btn = GetGameObject().GetComponent<engine::Button>();
    if (_btn == nullptr) {
        GetEngine().GetLog().Write(fmt::format("CoinCountChecker on \"{}\" has no button beside it; it checks nothing.",
                                               GetGameObject().Name()));
    }
}

void CoinCountChecker::Update() {
    if (_btn == nullptr) {
        return;
    }
    // The store set in the scene wins over the global one; with neither, the button is unusable.
    // Coins equal to the price are enough.
    const fe::IAPManager* store = IAPManager != nullptr ? IAPManager : GlobalRefs::IAP;
    _btn->SetInteractable(store != nullptr && store->Coins() >= RequiredCoins);
}

}  // namespace fe
