/*
 * Builds the coin shop and the enhancement window, then adds price tags and affordability checks
 * to buttons that already stand in the scene. Build makes the two panels first, wires the
 * not-enough-coins popup next, and last walks the business rows and looks up further screens by
 * path, so the screens it names must exist before it runs. Tag prices are read from components or
 * constants once, at build time. Clicks reach the views, the window or GameUI later, through
 * connections kept by the row or panel they belong to. A shop item or enhancement that fails its
 * check is logged and dropped while the rest is built.
 */
#include "scenes/ShopScreenBuilder.h"

#include <string>
#include <vector>

#include "app/GameUI.h"
#include "economy/CoinView.h"
#include "economy/EnhancementWindow.h"
#include "economy/Generator.h"
#include "economy/InvestorView.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/ScrollView.h"
#include "monetization/BoosterDescriptionLabel.h"
#include "monetization/CoinCountChecker.h"
#include "monetization/IAPManager.h"
#include "monetization/NotEnoughCoinsScreen.h"
#include "monetization/ShopItem.h"
#include "monetization/ShopItemStack.h"
#include "monetization/ShopItemView.h"
#include "scenes/EnhancementCatalog.h"
#include "scenes/Palette.h"
#include "scenes/ShopCatalog.h"
#include "scenes/UiBuilder.h"
#include "upgrades/UpgradeScreen.h"

