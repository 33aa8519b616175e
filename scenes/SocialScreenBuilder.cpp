/*
 * Builds the panel with links to two social pages and connects it to the menu. Each page has a
 * rewarded and a plain button in the same spot; SocialScreen holds all four and receives their
 * clicks. The menu has to be built first, because its entry is looked up by path.
 */
#include "scenes/SocialScreenBuilder.h"

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "monetization/SocialPages.h"
#include "monetization/SocialScreen.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

namespace {

// One version of a network's button: the network's own badge (a rounded square with its
// initials, our own mark) and the label.
engine::Button& NetworkButton(GameObject& card, const std::string& name, float y, engine::Color color,
                              const char* initials, const std::string& text) {
    // The button's own caption stays empty: a left-aligned label from 170 to 780 stands in for it,
    // clear of the badge that ends at 140. The initials take the button's colour, so they look cut
    // out of the pale badge. Badge, initials and text all let taps through to the button.
    auto& button = UiBuilder::Button(card, name, RectTransform::TopLeft(80, y, 800, 160), color, "", 0, Palette::Paper);
    auto& badge = UiBuilder::Panel(button.GetGameObject(), "Icon", RectTransform::TopLeft(20, 20, 120, 120),
                                   Palette::Paper, 30);
    badge.SetRaycastTarget(false);
    UiBuilder::Text(badge.GetGameObject(), "Initials", RectTransform::Stretch(), initials, 54, color)
        .SetRaycastTarget(false);
    UiBuilder::Text(button.GetGameObject(), "Text", RectTransform::TopLeft(170, 0, 610, 160), text, 40, Palette::Paper,
                    HorizontalAlign::Left)
        .SetRaycastTarget(false);
    return button;
}

}  // namespace

GameObject& SocialScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& /*systems*/) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(UiBuilder::PanelsRoot(scene), "Social", 900, "Follow us", &card);
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([&panel] { panel.SetActive(false); }));
    UiBuilder::CloseOnBack(panel, [&panel] { panel.SetActive(false); });
    auto& screen = panel.AddComponent<SocialScreen>();
    const std::string page = SocialPages::PageNetworkName;
    const std::string feed = SocialPages::FeedNetworkName;
    // Built from the constant, so the label follows the reward: a value of 10 gives " +10 coins".
    // The leading space joins it to the page's name.
    const std::string reward = " +" + std::to_string(SocialPages::RewardCoins) + " coins";
    // The two versions of a button share a place; only one of them shows.
    auto& page10 = NetworkButton(*card, "Page10Coins", 200, Palette::Sky, "TB", "Follow us on " + page + reward);
    auto& pageNormal = NetworkButton(*card, "PageNormal", 200, Palette::Road, "TB", "Visit us on " + page);
    auto& feed10 = NetworkButton(*card, "Feed10Coins", 450, Palette::TramGreen, "Ch", "Follow us on " + feed + reward);
    auto& feedNormal = NetworkButton(*card, "FeedNormal", 450, Palette::Road, "Ch", "Visit us on " + feed);
    // Nothing is hidden here; the screen gets both versions of each button so that it can show the
    // right one.
    screen.Page10Coins = &page10.GetGameObject();
    screen.PageNormal = &pageNormal.GetGameObject();
    screen.Feed10Coins = &feed10.GetGameObject();
    screen.FeedNormal = &feedNormal.GetGameObject();
    // Both versions share one handler, which is not told which of them was pressed.
    for (auto* button : {&page10, &pageNormal}) {
        panel.Keep(button->OnClick().Connect([&screen] { screen.Page_Click(); }));
    }
    for (auto* button : {&feed10, &feedNormal}) {
        panel.Keep(button->OnClick().Connect([&screen] { screen.Feed_Click(); }));
    }
    UiBuilder::Text(*card, "Note", RectTransform::TopLeft(60, 680, 840, 120),
                    "The coins come with your first visit to each page.", 34, Palette::Road)
        .SetWrap(true);
    // Without the menu entry the panel is still built, just with no way in from there. An object
    // found at this path must carry a Button, as the result is used unchecked.
    if (auto* door = scene.Find("Panels/MainMenu/Card/SocialButton")) {
        panel.Keep(door->GetComponent<engine::Button>()->OnClick().Connect([&screen] { screen.Show(); }));
    }
    return panel;
}

}  // namespace fe
