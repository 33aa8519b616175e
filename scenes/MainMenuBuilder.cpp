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
    auto& panel = UiBuilder::ModalPanel(panels, "MainMenu", 1440, "Menu", &card);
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
    // The screens of the bottom bar are here too, so the guide can lead through one menu.
    const Entry entries[] = {
        {"Managers", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             ui->ShowManagers();
         }},
        {"Investors", Palette::TramGreen,
         [ui] {
             ui->ToggleMenu();
             ui->ShowInvestors();
         }},
        {"Upgrades", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             ui->ShowUpgrades();
         }},
        {"Coin Store", Palette::Sky,
         [ui] {
             ui->ToggleMenu();
             ui->ShowIAP();
         }},
        // The achievements screen replaces the menu, so going back from it lands on the main screen.
        {"Achievements", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             ui->ShowAchievements();
         }},
        {"Restore purchases", Palette::Road, [iap] { iap->RestorePurchases(); }},
        {"Support", Palette::Road, [ui] { ui->OpenSupport(); }},
        {"Rate the game", Palette::Road, [ui] { ui->Rate(); }},
        {"Quit", Palette::BusRed, [ui] { ui->Quit(); }},
    };
    float y = 150;
    for (const auto& entry : entries) {
        std::string name = entry.text;
        std::erase(name, ' ');
        auto& button = UiBuilder::Button(*card, name + "Button", RectTransform::TopLeft(130, y, 700, 120), entry.color,
                                         entry.text, 42, entry.color == Palette::Sun ? Palette::Night : Palette::Paper);
        panel.Keep(button.OnClick().Connect(entry.action));
        y += 140;
    }
    return panel;
}

}  // namespace fe
