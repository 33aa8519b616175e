/*
 * Lays out UI objects in layers: Object creates a child and places it, Panel adds an image to
 * that, and Button, Bar and ModalPanel are composed from panels and texts. The helpers mostly
 * return the component a caller will go on adjusting, whose GetGameObject gives the parent for
 * further children. Panels over the main screen share one root, found by its name in the scene.
 */
#include "scenes/UiBuilder.h"

#include <utility>

#include "engine/BackAction.h"
#include "scenes/Palette.h"

namespace fe {

engine::GameObject& UiBuilder::PanelsRoot(engine::Scene& scene) {
    if (engine::GameObject* root = scene.Find("Panels")) {
        return *root;
    }
    auto& root = scene.CreateObject("Panels");
    root.Rect() = engine::RectTransform::Stretch();
    return root;
}

std::vector<engine::GameObject*> UiBuilder::CoveringPanels(engine::Scene& scene) {
    auto& root = PanelsRoot(scene);
    // Only size is compared, not position or whether a panel is active, so closed panels count
    // too. With a root of 1080 x 1920, a strip of 840 x 80 is left out.
    const auto screen = root.WorldRect();
    std::vector<engine::GameObject*> panels;
    // A toast such as the achievement card sits under the root too, but leaves the screen usable.
    for (engine::GameObject* panel : root.Children()) {
        const auto rect = panel->WorldRect();
        if (rect.width >= screen.width && rect.height >= screen.height) {
            panels.push_back(panel);
        }
    }
    return panels;
}

engine::GameObject& UiBuilder::Object(engine::GameObject& parent, std::string name, const engine::RectTransform& rect) {
    auto& o = parent.CreateChild(std::move(name));
    o.Rect() = rect;
    return o;
}

engine::Image& UiBuilder::Panel(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                                engine::Color color, float cornerRadius) {
    auto& image = Object(parent, std::move(name), rect).AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

engine::Button& UiBuilder::Button(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                                  engine::Color color, std::string text, float fontSize, engine::Color textColor) {
    auto& image = Panel(parent, std::move(name), rect, color, 24.0f);
    auto& object = image.GetGameObject();
    auto& button = object.AddComponent<engine::Button>();
    // With an empty text there is no "Label" child at all, so code that looks one up must allow
    // for its absence.
    if (!text.empty()) {
        Text(object, "Label", engine::RectTransform::Stretch(), std::move(text), fontSize, textColor);
    }
    return button;
}

engine::Label& UiBuilder::Text(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                               std::string text, float fontSize, engine::Color color, engine::HorizontalAlign align) {
    auto& label = Object(parent, std::move(name), rect).AddComponent<engine::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(align, engine::VerticalAlign::Middle);
    return label;
}

engine::Image& UiBuilder::Bar(engine::GameObject& parent, std::string name, const engine::RectTransform& rect,
                              engine::Color back, engine::Color fill, float cornerRadius) {
    auto& bar = Panel(parent, std::move(name), rect, back, cornerRadius);
    auto& filled = Panel(bar.GetGameObject(), "Fill", engine::RectTransform::Stretch(), fill, cornerRadius);
    filled.SetFillMethod(engine::FillMethod::Horizontal);
    filled.SetFillAmount(0.0f);
    // The caller gets the fill to drive its amount from 0 to 1; the background is its parent, so
    // moving or hiding the whole bar has to go through that.
    return filled;
}

// `card` is written without a check, so it must point at a variable. Callers add their content to
// the card, not to the returned backdrop, which is what they activate to open the panel.
engine::GameObject& UiBuilder::ModalPanel(engine::GameObject& root, const std::string& name, float cardHeight,
                                          const std::string& title, engine::GameObject** card, bool fullScreen) {
    auto& panel = Panel(root, name, engine::RectTransform::Stretch(), fullScreen ? Palette::Night : Palette::Shade)
                      .GetGameObject();
    auto& box = Panel(panel, "Card", engine::RectTransform::Centered(0, 0, 960, cardHeight), Palette::Paper, 40);
    Text(box.GetGameObject(), "Title", engine::RectTransform::TopLeft(40, 30, 880, 90), title, 60, Palette::Night);
    panel.SetActive(false);
    *card = &box.GetGameObject();
    return panel;
}

// The offsets suit ModalPanel's card, which is 960 wide: 844 + 96 = 940 leaves 20 to the right
// edge. A card of another width would need other offsets.
engine::Button& UiBuilder::CloseButton(engine::GameObject& card) {
    return Button(card, "Close", engine::RectTransform::TopLeft(844, 24, 96, 96), Palette::BusRed, "X", 48,
                  Palette::Paper);
}

void UiBuilder::CloseOnBack(engine::GameObject& panel, std::function<void()> close) {
    panel.AddComponent<engine::BackAction>(std::move(close));
}

void UiBuilder::MakePopup(engine::GameObject& popup, std::function<void()> close) {
    popup.SetPopup(true);
    // An empty function tests false, which is how a caller that passes no `close` gets the
    // default.
    if (!close) {
        // Capturing by reference works because the function is kept by a component of this same
        // popup. It only hides the popup, so it can be opened again.
        close = [&popup] { popup.SetActive(false); };
    }
    CloseOnBack(popup, std::move(close));
}

}  // namespace fe
