/*
 * Builds the panel shown after an absence and hands its changing labels to a WelcomeBackView.
 * Build makes the modal panel first, then the view, then the texts and buttons. Both buttons and
 * the back action call methods of the view, so what a press does is decided there. systems.object
 * must be set, since the view is added to it.
 */
#include "scenes/WelcomeBackScreenBuilder.h"

#include "economy/WelcomeBackView.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

GameObject& WelcomeBackScreenBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    // ModalPanel fills in card, which the texts and buttons below need as their parent, so it has
    // to run first.
    auto& panel = UiBuilder::ModalPanel(panels, "WelcomeBack", 1000, "Welcome back!", &card);
    // The view sits on the always-active services object: it must hear the resume while its panel is closed.
    auto& welcome = systems.object->AddComponent<WelcomeBackView>();
    welcome.BalanceManager = systems.balance;
    welcome.Content = &panel;
    UiBuilder::Text(*card, "AwayCaption", RectTransform::TopLeft(60, 140, 840, 50), "You were away for", 36,
                    Palette::Road);
    welcome.OfflineTimeTextView = &UiBuilder::Text(*card, "OfflineTime", RectTransform::TopLeft(60, 190, 840, 80), "",
                                                   60, Palette::Night);
    UiBuilder::Text(*card, "EarnedCaption", RectTransform::TopLeft(60, 290, 840, 50), "Your managers earned", 36,
                    Palette::Road);
    welcome.OfflineBalanceTextView = &UiBuilder::Text(*card, "OfflineBalance", RectTransform::TopLeft(60, 340, 840, 90),
                                                      "", 72, Palette::TramGreen);
    welcome.OfflineBalanceWordTextView = &UiBuilder::Text(*card, "OfflineBalanceWord",
                                                          RectTransform::TopLeft(60, 430, 840, 50), "", 36,
                                                          Palette::Road);
    // The button has no caption of its own. Three texts are stacked inside its height of 170
    // instead: the caption from 10 to 60, the amount from 60 to 130 and the word from 126 to 166.
    auto& doubleButton = UiBuilder::Button(*card, "DoubleButton", RectTransform::TopLeft(60, 560, 840, 170),
                                           Palette::Sun, "", 0, Palette::Night);
    UiBuilder::Text(doubleButton.GetGameObject(), "Caption", RectTransform::TopLeft(0, 10, 840, 50),
                    "Watch a video to double it", 34, Palette::Night);
    welcome.DoubleBalanceTextView = &UiBuilder::Text(doubleButton.GetGameObject(), "DoubleBalance",
                                                     RectTransform::TopLeft(0, 60, 840, 70), "", 56, Palette::Night);
    welcome.DoubleBalanceWordTextView = &UiBuilder::Text(doubleButton.GetGameObject(), "DoubleBalanceWord",
                                                         RectTransform::TopLeft(0, 126, 840, 40), "", 30,
                                                         Palette::Road);
    // The panel keeps this connection but the view sits on the systems object, so the view has to
    // live as long as the panel can be pressed.
    panel.Keep(doubleButton.OnClick().Connect([&welcome] { welcome.WatchAd(); }));
    auto& continueButton = UiBuilder::Button(*card, "ContinueButton", RectTransform::TopLeft(280, 800, 400, 130),
                                             Palette::Road, "Continue", 48, Palette::Paper);
    panel.Keep(continueButton.OnClick().Connect([&welcome] { welcome.Continue(); }));
    // Going back runs the same Continue as the button, so leaving the panel that way does not skip
    // what the view does there.
    UiBuilder::CloseOnBack(panel, [&welcome] { welcome.Continue(); });
    return panel;
}

}  // namespace fe
