#pragma once

#include <optional>
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/IBackHandler.h"
#include "engine/MainThreadLane.h"
#include "engine/Scene.h"
#include "platform/StoreProduct.h"

namespace fe::platform {

class SandboxStore;

// The sandbox store's confirmation panel: a dimmed screen with the product, its price and
// two buttons, built as a new root object on top of the active scene, as a popup so that it
// draws above the game's own popups too. Approve and Decline
// answer the store; the panel closes itself through the store.
class SandboxStorePanel final : public engine::Component, public engine::IBackHandler {
public:
    static constexpr const char* ObjectName = "SandboxStorePanel";
    static constexpr const char* TitleText = "Sandbox store";
    static constexpr const char* ApprovePath = "SandboxStorePanel/Window/Approve";
    static constexpr const char* DeclinePath = "SandboxStorePanel/Window/Decline";

    SandboxStorePanel(SandboxStore& store, std::string productId, std::string priceText);

    // Builds the panel over everything else in the scene and returns it.
    static SandboxStorePanel& Show(engine::Scene& scene, SandboxStore& store, const StoreProduct& product);

    void OnDestroy() override;
    std::string TypeName() const override { return "SandboxStorePanel"; }
    // The back key answers the store as a decline, before anything under the panel closes.
    void OnBackKey() override { OnDecline(); }

    // Destroys the panel at the start of the next frame, unless it is gone by then.
    void DestroyNextFrame();

private:
    friend class SandboxStore;
    void Build();
    // The store no longer answers through this panel (it closed it, or is gone).
    void Forget() { _store = nullptr; }
    void OnApprove();
    void OnDecline();

    SandboxStore* _store;
    std::string _productId;
    std::string _priceText;
    engine::Button* _approve = nullptr;
    engine::Button* _decline = nullptr;
    // Opened when the panel first defers its own destruction; it goes with the panel.
    std::optional<engine::MainThreadLane> _lane;
};

}  // namespace fe::platform
