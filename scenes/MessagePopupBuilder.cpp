/*
 * Assembles a modal card with a wrapped message and an OK button; the caller supplies the object
 * name, title and text, and decides when to show it.
 */
#include "scenes/MessagePopupBuilder.h"

#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::RectTransform;

engine::GameObject& MessagePopupBuilder::Build(engine::GameObject& panels, const std::string& name,
                                               const std::string& title, const std::string& text) {
    engine::GameObject* card = nullptr;
    auto& popup = UiBuilder::ModalPanel(panels, name, 560, title, &card);
    auto& body = UiBuilder::Text(*card, "Message", RectTransform::TopLeft(60, 140, 840, 220), text, 42, Palette::Road);
    body.SetWrap(true);
    auto& ok = UiBuilder::Button(*card, "OkButton", RectTransform::TopLeft(280, 400, 400, 110), Palette::Sun, "OK", 48,
                                 Palette::Night);
    // OK only deactivates the popup, so the same object can be shown again later without being
    // rebuilt.
    popup.Keep(ok.OnClick().Connect([&popup] { popup.SetActive(false); }));
    UiBuilder::MakePopup(popup);
    return popup;
}

}  // namespace fe
