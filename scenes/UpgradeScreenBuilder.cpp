/*
 * Puts together the upgrade panel and connects its controls to an UpgradeScreen. Build first
 * registers the picture aliases, then makes the card, the screen component, three tabs with their
 * pages and the quick-buy band, and closes the panel at the end. The cash and investor pages are
 * ListViews that make entries from EntryTemplate, whose widgets are bound by property name; the
 * third page comes from UpgradeItemsBuilder. The tab handlers share one select function, while the
 * quick-buy buttons call the screen directly.
 */
#include "scenes/UpgradeScreenBuilder.h"

#include <array>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PictureRegistry.h"
#include "engine/ScrollView.h"
#include "mvvm/ButtonActionBinding.h"
#include "mvvm/ImageBinding.h"
#include "mvvm/ListView.h"
#include "mvvm/PerFrameBinding.h"
#include "mvvm/PropertyKey.h"
#include "mvvm/TextBinding.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "scenes/UpgradeItemsBuilder.h"
#include "upgrades/UpgradeScreen.h"

namespace fe {

namespace {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;
using Velloc::ComponentModel::PropertyKey;

constexpr float CardWidth = 960.0f;
constexpr float CardHeight = 1760.0f;
constexpr float ListWidth = 900.0f;
constexpr float ListTop = 270.0f;
// Comes to 1760 - 270 - 190 = 1300, so the lists end at 1570. The quick-buy band starts at 1600,
// which leaves 30 between them; a change to one of these numbers has to keep the two apart.
constexpr float ListHeight = CardHeight - ListTop - 190.0f;

// The upgrade entries name their pictures by vehicle; they are drawn with the business art.
constexpr std::pair<const char*, const char*> PictureAliases[] = {
    {"investor_icon", "ui_investor"},
    {"vehicle_rickshaw", "biz_rickshaw"},
    {"vehicle_taxi", "biz_taxi"},
    {"vehicle_bus", "biz_bus"},
    {"vehicle_tram", "biz_tram"},
    {"vehicle_limo", "biz_limousine"},
    {"vehicle_plane", "biz_plane"},
    {"vehicle_submarine", "biz_submarine"},
    {"vehicle_shuttle_space", "biz_shuttle"},
    {"vehicle_teleporter", "biz_teleporter"},
    {"zeppelin_icon", "biz_zeppelin"},
};

void RegisterPictures(engine::PictureRegistry& pictures) {
    for (const auto& [alias, art] : PictureAliases) {
        // An alias that is already registered is left as it is, so building again does not replace
        // it, and an alias whose art is absent is skipped.
        if (pictures.Has(alias) || !pictures.Has(art)) {
            continue;
        }
        if (auto record = pictures.Get(art)) {
            // The record found under the art name is renamed before it is registered, so it goes
            // in under the alias.
            record->name = alias;
            pictures.Register(std::move(*record));
        }
    }
}

engine::Label& BoundText(GameObject& parent, const char* name, const RectTransform& rect, PropertyKey property,
                         float fontSize, engine::Color color, HorizontalAlign align = HorizontalAlign::Left) {
    auto& label = UiBuilder::Text(parent, name, rect, "", fontSize, color, align);
    label.GetGameObject().AddComponent<TextBinding>().SetProperty(property);
    return label;
}

// The names the entries bind, made into keys once for every entry of the list.
struct EntryProperties {
    PropertyKey sprite{"Sprite"};
    PropertyKey title{"Title"};
    PropertyKey effect{"UpgradeDisplayString"};
    PropertyKey description{"Description"};
    PropertyKey canBuy{"CanBuy"};
    PropertyKey price{"DisplayPrice"};
};

// One entry: picture, title, effect, description, and the buy control with the price, which
// follows whether the upgrade is affordable every frame and buys it when pressed.
ListTemplate EntryTemplate(engine::Color accent) {
    ListTemplate entry;
    entry.Name = "Upgrade";
    entry.Rect = RectTransform::TopLeft(0, 0, ListWidth, UpgradeScreenBuilder::EntryHeight);
    // Every entry is alike until it is bound, so the list builds one and copies it.
    entry.Copied = true;
    // Accent and keys are captured by value, because this runs after EntryTemplate has returned.
    // No upgrade is known at this point, so the widgets name properties and a method instead of
    // holding an object. Renaming one of those on the bound object means changing the text here
    // too.
    entry.Build = [accent, keys = EntryProperties{}](GameObject& copy) {
        // A card of 200 at offset 10 in an entry of 220 leaves 10 above and 10 below, which makes
        // 20 between two cards.
        auto& card = UiBuilder::Panel(copy, "Background", RectTransform::TopLeft(0, 10, ListWidth, 200), Palette::Card,
                                      30);
        auto& box = card.GetGameObject();
        auto& icon = UiBuilder::Panel(box, "Icon", RectTransform::TopLeft(20, 25, 150, 150), engine::Color::White());
        icon.GetGameObject().AddComponent<ImageBinding>().SetProperty(keys.sprite);
        BoundText(box, "Title", RectTransform::TopLeft(190, 14, 420, 56), keys.title, 38, Palette::Night);
        BoundText(box, "Effect", RectTransform::TopLeft(190, 72, 420, 48), keys.effect, 34, accent);
        BoundText(box, "Description", RectTransform::TopLeft(190, 124, 420, 60), keys.description, 26, Palette::Road)
            .SetWrap(true);
        auto& buy = UiBuilder::Button(box, "BuyButton", RectTransform::TopLeft(630, 45, 250, 110), Palette::Sun, "", 0,
                                      Palette::Night);
        auto& buyObject = buy.GetGameObject();
        auto& canBuy = buyObject.AddComponent<PerFrameBinding>();
        canBuy.SetProperty(keys.canBuy);
        canBuy.SetTarget(&buy, "Interactable");
        buyObject.AddComponent<ButtonActionBinding>().SetMethodName("Buy");
        BoundText(buyObject, "Price", RectTransform::Stretch(), keys.price, 28, Palette::Night, HorizontalAlign::Center)
            .SetWrap(true);
    };
    return entry;
}

// A list object with its scroll view and content, showing upgrade entries.
ListView& UpgradeList(GameObject& card, const char* name, engine::Color accent) {
    auto& list = UiBuilder::Object(card, name, RectTransform::TopLeft(30, ListTop, ListWidth, ListHeight));
    auto& viewport = UiBuilder::Object(list, "Scroll", RectTransform::Stretch());
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);
    auto& content = UiBuilder::Object(viewport, "Content", RectTransform::TopLeft(0, 0, ListWidth, 0));
    scroll.SetContent(&content);
    auto& view = list.AddComponent<ListView>();
    view.SetTemplateMapping({{"UpgradeViewModel", EntryTemplate(accent)}});
    return view;
}

}  // namespace