namespace fe {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

namespace {

// Writes to the log and nothing more; the caller does the leaving out, by skipping the row or
// hiding the button. The text passed in reads on into the fixed ending, as in "shop item 7 fails
// its checks; it is left out of the game."
void Fault(engine::Scene& scene, const std::string& line) {
    scene.GetEngine().GetLog().Write("Scene build: " + line + "; it is left out of the game.");
}

// Puts the data and its view on one object: the config is copied into a ShopItem, and ShopItemView
// gets the managers and widgets it works with. Each row is created at 0, 0 whatever its place in
// the list, since the row height and spacing are given to the content's ShopItemStack.
void ShopRow(GameObject& content, const ShopItemConfig& config, const MainScreenBuilder::Systems& systems) {
    auto& row = UiBuilder::Panel(content, "Item" + std::to_string(config.itemId),
                                 RectTransform::TopLeft(0, 0, 900, ShopScreenBuilder::RowHeight), Palette::Card, 30)
                    .GetGameObject();
    auto& item = row.AddComponent<ShopItem>();
    item.ItemId = config.itemId;
    item.TargetId = config.targetId;
    item.Name = std::string(config.name);
    item.Description = std::string(config.description);
    item.Price = config.price;
    item.Icon = std::string(config.icon);
    item.OneTimePurchase = config.oneTime;
    item.Permanent = config.permanent;
    item.UpgradeType = config.kind;
    item.ProfitMultiplier = config.profitMultiplier;
    item.TimeMultiplier = config.timeMultiplier;
    item.DaysOfFutureBalance = config.daysOfFutureBalance;

    auto& view = row.AddComponent<ShopItemView>();
    view.IAPManager = systems.iap;
    view.BalanceManager = systems.balance;
    view.AdManager = systems.ads;
    // The parts share out the row's width of 900: icon from 20 to 170, texts from 190 to 630,
    // button from 650 to 880. Widening one means shifting its neighbours. The labels start empty
    // and are handed to the view.
    view.Icon = &UiBuilder::Panel(row, "Icon", RectTransform::TopLeft(20, 25, 150, 150), engine::Color::White());
    view.Icon->SetPreserveAspect(true);
    view.NameView = &UiBuilder::Text(row, "Name", RectTransform::TopLeft(190, 14, 440, 60), "", 40, Palette::Night,
                                     HorizontalAlign::Left);
    view.DescriptionView = &UiBuilder::Text(row, "Description", RectTransform::TopLeft(190, 78, 440, 110), "", 28,
                                            Palette::Road, HorizontalAlign::Left);
    view.DescriptionView->SetWrap(true);
    if (config.oneTime) {
        UiBuilder::Text(row, "Once", RectTransform::TopLeft(650, 14, 230, 36), "once only", 26, Palette::BusRed);
    }
    auto& buy = UiBuilder::Button(row, "BuyButton", RectTransform::TopLeft(650, 55, 230, 110), Palette::Sun, "", 0,
                                  Palette::Night);
    view.BuyButton = &buy;
    auto& coin = UiBuilder::Panel(buy.GetGameObject(), "Coin", RectTransform::TopLeft(20, 25, 60, 60),
                                  engine::Color::White());
    coin.SetPicture("ui_coin");
    // The coin lies on top of the button, so it must let taps through or the button would have a
    // dead spot.
    coin.SetRaycastTarget(false);
    view.PriceView = &UiBuilder::Text(buy.GetGameObject(), "Price", RectTransform::TopLeft(85, 0, 135, 110), "", 44,
                                      Palette::Night);
    row.Keep(buy.OnClick().Connect([&view] { view.Buy(); }));
}

}  // namespace

// Everything inside is sized from the rect, which therefore has to carry a plain width and height.
// At 230 by 90 the coin is a 74 square set in by 8, the amount starts at 90 and is 230 - 90 - 8 =
// 132 wide, and its type size is 90 * 0.55 = 49.5. The width must stay well above the height, or
// no room is left for the number.
GameObject& ShopScreenBuilder::CoinPriceTag(GameObject& button, const RectTransform& rect, int price, IAPManager* iap) {
    auto& tag = UiBuilder::Panel(button, "CoinPrice", rect, Palette::Night, 20);
    tag.SetRaycastTarget(false);
    auto& object = tag.GetGameObject();
    auto& coin = UiBuilder::Panel(object, "Coin",
                                  RectTransform::TopLeft(8, 8, rect.sizeDelta.y - 16, rect.sizeDelta.y - 16),
                                  engine::Color::White());
    coin.SetPicture("ui_coin");
    coin.SetRaycastTarget(false);
    auto& amount = UiBuilder::Text(object, "Amount",
                                   RectTransform::TopLeft(rect.sizeDelta.y, 0, rect.sizeDelta.x - rect.sizeDelta.y - 8,
                                                          rect.sizeDelta.y),
                                   std::to_string(price), rect.sizeDelta.y * 0.55f, Palette::Sun);
    amount.SetRaycastTarget(false);
    // The tag's button only carries the covered state for the look: switched off, it takes
    // no taps, so they reach the purchase, which shows the not-enough-coins popup when short.
    auto& state = object.AddComponent<engine::Button>();
    state.SetEnabled(false);
    auto& check = object.AddComponent<CoinCountChecker>();
    // The required amount and the label's text are set separately from the same price; code that
    // changes one later has to change the other too.
    check.RequiredCoins = price;
    check.IAPManager = iap;
    return object;
}

GameObject& ShopScreenBuilder::BuildShop(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "Shop", 1800, "Shop", &card, true);
    auto& scene = panels.GetScene();
    auto* ui = systems.ui;
    // The handlers copy the ui pointer instead of holding on to systems, which is a reference that
    // may end with the build. GameUI itself has to outlive the panel.
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([ui] { ui->HideStore(); }));
    UiBuilder::CloseOnBack(panel, [ui] { ui->HideStore(); });

    auto& coins = UiBuilder::Panel(*card, "Coins", RectTransform::TopLeft(40, 140, 420, 100), Palette::Road, 50)
                      .GetGameObject();
    auto& coinIcon = UiBuilder::Panel(coins, "Icon", RectTransform::TopLeft(14, 10, 80, 80), engine::Color::White());
    coinIcon.SetPicture("ui_coin");
    auto& coinView = coins.AddComponent<CoinView>();
    coinView.IAPManager = systems.iap;
    coinView.CoinsTextView = &UiBuilder::Text(coins, "Count", RectTransform::TopLeft(110, 0, 300, 100), "", 48,
                                              Palette::Paper, HorizontalAlign::Left);
    auto& getCoins = UiBuilder::Button(*card, "GetCoinsButton", RectTransform::TopLeft(500, 140, 420, 100),
                                       Palette::Sky, "Get coins", 44, Palette::Paper);
    panel.Keep(getCoins.OnClick().Connect([ui] { ui->ShowIAP(); }));

    // The list is the window of 1500 in height and the content is what scrolls inside it, starting
    // with no height of its own. At 200 a row and 20 between rows, seven rows take 1520 and no
    // longer fit.
    auto& list = UiBuilder::Object(*card, "List", RectTransform::TopLeft(30, 270, 900, 1500));
    auto& content = UiBuilder::Object(list, "Content", RectTransform::TopLeft(0, 0, 900, 0));
    auto& stack = content.AddComponent<ShopItemStack>();
    stack.RowHeight = RowHeight;
    stack.RowSpacing = RowSpacing;
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);

    // These findings are just logged. Whether a row is built is decided below by CheckRow, one row
    // at a time, so one bad entry does not cost the others their place.
    for (const auto& line : ShopCatalog::Check(ShopCatalog::All())) {
        scene.GetEngine().GetLog().Write("Scene build: " + line);
    }
    for (const auto& config : ShopCatalog::All()) {
        if (!ShopCatalog::CheckRow(config).empty()) {
            Fault(scene, "shop item " + std::to_string(config.itemId) + " fails its checks");
            continue;
        }
        // A one-time item bought in an earlier run is gone for good, not even built.
        if (config.oneTime && ShopItemView::IsBought(scene.GetEngine().GetSettings(), config.itemId)) {
            continue;
        }
        ShopRow(content, config, systems);
    }
    return panel;
}

