#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace fe {

// Small helpers the scene builders use to lay out controls in the 1080 x 1920 reference layout.
class UiBuilder {
public:
    UiBuilder() = delete;

    // The root that holds every panel over the main screen, made on first use.
    static engine::GameObject& PanelsRoot(engine::Scene& scene);
    // The panels that cover the main screen: every panel built so far under the panels root
    // that spans the whole screen.
    static std::vector<engine::GameObject*> CoveringPanels(engine::Scene& scene);
    static engine::GameObject& Object(engine::GameObject& parent, std::string name, const engine::RectTransform& rect);
    static engine::Image& Panel(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                                engine::Color color, float cornerRadius = 0.0f);
    // A button with a background image and a centred label child named "Label".
    static engine::Button& Button(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                                  engine::Color color, std::string text, float fontSize, engine::Color textColor);
    // A bar in the `back` colour with a child "Fill" in the `fill` colour that fills it from the
    // left; returns the fill, empty.
    static engine::Image& Bar(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                              engine::Color back, engine::Color fill, float cornerRadius);
    // A closed modal panel: a backdrop that swallows taps (dimmed, or opaque for a full screen
    // that covers the main screen) and a card with a title; the card is handed out in `card`.
    static engine::GameObject& ModalPanel(engine::GameObject& root, const std::string& name, float cardHeight,
                                          const std::string& title, engine::GameObject** card, bool fullScreen = false);
    // The round "X" at the top right of a panel's card.
    static engine::Button& CloseButton(engine::GameObject& card);
    // While the panel is the topmost open thing, the back key runs `close`.
    static void CloseOnBack(engine::GameObject& panel, std::function<void()> close);
    // Every popup goes through here: it draws above every panel, whatever opened it, and the
    // back key closes it before anything under it, with `close` or else by hiding it.
    static void MakePopup(engine::GameObject& popup, std::function<void()> close = {});
    static engine::Label& Text(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                               std::string text, float fontSize, engine::Color color,
                               engine::HorizontalAlign align = engine::HorizontalAlign::Center);
};

}  // namespace fe
