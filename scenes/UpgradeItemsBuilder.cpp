/*
 * Lays out a scrolling page of upgrade rows and wires each one to its own data. Build nests page,
 * viewport and content, puts an UpgradeItemList on the content, and passes the rows that
 * UpgradeItemCatalog finds sound to BuildRow. BuildRow puts an Upgrade holding the figures and an
 * UpgradeView holding the widgets on the same object. A press on the buy button then goes from the
 * button to that row's view.
 */
#include "scenes/UpgradeItemsBuilder.h"

#include <vector>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/ScrollView.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeItemList.h"
#include "upgrades/UpgradeView.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

namespace {

void BuildRow(GameObject& content, const UpgradeItemRow& row, const MainScreenBuilder::Systems& systems,
              UpgradeItemList& list, float width) {
    auto& item = UiBuilder::Object(content, row.objectName,
                                   RectTransform::TopLeft(0, 0, width, UpgradeItemsBuilder::RowHeight));
    auto& up = item.AddComponent<Upgrade>();
    up.GeneratorIdToUpgrade = row.generatorId;
    up.Cost = row.cost;
    up.Names = row.names;
    up.OverflowName = row.overflowName;
    up.UpgradeType = row.type;
    up.CostType = row.costType;
    // The factor goes to the multiplier that the type names, and the other stays at the neutral 1.
    // A Profit row with factor 3 gets ProfitMultiplier 3 and TimeMultiplier 1.
    up.ProfitMultiplier = row.type == UpgradeType::Profit ? row.factor : 1;
    up.TimeMultiplier = row.type == UpgradeType::Time ? row.factor : 1;

    auto& view = item.AddComponent<UpgradeView>();
    view.BalanceManager = systems.balance;
    view.List = &list;
    view.Sprite = row.sprite;
    view.DisabledTextColor = Palette::Muted;
    // The card is 184 high at offset 8 in a row of 200, which leaves 8 above and 8 below, so rows
    // stacked edge to edge show a gap of 16.
    view.Background = &UiBuilder::Panel(item, "Background", RectTransform::TopLeft(0, 8, width, 184), Palette::Card,
                                        30);
    auto& box = view.Background->GetGameObject();
    view.Icon = &UiBuilder::Panel(box, "Icon", RectTransform::TopLeft(20, 17, 150, 150), engine::Color::White());
    view.Icon->SetPreserveAspect(true);
    view.NameView = &UiBuilder::Text(box, "Name", RectTransform::TopLeft(190, 20, 420, 60), "", 38, Palette::Night,
                                     HorizontalAlign::Left);
    view.UpgradeTextView = &UiBuilder::Text(box, "Effect", RectTransform::TopLeft(190, 90, 420, 56), "", 34,
                                            Palette::TramGreen, HorizontalAlign::Left);
    auto& buy = UiBuilder::Button(box, "BuyButton", RectTransform::TopLeft(630, 37, 250, 110), Palette::Sun, "", 0,
                                  Palette::Night);
    view.BuyButton = &buy;
    view.PriceView = &UiBuilder::Text(buy.GetGameObject(), "Price", RectTransform::Stretch(), "", 30, Palette::Night);
    view.PriceView->SetWrap(true);
    view.PriceView->SetRaycastTarget(false);
    // The handler holds the view by reference, so the connection is kept by the item that carries
    // that view.
    item.Keep(buy.OnClick().Connect([&view] { view.BuyUpgrade(); }));
}

}  // namespace

GameObject& UpgradeItemsBuilder::Build(GameObject& card, const RectTransform& rect,
                                       const MainScreenBuilder::Systems& systems,
                                       const std::vector<UpgradeItemRow>& rows) {
    auto& log = card.GetScene().GetEngine().GetLog();
    auto& page = UiBuilder::Object(card, "ItemList", rect);
    auto& viewport = UiBuilder::Object(page, "Scroll", RectTransform::Stretch());
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);
    // Content starts with no height and the rows are created at one and the same corner. Build
    // sets no row positions; it gives the list the row size instead.
    auto& content = UiBuilder::Object(viewport, "Content", RectTransform::TopLeft(0, 0, rect.sizeDelta.x, 0));
    scroll.SetContent(&content);
    auto& list = content.AddComponent<UpgradeItemList>();
    list.RowHeight = RowHeight;
    list.RowWidth = rect.sizeDelta.x;
    for (const auto& row : rows) {
        // An empty fault means the row is sound. A faulty one is skipped without stopping the
        // loop, so the rows after it are still built.
        const std::string fault = UpgradeItemCatalog::FaultOf(row);
        if (!fault.empty()) {
            log.Write(fmt::format("Upgrade item \"{}\" is left out of the scene: {}.", row.objectName, fault));
            continue;
        }
        BuildRow(content, row, systems, list, rect.sizeDelta.x);
    }
    return page;
}

}  // namespace fe
