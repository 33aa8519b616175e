/*
 * Lays out the welcome card with a picture, a wrapped message and two buttons. The close button,
 * the start button and the popup's own dismissal share one handler, which deactivates the panel.
 */
#include "scenes/FirstTimeScreenBuilder.h"

#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::RectTransform;

engine::GameObject& FirstTimeScreenBuilder::Build(engine::GameObject& panels) {
    engine::GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "FirstTimeScreen", 820, "Welcome to Fare Empire", &card);
    auto& picture = UiBuilder::Panel(*card, "Picture", RectTransform::TopLeft(380, 140, 200, 200),
                                     engine::Color::White());
    picture.SetPicture("biz_rickshaw");
    picture.SetPreserveAspect(true);
    auto& body = UiBuilder::Text(*card, "Message", RectTransform::TopLeft(60, 360, 840, 240),
                                 "One rickshaw, one street, one dream. Carry passengers, buy more vehicles and "
                                 "grow the biggest transport empire in town.",
                                 42, Palette::Road);
    body.SetWrap(true);
    // The capture refers to the panel object, not to a local, so it still holds after Build
    // returns. The connections made with it are kept by that same panel, so they belong to the
    // object they act on.
    auto close = [&panel] { panel.SetActive(false); };
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect(close));
    auto& start = UiBuilder::Button(*card, "StartButton", RectTransform::TopLeft(230, 640, 500, 130), Palette::Sun,
                                    "Let's go!", 52, Palette::Night);
    panel.Keep(start.OnClick().Connect(close));
    // Over the guide's first note, which waits underneath until the welcome is put away.
    UiBuilder::MakePopup(panel, close);
    return panel;
}

}  // namespace fe
