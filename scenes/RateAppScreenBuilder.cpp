/*
 * Builds the rating prompt and routes its answers to GameUI: one button calls Rate, while the
 * other button and the back key both call CloseRate. The panel does not hide itself here, so
 * closing is left to those calls.
 */
#include "scenes/RateAppScreenBuilder.h"

#include "app/GameUI.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

GameObject& RateAppScreenBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "RateApp", 760, "Enjoying Fare Empire?", &card);
    auto& rateText = UiBuilder::Text(*card, "Message", RectTransform::TopLeft(60, 150, 840, 260),
                                     "Tell others what you think and get 10 coins.", 42, Palette::Road);
    rateText.SetWrap(true);
    // The handlers copy this pointer instead of referring to systems, which need not outlive the
    // call. The GameUI object itself must live as long as the buttons can be pressed.
    auto* ui = systems.ui;
    panel.Keep(UiBuilder::Button(*card, "RateButton", RectTransform::TopLeft(80, 500, 380, 140), Palette::Sun, "Rate",
                                 48, Palette::Night)
                   .OnClick()
                   .Connect([ui] { ui->Rate(); }));
    panel.Keep(UiBuilder::Button(*card, "LaterButton", RectTransform::TopLeft(500, 500, 380, 140), Palette::Road,
                                 "Later", 48, Palette::Paper)
                   .OnClick()
                   .Connect([ui] { ui->CloseRate(); }));
    UiBuilder::CloseOnBack(panel, [ui] { ui->CloseRate(); });
    return panel;
}

}  // namespace fe
