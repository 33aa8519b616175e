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

namespace {

// The card's layout in its own units: two columns of entries under the title.
constexpr float CardHeight = 1240;
constexpr float EntryLeft = 40;
constexpr float EntryWidth = 420;
constexpr float EntryGap = 40;
constexpr float EntryTop = 150;
constexpr float EntryHeight = 110;
constexpr float EntryPitch = 130;

}  // namespace

GameObject& MainMenuBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "MainMenu", CardHeight, "Menu", &card);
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
    // Two columns, in pairs that belong together: what the player opens most comes first.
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
        // The screens of the bottom bar are here too, so the guide can lead through one menu.
        {"Upgrades", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             ui->ShowUpgrades();
         }},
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
        {"Badges", Palette::Sun,
         [ui] {
             ui->ToggleMenu();
             ui->ShowBadges();
         }},
        // The online screens open themselves from these entries once they are built.
        {"Promo code", Palette::Sky, [ui] { ui->ToggleMenu(); }},
        {"Leaderboards", Palette::Sky, [ui] { ui->ToggleMenu(); }},
        {"Trophies", Palette::Sky, [ui] { ui->ToggleMenu(); }},
        {"Social", Palette::Sky, [ui] { ui->ToggleMenu(); }},
        {"Restore purchases", Palette::Road, [iap] { iap->RestorePurchases(); }},
        {"Support", Palette::Road, [ui] { ui->OpenSupport(); }},
        {"Rate the game", Palette::Road, [ui] { ui->Rate(); }},
        {"Quit", Palette::BusRed, [ui] { ui->Quit(); }},
    };
    int index = 0;
    for (const auto& entry : entries) {
        std::string name = entry.text;
        std::erase(name, ' ');
        const float x = index % 2 == 0 ? EntryLeft : EntryLeft + EntryWidth + EntryGap;
        const float y = EntryTop + static_cast<float>(index / 2) * EntryPitch;
        auto& button = UiBuilder::Button(*card, name + "Button", RectTransform::TopLeft(x, y, EntryWidth, EntryHeight),
                                         entry.color, entry.text, 40,
                                         entry.color == Palette::Sun ? Palette::Night : Palette::Paper);
        panel.Keep(button.OnClick().Connect(entry.action));
        ++index;
    }
    return panel;
}

}  // namespace fe
