/*
 * Puts up a full-screen popup that asks the player to approve or decline one purchase, and passes
 * the answer to the store. Show creates the root object, adds the component and calls Build, which
 * lays out the window and connects the buttons. Both answers go through _store, which Forget or
 * OnDestroy clears; after that a press does nothing. DestroyNextFrame puts destruction off by
 * posting it to a lane that the panel owns.
 */
#include "platform/SandboxStorePanel.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "platform/SandboxStore.h"

namespace fe::platform {
namespace {

// The last byte is alpha: 0xB3 is 179 of 255, so the black is about 70% opaque.
constexpr engine::Color kDim = engine::Color::FromHexRgba(0x000000B3);
constexpr engine::Color kWindow = engine::Color::FromHex(0xFFFFFF);
constexpr engine::Color kText = engine::Color::FromHex(0x1E2430);
constexpr engine::Color kApprove = engine::Color::FromHex(0x2E9E5B);
constexpr engine::Color kDecline = engine::Color::FromHex(0xC0392B);

engine::Label& AddText(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                       std::string text, float size, engine::Color color, bool bold = false) {
    auto& object = parent.CreateChild(std::move(name));
    object.Rect() = rect;
    auto& label = object.AddComponent<engine::Label>(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    return label;
}

engine::Button& AddButton(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                          std::string caption, engine::Color color) {
    auto& object = parent.CreateChild(std::move(name));
    object.Rect() = rect;
    auto& image = object.AddComponent<engine::Image>(color);
    image.SetCornerRadius(24.0f);
    auto& button = object.AddComponent<engine::Button>();
    AddText(object, "Label", engine::RectTransform::Stretch(), std::move(caption), 52.0f, engine::Color::White(), true);
    return button;
}

}  // namespace

// The store is kept as a plain pointer, so it must call Forget if it goes away before the panel.
// The strings are the panel's own, so the product given to Show may die earlier.
SandboxStorePanel::SandboxStorePanel(SandboxStore& store, std::string productId, std::string priceText)
    : _store(&store), _productId(std::move(productId)), _priceText(std::move(priceText)) {}

SandboxStorePanel& SandboxStorePanel::Show(engine::Scene& scene, SandboxStore& store, const StoreProduct& product) {
    auto& root = scene.CreateObject(ObjectName);
    root.Rect() = engine::RectTransform::Stretch();
    root.SetPopup(true);
    auto& panel = root.AddComponent<SandboxStorePanel>(store, product.Id, product.LocalizedPriceString);
    panel.Build();
    return panel;
}

void SandboxStorePanel::Build() {
    auto& root = GetGameObject();
    // The dimmed background catches every press, so nothing behind the panel can be
    // bought or opened while the store waits for an answer.
    auto& dim = root.AddComponent<engine::Image>(kDim);
    dim.SetRaycastTarget(true);

    auto& window = root.CreateChild("Window");
    window.Rect() = engine::RectTransform::Centered(0.0f, 0.0f, 880.0f, 760.0f);
    window.AddComponent<engine::Image>(kWindow).SetCornerRadius(36.0f);

    AddText(window, "Title", engine::RectTransform::TopLeft(40.0f, 40.0f, 800.0f, 100.0f), TitleText, 64.0f, kText,
            true);
    AddText(window, "Product", engine::RectTransform::TopLeft(40.0f, 190.0f, 800.0f, 90.0f), _productId, 48.0f, kText);
    AddText(window, "Price", engine::RectTransform::TopLeft(40.0f, 300.0f, 800.0f, 110.0f), _priceText, 72.0f, kText,
            true);

    // "Window", "Approve" and "Decline" are also spelled out in ApprovePath and DeclinePath, so
    // rename them together. The row fills the 880-wide window evenly: 40 + 380 + 40 + 380 + 40.
    _approve = &AddButton(window, "Approve", engine::RectTransform::TopLeft(40.0f, 560.0f, 380.0f, 150.0f), "Approve",
                          kApprove);
    _decline = &AddButton(window, "Decline", engine::RectTransform::TopLeft(460.0f, 560.0f, 380.0f, 150.0f), "Decline",
                          kDecline);
    // The handlers hold the panel, not the store: the panel outlives its buttons, and it
    // forgets the store when the store goes away first.
    GetGameObject().Keep(_approve->OnClick().Connect([this] { OnApprove(); }));
    GetGameObject().Keep(_decline->OnClick().Connect([this] { OnDecline(); }));
}

void SandboxStorePanel::OnApprove() {
    // Answering closes the panel, which may destroy this object at once: nothing of it is used afterwards.
    if (auto* store = _store) {
        store->Approve();
    }
}

// Reached from the Decline button and from the back key. The panel may be gone once the store
// returns, as in OnApprove.
void SandboxStorePanel::OnDecline() {
    if (auto* store = _store) {
        store->Decline();
    }
}

void SandboxStorePanel::DestroyNextFrame() {
    // The posted lambda captures this, so it goes through a lane that lives and dies with the
    // panel.
    if (!_lane) {
        _lane.emplace(GetEngine().MainThread());
    }
    _lane->Post([this] { GetGameObject().Destroy(); });
}

void SandboxStorePanel::OnDestroy() {
    if (auto* store = _store) {
        // Cleared before the call, so anything the store triggers in return finds no store to
        // answer.
        _store = nullptr;
        store->OnPanelDestroyed(*this);
    }
}

}  // namespace fe::platform