// One window serves all the businesses, so icons, names and price are created blank and handed to
// EnhancementWindow as pointers. The button, the close button and the back action all go through
// the window's own methods rather than hiding the panel directly.
GameObject& ShopScreenBuilder::BuildEnhanceWindow(GameObject& panels, const MainScreenBuilder::Systems& systems) {
    GameObject* card = nullptr;
    auto& popup = UiBuilder::ModalPanel(panels, "Enhance", 900, "Enhance", &card);
    auto& window = popup.AddComponent<EnhancementWindow>();
    window.NormalIcon = &UiBuilder::Panel(*card, "NormalIcon", RectTransform::TopLeft(100, 150, 280, 280),
                                          engine::Color::White());
    window.NormalIcon->SetPreserveAspect(true);
    // The factor is fixed text here and in the explanation below; neither is read from a
    // generator, so both need editing if it changes.
    UiBuilder::Text(*card, "Arrow", RectTransform::TopLeft(380, 240, 200, 100), "x10", 64, Palette::Sun);
    window.UpgradedIcon = &UiBuilder::Panel(*card, "UpgradedIcon", RectTransform::TopLeft(580, 150, 280, 280),
                                            engine::Color::White());
    window.UpgradedIcon->SetPreserveAspect(true);
    window.NormalName = &UiBuilder::Text(*card, "NormalName", RectTransform::TopLeft(60, 440, 360, 60), "", 38,
                                         Palette::Road);
    window.UpgradeName = &UiBuilder::Text(*card, "UpgradeName", RectTransform::TopLeft(540, 440, 360, 60), "", 38,
                                          Palette::Sun);
    auto& text = UiBuilder::Text(*card, "Explanation", RectTransform::TopLeft(60, 520, 840, 120),
                                 "Ten times faster and all in gold, in this run and every run after.", 36,
                                 Palette::Night);
    text.SetWrap(true);
    auto& buy = UiBuilder::Button(*card, "BuyButton", RectTransform::TopLeft(200, 680, 560, 150), Palette::Sun, "", 0,
                                  Palette::Night);
    UiBuilder::Text(buy.GetGameObject(), "Label", RectTransform::TopLeft(30, 0, 250, 150), "Enhance", 48,
                    Palette::Night);
    // The price of 0 is a start value, as no business is chosen yet. The window gets both the
    // label and the checker of the tag; "Amount" is the name CoinPriceTag gives its label, so
    // renaming it there breaks this lookup.
    auto& tag = CoinPriceTag(buy.GetGameObject(), RectTransform::TopLeft(300, 30, 230, 90), 0, systems.iap);
    window.PriceText = tag.FindChild("Amount")->GetComponent<engine::Label>();
    window.PriceCheck = tag.GetComponent<CoinCountChecker>();
    popup.Keep(buy.OnClick().Connect([&window] { window.Click(); }));
    popup.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([&window] { window.Close(); }));
    UiBuilder::MakePopup(popup, [&window] { window.Close(); });
    return popup;
}

// Extends a popup that was built elsewhere: it must already have a "Card" with a "Message" and an
// "OkButton", which are used without a null check.
void ShopScreenBuilder::WireNotEnoughCoins(GameObject& popup, GameUI* ui) {
    auto& screen = popup.AddComponent<NotEnoughCoinsScreen>();
    auto* card = popup.FindChild("Card");
    // The old parts are moved to make room for the price line: the message ends at 280, the coins
    // needed take 290 to 370, and the two buttons start at 400.
    card->FindChild("Message")->Rect() = RectTransform::TopLeft(60, 130, 840, 150);
    UiBuilder::Text(*card, "Needed", RectTransform::TopLeft(60, 290, 500, 80), "Coins needed:", 42, Palette::Road,
                    HorizontalAlign::Right);
    screen.RequiredCoinsText = &UiBuilder::Text(*card, "RequiredCoins", RectTransform::TopLeft(580, 290, 300, 80), "",
                                                52, Palette::Night, HorizontalAlign::Left);
    card->FindChild("OkButton")->Rect() = RectTransform::TopLeft(80, 400, 360, 110);
    auto& shop = UiBuilder::Button(*card, "ShopButton", RectTransform::TopLeft(520, 400, 360, 110), Palette::Sky,
                                   "Shop", 48, Palette::Paper);
    screen.ShowShop = [ui] { ui->ShowStore(); };
    popup.Keep(shop.OnClick().Connect([&screen] { screen.OpenShop(); }));
}

