#include "monetization/ItemView.h"

#include "engine/Engine.h"
#include "engine/Label.h"
#include "monetization/IAPManager.h"

namespace fe {

void ItemView::Update() {
    const auto frame = GetEngine().GetTime().FrameCount();
    if (frame != _lastFrame + 1) {
        _priced = false;
    }
    _lastFrame = frame;
    // The store answers a few frames after start, so an unpriced view keeps asking while shown.
    if (_priced || price == nullptr || IAPManager::instance == nullptr) {
        return;
    }
    if (const auto product = IAPManager::instance->GetProduct(productId)) {
        price->SetText(product->LocalizedPriceString);
        _priced = true;
    }
}

}  // namespace fe
