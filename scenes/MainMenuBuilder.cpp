#include "scenes/MainMenuBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "app/GameUI.h"
#include "engine/Animator.h"
#include "monetization/IAPManager.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

GameObject& MainMenuBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "MainMenu", 1240, "Menu", &card);
    panel.AddComponent<engine::Animator>();
    auto* ui = systems.ui;
    auto* iap = systems.iap;
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([ui] { ui->ToggleMenu(); }));
    UiBuilder::CloseOnBack(panel, [ui] { ui->ToggleMenu(); });
    struct Entry {
        const char* text;
        engine::Color color;
        std::function<void()> action;
    };
    const Entry entries[] = {
        // The menu button's marker tells of unopened lootboxes; this entry opens them.
        {"Rewards", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             if (ui->OpenRewards) {
                 ui->OpenRewards();
             }
         }},
        // The shop replaces the menu, as the achievements screen does.
        {"Shop", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             ui->ShowStore();
         }},
        // The achievements screen replaces the menu, so going back from it lands on the main screen.
        {"Achievements", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             ui->ShowAchievements();
         }},
        // The online screens open themselves from these entries once they are built.
        {"Promo code", Palette::Sky, [ui] { ui->ToggleMenu(); }},
        {"Leaderboards", Palette::Sky, [ui] { ui->ToggleMenu(); }},
        {"Trophies", Palette::Sky, [ui] { ui->ToggleMenu(); }},
        {"Social", Palette::Sky, [ui] { ui->ToggleMenu(); }},
        {"Badges", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             ui->ShowBadges();
         }},
        {"Restore purchases", Palette::Road, [iap] { iap->RestorePurchases(); }},
        {"Support", Palette::Road, [ui] { ui->OpenSupport(); }},
        {"Rate the game", Palette::Road, [ui] { ui->Rate(); }},
        {"Quit", Palette::BusRed, [ui] { ui->Quit(); }},
    };
    float y = 160;
    for (const auto& entry : entries) {
        std::string name = entry.text;
        std::erase(name, ' ');
        auto& button = UiBuilder::Button(*card, name + "Button", RectTransform::TopLeft(130, y, 700, 85), entry.color,
                                         entry.text, 40, entry.color == Palette::Sun ? Palette::Night : Palette::Paper);
        panel.Keep(button.OnClick().Connect(entry.action));
        y += 95;
    }
    return panel;
}

}  // namespace fe
