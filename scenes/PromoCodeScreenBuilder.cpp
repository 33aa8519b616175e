/*
 * Builds the code entry panel and, beside it under the same root, the popup that reports the
 * result. A press on Redeem goes to PromoCodeButton, which is given the input field to read and
 * the result screen to use. The popup is therefore assembled first and the button wired
 * afterwards. The menu entry is looked up last, so the menu must already be in the scene.
 */
#include "scenes/PromoCodeScreenBuilder.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "monetization/PromoCodeButton.h"
#include "monetization/PromoCodeResultScreen.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

GameObject& PromoCodeScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& /*systems*/) {
    // The root is needed twice: the result popup is a sibling of the entry panel, not its child,
    // so closing the panel does not take the popup with it.
    auto& root = UiBuilder::PanelsRoot(scene);
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(root, "PromoCode", 700, "Promo code", &card);
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([&panel] { panel.SetActive(false); }));
    UiBuilder::CloseOnBack(panel, [&panel] { panel.SetActive(false); });
    auto& hint = UiBuilder::Text(*card, "Hint", RectTransform::TopLeft(60, 140, 840, 100),
                                 "Got a code from us? Type it here for free coins.", 38, Palette::Road);
    hint.SetWrap(true);
    auto& fieldBack = UiBuilder::Panel(*card, "CodeField", RectTransform::TopLeft(80, 270, 800, 130), Palette::Card,
                                       24);
    auto& field = fieldBack.GetGameObject().AddComponent<engine::InputField>();
    field.SetPlaceholder("Your code");
    // Input stops at 64 characters, so a longer pasted code cannot be entered whole.
    field.SetCharacterLimit(64);
    auto& redeem = UiBuilder::Button(*card, "RedeemButton", RectTransform::TopLeft(230, 460, 500, 150), Palette::Sun,
                                     "Redeem", 52, Palette::Night);

    // The result popup sits over the screen and over everything else while it is up.
    auto& result = UiBuilder::Panel(root, "PromoCodeResult", RectTransform::Stretch(), Palette::Shade).GetGameObject();
    auto& box = UiBuilder::Panel(result, "Card", RectTransform::Centered(0, 0, 900, 620), Palette::Paper, 40)
                    .GetGameObject();
    auto& screen = result.AddComponent<PromoCodeResultScreen>();
    screen.TitleText = &UiBuilder::Text(box, "Title", RectTransform::TopLeft(40, 40, 820, 90), "", 60, Palette::Night);
    screen.DescText = &UiBuilder::Text(box, "Desc", RectTransform::TopLeft(60, 150, 780, 220), "", 40, Palette::Road);
    screen.DescText->SetWrap(true);
    // The circle covers y 400 to 520 and the button below y 420 to 560, both centred on x 450, so
    // they overlap. The screen gets a pointer to each, as they stand for different stages of the
    // check.
    auto& circle = UiBuilder::Panel(box, "ProgressCircle", RectTransform::TopLeft(390, 400, 120, 120), Palette::Sky,
                                    60);
    screen.ProgressCircle = &circle.GetGameObject();
    auto& next = UiBuilder::Button(box, "ContinueButton", RectTransform::TopLeft(250, 420, 400, 140), Palette::Sun,
                                   "Continue", 48, Palette::Night);
    screen.ContinueButton = &next.GetGameObject();
    result.Keep(next.OnClick().Connect([&screen] { screen.Hide(); }));
    // Back closes the result only once the check is over, as the continue button does.
    UiBuilder::MakePopup(result, [&screen] {
        // The continue button's active state is the sign that the check is over; until then a back
        // press is taken and does nothing.
        if (screen.ContinueButton->ActiveSelf()) {
            screen.Hide();
        }
    });
    result.SetActive(false);

    // Sits on the redeem button's own object and needs both pointers set before the first click.
    auto& button = redeem.GetGameObject().AddComponent<PromoCodeButton>();
    button.TextBox = &field;
    button.ResultScreen = &screen;
    panel.Keep(redeem.OnClick().Connect([&button] { button.Click(); }));

    // If the menu has no such entry, the screen is built all the same and simply has no opener
    // here.
    if (auto* door = scene.Find("Panels/MainMenu/Card/PromocodeButton")) {
        panel.Keep(door->GetComponent<engine::Button>()->OnClick().Connect([&panel] { panel.SetActive(true); }));
    }
    return panel;
}

}  // namespace fe