GameObject& UpgradeScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems) {
    RegisterPictures(scene.GetEngine().Pictures());
    auto& panel = UiBuilder::Panel(UiBuilder::PanelsRoot(scene), "Upgrades", RectTransform::Stretch(), Palette::Shade)
                      .GetGameObject();
    auto& card = UiBuilder::Panel(panel, "Card", RectTransform::Centered(0, 0, CardWidth, CardHeight), Palette::Paper,
                                  40)
                     .GetGameObject();
    UiBuilder::Text(card, "Title", RectTransform::TopLeft(40, 30, 880, 90), "Upgrades", 60, Palette::Night);
    auto& close = UiBuilder::Button(card, "Close", RectTransform::TopLeft(844, 24, 96, 96), Palette::BusRed, "X", 48,
                                    Palette::Paper);
    // Closing hides the panel without destroying it; this handler leaves the lists and the chosen
    // tab untouched.
    panel.Keep(close.OnClick().Connect([&panel] { panel.SetActive(false); }));

    // Without a systems object the screen goes on the panel itself, which this function leaves
    // inactive at the end.
    auto& screen = (systems.object != nullptr ? *systems.object : panel).AddComponent<UpgradeScreen>();
    screen.BalanceManager = systems.balance;
    // The popup is looked up once, here, so its panel has to be built before this one.
    screen.NotEnoughCoinsPopup = scene.Find("Panels/NotEnoughCoins");

    // Three tabs over three lists; the cash list shows first. The items tab holds the
    // repeatable items, which are bought again and again.
    auto& cashTab = UiBuilder::Button(card, "CashTab", RectTransform::TopLeft(30, 140, 290, 110), Palette::Sun, "Cash",
                                      44, Palette::Night);
    // The tabs are 290 wide at 30, 335 and 640. That leaves 15 between them and ends the last at
    // 930, 30 short of the card's edge.
    auto& investorTab = UiBuilder::Button(card, "InvestorTab", RectTransform::TopLeft(335, 140, 290, 110),
                                          Palette::Road, "Investors", 44, Palette::Paper);
    auto& itemTab = UiBuilder::Button(card, "ItemTab", RectTransform::TopLeft(640, 140, 290, 110), Palette::Road,
                                      "Items", 44, Palette::Paper);
    auto& cashList = UpgradeList(card, "CashList", Palette::TramGreen);
    auto& investorList = UpgradeList(card, "InvestorList", Palette::Sky);
    // Build does not call select, so the starting state is set by hand: the cash tab is made in
    // the selected colours and the two other pages are hidden. A change to the colours in select
    // must be made in the tab buttons above as well.
    investorList.GetGameObject().SetActive(false);
    auto& itemList = UpgradeItemsBuilder::Build(card, RectTransform::TopLeft(30, ListTop, ListWidth, ListHeight),
                                                systems);
    itemList.SetActive(false);
    screen.CashUpgradeListView = &cashList;
    screen.InvestorUpgradeListView = &investorList;
    // The three arrays share one order, cash, investor, items, and the numbers given to select
    // below are positions in it.
    const std::array<GameObject*, 3> pages{&cashList.GetGameObject(), &investorList.GetGameObject(), &itemList};
    const std::array<engine::Image*, 3> tabs{cashTab.GetGameObject().GetComponent<engine::Image>(),
                                             investorTab.GetGameObject().GetComponent<engine::Image>(),
                                             itemTab.GetGameObject().GetComponent<engine::Image>()};
    const std::array<engine::Label*, 3> captions{cashTab.GetGameObject().GetComponentInChildren<engine::Label>(),
                                                 investorTab.GetGameObject().GetComponentInChildren<engine::Label>(),
                                                 itemTab.GetGameObject().GetComponentInChildren<engine::Label>()};
    // Captures copies of the arrays, since the locals are gone when a tab is pressed; the objects
    // they point to must still exist then. select(1) shows the investor page, turns its tab to Sun
    // with a Night caption, and sets the two others to Road and Paper.
    const auto select = [=](std::size_t shown) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            pages[i]->SetActive(i == shown);
            tabs[i]->SetColor(i == shown ? Palette::Sun : Palette::Road);
            if (captions[i] != nullptr) {
                captions[i]->SetColor(i == shown ? Palette::Night : Palette::Paper);
            }
        }
    };
    card.Keep(cashTab.OnClick().Connect([select] { select(0); }));
    card.Keep(investorTab.OnClick().Connect([select] { select(1); }));
    card.Keep(itemTab.OnClick().Connect([select] { select(2); }));

    // Quick buy: first an offer to unlock it for coins, afterwards the control itself.
    const float bottom = CardHeight - 160.0f;
    // With bottom at 1600 this box fills 1600 to 1730, and the quick-buy button, from 1610 to
    // 1720, lies in the same band. The two overlap, so one has to be hidden while the other shows;
    // the button starts hidden and the screen is given both.
    auto& research = UiBuilder::Object(card, "QuickBuyResearch", RectTransform::TopLeft(30, bottom, ListWidth, 130));
    UiBuilder::Text(research, "Text", RectTransform::TopLeft(0, 0, 520, 130),
                    "Unlock quick buy: buy every affordable cash upgrade with one tap.", 30, Palette::Road,
                    HorizontalAlign::Left)
        .SetWrap(true);
    auto& researchButton = UiBuilder::Button(research, "ResearchButton", RectTransform::TopLeft(540, 10, 360, 110),
                                             Palette::Sun, std::to_string(UpgradeScreen::QuickBuyPrice) + " coins", 40,
                                             Palette::Night);
    // The handler uses the screen, which may sit on another object than the panel, so the screen's
    // own object keeps the connection.
    screen.GetGameObject().Keep(researchButton.OnClick().Connect([&screen] { screen.ResearchQuickBuy(); }));
    auto& quickBuy = UiBuilder::Button(card, "QuickBuyButton", RectTransform::TopLeft(230, bottom + 10, 500, 110),
                                       Palette::TramGreen, "Quick buy", 44, Palette::Paper);
    screen.GetGameObject().Keep(quickBuy.OnClick().Connect([&screen] { screen.QuickBuy(); }));
    screen.QuickBuyResearchContainer = &research;
    screen.QuickBuyButton = &quickBuy.GetGameObject();
    quickBuy.GetGameObject().SetActive(false);

    // Done last, once the tree is complete. The pages have active flags of their own, so opening
    // the panel for the first time shows the cash list.
    panel.SetActive(false);
    return panel;
}

// Searches by type and not by path, since Build may have put the screen on either the systems
// object or the panel.
UpgradeScreen* UpgradeScreenBuilder::ScreenOf(engine::Scene& scene) { return scene.FindComponent<UpgradeScreen>(); }

}  // namespace fe
