/*
 * Builds the closing screen: a modal card with a message and a single button that calls Finish_Ok
 * on the game's interface. The panel keeps the button's connection.
 */
#include "scenes/EndgameScreenBuilder.h"

#include "app/GameUI.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

GameObject& EndgameScreenBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "Endgame", 1100, "Empire complete!", &card, true);
    auto& endText = UiBuilder::Text(*card, "Message", RectTransform::TopLeft(60, 160, 840, 500),
                                    "Your fortune has grown past every number there is. Start a new empire with "
                                    "1000 coins as a gift.",
                                    44, Palette::Road);
    // The message is far wider than its 840 units at this size, so it has to wrap.
    endText.SetWrap(true);
    // Copied out so the handler holds the pointer itself and not a reference to systems.
    auto* ui = systems.ui;
    panel.Keep(UiBuilder::Button(*card, "RestartButton", RectTransform::TopLeft(230, 820, 500, 160), Palette::Sun,
                                 "Start again", 52, Palette::Night)
                   .OnClick()
                   .Connect([ui] { ui->Finish_Ok(); }));
    // Only its button leaves this screen; the back key neither closes it nor quits from under it.
    UiBuilder::CloseOnBack(panel, {});
    return panel;
}

}  // namespace fe
