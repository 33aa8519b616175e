#include "scenes/PurchaseLoadingBuilder.h"

#include "monetization/IAPManager.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

GameObject& PurchaseLoadingBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    auto& loading = UiBuilder::Panel(panels, "PurchaseLoading", RectTransform::Stretch(), Palette::Shade)
                        .GetGameObject();
    UiBuilder::Text(loading, "Text", RectTransform::Centered(0, 0, 900, 100), "Purchase in progress...", 52,
                    Palette::Paper);
    loading.SetActive(false);
    // The store's answer closes it; the back key must not hide a purchase that is still running.
    UiBuilder::MakePopup(loading, [] {});
    systems.iap->PurchaseLoadingScreen = &loading;
    return loading;
}

}  // namespace fe
