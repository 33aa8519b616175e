/*
 * Lays out the screen where each business in the catalog gets an entry for hiring its manager. A
 * fixed list window scrolls a taller content object, and one pass over the catalog fills that with
 * entries, each holding the manager's data and a view with the widgets it drives. A buy tap goes
 * to the entry's own view, while closing goes through the GameUI.
 */
#include "scenes/ManagersScreenBuilder.h"

#include <string>

#include "app/GameUI.h"
#include "economy/Manager.h"
#include "economy/ManagerView.h"
#include "engine/Animator.h"
#include "engine/ScrollView.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/BusinessRowBuilder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

GameObject& ManagersScreenBuilder::Build(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "Managers", 1800, "Managers", &card, true);
    // Copied out as a plain pointer because the handlers run after this call, when the referenced
    // struct may be gone; the GameUI must outlive the panel.
    auto* ui = systems.ui;
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([ui] { ui->HideManagers(); }));
    UiBuilder::CloseOnBack(panel, [ui] { ui->HideManagers(); });
    auto& list = UiBuilder::Object(*card, "List", RectTransform::TopLeft(30, 140, 900, 1630));
    // Rows repeat every 210 units, 190 of entry and 20 of gap, and the content is tall enough for
    // Count of them. The 1630-unit window fits seven whole rows and part of an eighth.
    auto& content = UiBuilder::Object(list, "Content",
                                      RectTransform::TopLeft(0, 0, 900, BusinessCatalog::Count * 210.0f));
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    for (const auto& config : BusinessCatalog::All()) {
        // The business id sets the position, not the loop step: id 3 gives a top of 630. Ids must
        // be distinct and run from 0 to Count - 1, or entries overlap or leave the content.
        auto& entry = UiBuilder::Panel(content, BusinessRowBuilder::ObjectName(config),
                                       RectTransform::TopLeft(0, config.id * 210.0f, 900, 190), Palette::Card, 30)
                          .GetGameObject();
        auto& manager = entry.AddComponent<Manager>();
        manager.Name = std::string(config.managerName);
        manager.Description = std::string(config.managerDescription);
        manager.GeneratorIdToManage = config.id;
        manager.Cost = config.managerCost;
        auto& view = entry.AddComponent<ManagerView>();
        view.BalanceManager = systems.balance;
        view.DisabledTextColor = Palette::Muted;
        view.Sprite = "ui_manager";
        view.Icon = &UiBuilder::Panel(entry, "Icon", RectTransform::TopLeft(20, 20, 150, 150), engine::Color::White());
        view.NameView = &UiBuilder::Text(entry, "Name", RectTransform::TopLeft(190, 14, 400, 56), "", 40,
                                         Palette::Night, HorizontalAlign::Left);
        view.DescriptionView = &UiBuilder::Text(entry, "Description", RectTransform::TopLeft(190, 72, 420, 100), "", 28,
                                                Palette::Road, HorizontalAlign::Left);
        view.DescriptionView->SetWrap(true);
        auto& buy = UiBuilder::Button(entry, "BuyButton", RectTransform::TopLeft(620, 40, 260, 110), Palette::Sun, "",
                                      0, Palette::Night);
        buy.GetGameObject().AddComponent<engine::Animator>();
        // The captured reference names the component, not a loop variable, so it stays valid after
        // this step and each button hires through its own entry's view.
        panel.Keep(buy.OnClick().Connect([&view] { view.HireManager(); }));
        view.BuyButton = &buy;
        view.PriceView = &UiBuilder::Text(buy.GetGameObject(), "Price", RectTransform::Stretch(), "", 34,
                                          engine::Color::White());
        // A price with a long number name ("$ 500 Thousand") is wider than the button: it goes
        // on two lines instead of running over the button's edges.
        view.PriceView->SetWrap(true);
        auto& check = UiBuilder::Panel(entry, "Checkmark", RectTransform::TopLeft(560, 20, 50, 50), Palette::TramGreen,
                                       25);
        view.Checkmark = &check.GetGameObject();
    }
    return panel;
}

}  // namespace fe
