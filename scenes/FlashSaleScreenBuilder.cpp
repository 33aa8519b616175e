/*
 * Puts together a timed offer in three places: a manager on the shared services object, a button
 * on the main screen, and a modal panel whose screen component holds pointers to the labels it
 * fills in. Button presses go through that component's methods, so the closures here carry no
 * logic of their own. The manager is made first because the button and the screen are both tied to
 * it.
 */
#include "scenes/FlashSaleScreenBuilder.h"

#include "monetization/FlashSaleManager.h"
#include "monetization/FlashSaleScreen.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::HorizontalAlign;
using engine::RectTransform;

engine::GameObject& FlashSaleScreenBuilder::Build(engine::Scene& scene, engine::GameObject& main,
                                                  const MainScreenBuilder::Systems& systems) {
    auto& manager = systems.object->AddComponent<FlashSaleManager>();
    manager.IAPManager = systems.iap;

    // The button floats over the list's left edge, opposite the micromanager rush.
    auto& button = UiBuilder::Button(main, "FlashSaleButton", RectTransform::TopLeft(900, 1240, 150, 150),
                                     Palette::BusRed, "", 0, Palette::Paper);
    auto& icon = UiBuilder::Panel(button.GetGameObject(), "Icon", RectTransform::TopLeft(15, 8, 120, 100),
                                  engine::Color::White());
    // The picture spans 15 to 135 across and 8 to 108 down the 150 by 150 button, so it covers
    // most of it. With raycasts off, a tap there reaches the button underneath instead of stopping
    // at the picture.
    icon.SetPicture("gift4");
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    UiBuilder::Text(button.GetGameObject(), "Label", RectTransform::TopLeft(0, 104, 150, 40), "SALE", 32,
                    Palette::Paper);
    // The button starts hidden. The manager receives the whole game object, so it can switch the
    // button together with its icon and label.
    button.GetGameObject().SetActive(false);
    manager.FlashSaleButton = &button.GetGameObject();

    // ModalPanel hands the card back through this pointer, so the card can be used only after that
    // call. The labels go on the card, the component on the panel around it.
    engine::GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(UiBuilder::PanelsRoot(scene), "FlashSale", 1260, "Flash sale!", &card);
    auto& screen = panel.AddComponent<FlashSaleScreen>();
    // After the manager, which replaces an ended offer before the panel looks at it.
    screen.SetExecutionOrder(ViewOrder);
    screen.FlashSaleManager = &manager;
    screen.IAPManager = systems.iap;
    screen.ExpirationText = &UiBuilder::Text(*card, "ExpirationText", RectTransform::TopLeft(40, 120, 880, 60),
                                             "00:00:00", 44, Palette::BusRed);
    auto& picture = UiBuilder::Panel(*card, "RewardImage", RectTransform::TopLeft(340, 200, 280, 280),
                                     engine::Color::White());
    picture.SetPreserveAspect(true);
    screen.RewardImage = &picture;
    screen.CoinText = &UiBuilder::Text(*card, "CoinText", RectTransform::TopLeft(40, 500, 880, 80), "", 64,
                                       Palette::Night);
    screen.RewardText = &UiBuilder::Text(*card, "RewardText", RectTransform::TopLeft(40, 580, 880, 60), "", 46,
                                         Palette::TramGreen);
    screen.SaveText = &UiBuilder::Text(*card, "SaveText", RectTransform::TopLeft(40, 640, 880, 60), "", 46,
                                       Palette::BusRed);
    auto& description = UiBuilder::Text(*card, "DescriptionText", RectTransform::TopLeft(60, 710, 840, 150), "", 36,
                                        Palette::Road);
    description.SetWrap(true);
    screen.DescriptionText = &description;

    // The button's own caption stays empty. The price is a separate child label stretched over it,
    // which gives the screen a label it can rewrite.
    auto& buy = UiBuilder::Button(*card, "BuyButton", RectTransform::TopLeft(230, 880, 500, 140), Palette::Sun, "", 0,
                                  Palette::Night);
    screen.PriceText = &UiBuilder::Text(buy.GetGameObject(), "PriceText", RectTransform::Stretch(), "", 56,
                                        Palette::Night);
    screen.Button = &buy.GetGameObject();
    auto& notInterested = UiBuilder::Button(*card, "NotInterestedButton", RectTransform::TopLeft(230, 1060, 500, 110),
                                            Palette::Muted, "Not interested", 40, Palette::Paper);
    // A plain pointer copied into each closure. The component sits on the panel that keeps these
    // connections.
    auto* s = &screen;
    panel.Keep(buy.OnClick().Connect([s] { s->Buy(); }));
    panel.Keep(notInterested.OnClick().Connect([s] { s->NotInterested(); }));
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([s] { s->Close(); }));
    UiBuilder::CloseOnBack(panel, [s] { s->Close(); });
    // This connection starts at a main screen button but is kept by the panel, because its closure
    // calls the screen that lives there.
    panel.Keep(button.OnClick().Connect([s] { s->Show(); }));
    return panel;
}

// Finds the screen by path, so the name given to the panel in Build must stay in step with this
// one. Gives null when the scene has no such panel.
FlashSaleScreen* FlashSaleScreenBuilder::ScreenOf(engine::Scene& scene) {
    engine::GameObject* panel = scene.Find("Panels/FlashSale");
    return panel != nullptr ? panel->GetComponent<FlashSaleScreen>() : nullptr;
}

}  // namespace fe
