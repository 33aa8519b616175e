#include "economy/CoinView.h"

#include <string>

#include "engine/Label.h"
#include "monetization/IAPManager.h"

namespace fe {

void CoinView::Update() {
    if (IAPManager && CoinsTextView) {
        CoinsTextView->SetText(std::to_string(IAPManager->Coins()));
    }
}

}  // namespace fe
