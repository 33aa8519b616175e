/*
 * Shows the coin count as plain digits, polling it every frame but setting the label only when it
 * changed.
 */
#include "economy/CoinView.h"

#include <string>

#include "engine/Label.h"
#include "monetization/IAPManager.h"

namespace fe {

void CoinView::Update() {
    if (IAPManager && CoinsTextView) {
        const int coins = IAPManager->Coins();
        if (_shown.Changed(coins)) {
            CoinsTextView->SetText(std::to_string(coins));
        }
    }
}

}  // namespace fe