GameObject& ShopScreenBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems,
                                     const std::vector<SimpleGeneratorView*>& rows) {
    auto& panels = UiBuilder::PanelsRoot(scene);
    auto& shop = BuildShop(panels, systems);
    // GameUI learns of the shop only now, after the close handlers were connected; that works
    // because they use the ui when clicked, not when built.
    systems.ui->StoreScreen = &shop;
    auto& window = BuildEnhanceWindow(panels, systems);

    // Popups draw in the order of the tree, above every panel: the not-enough-coins popup goes
    // last, so it shows over the enhancement window that opened it.
    if (auto* popup = scene.Find("Panels/NotEnoughCoins")) {
        // The sibling count is taken after the shop and the enhancement window were added, so
        // moving this step above them would leave the popup beneath them.
        popup->SetSiblingIndex(static_cast<int>(popup->Parent()->Children().size()));
        WireNotEnoughCoins(*popup, systems.ui);
    } else {
        Fault(scene, "the not-enough-coins popup is missing, so short coins say nothing");
    }

    for (const auto& line : EnhancementCatalog::Check(EnhancementCatalog::Prices(), EnhancementCatalog::Look())) {
        scene.GetEngine().GetLog().Write("Scene build: " + line);
    }
    for (auto* row : rows) {
        row->EnhanceConfirm = &window;
        const auto* gen = row->GetGameObject().GetComponent<Generator>();
        // Generators must have their prices set before Build runs, since this check and the
        // research tag below read them once.
        if (gen->EnhancePrice <= 0) {
            // Without a sound price the business is not offered, rather than given away.
            Fault(scene, "the enhancement of business " + std::to_string(gen->Id) + " has no positive price");
            row->EnhanceButton->SetActive(false);
            // The pointer is cleared along with hiding the button, so the row no longer holds a
            // button it could bring back.
            row->EnhanceButton = nullptr;
        }
        if (row->ResearchButton != nullptr) {
            auto& research = row->ResearchButton->GetGameObject();
            // The plain price label gives way to the tag. A row without a research button is
            // passed over, which is no fault and logs nothing.
            research.FindChild("Price")->SetActive(false);
            CoinPriceTag(research, RectTransform::TopLeft(292, 84, 200, 66), gen->CoinPrice, systems.iap);
        }
    }
    if (auto* quickBuy = scene.Find("Panels/Upgrades/Card/QuickBuyResearch/ResearchButton")) {
        if (auto* label = quickBuy->FindChild("Label")) {
            label->SetActive(false);
        }
        CoinPriceTag(*quickBuy, RectTransform::TopLeft(60, 15, 240, 80), UpgradeScreen::QuickBuyPrice, systems.iap);
    }
    // The coin claim asks first; its confirmation is not offered while the coins fall short.
    if (auto* confirm = scene.Find("Panels/Investors/Confirm/Card/ConfirmButton")) {
        // The checker sits on the confirm button's own object, while the amount comes from the
        // InvestorView on the panel above it, so the check and the claim share one figure.
        auto& check = confirm->AddComponent<CoinCountChecker>();
        check.IAPManager = systems.iap;
        const auto* investors = scene.Find("Panels/Investors");
        const auto* view = investors != nullptr ? investors->GetComponent<InvestorView>() : nullptr;
        check.RequiredCoins = view != nullptr ? view->CoinAmount : 0;
    }

    // The micromanager's button says where it comes from until it is bought.
    if (auto* micro = scene.Find("MainScreen/MicromanagerButton")) {
        // At -44 and 40 high, the caption ends 4 above the button's top edge.
        auto& caption = UiBuilder::Text(*micro, "Caption", RectTransform::TopLeft(-30, -44, 210, 40), "", 26,
                                        Palette::Night);
        caption.SetRaycastTarget(false);
        auto& label = micro->AddComponent<BoosterDescriptionLabel>();
        label.Text = &caption;
        label.UnlockedText = "hold to rush";
        label.LockedText = "in the shop";
    }
    return shop;
}

}  // namespace fe
