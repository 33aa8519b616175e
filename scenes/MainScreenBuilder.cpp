/*
 * Assembles the main scene in stages: the game systems on one object, the main screen with its top
 * bar, the scrolling list of businesses, the panels, and finally the links between them. The
 * Systems struct carries the component pointers from the first stage into the later ones, and
 * Panels does the same for the screens. Wire comes last because it needs the finished main screen,
 * panels and rows; it hands the screens to GameUI, adds the bottom bar and connects the buttons.
 * Several links are found by object name, so names given in one stage are relied on in another.
 */
#include "scenes/MainScreenBuilder.h"

#include <functional>
#include <string>

#include "app/ApplicationStateHandler.h"
#include "app/GameInitializer.h"
#include "app/GameUI.h"
#include "app/NotificationManager.h"
#include "economy/BalanceManager.h"
#include "economy/BalanceView.h"
#include "economy/CoinView.h"
#include "economy/GameManager.h"
#include "economy/Generator.h"
#include "economy/MicroMangerButtonHandler.h"
#include "economy/MultiplierController.h"
#include "economy/NStateToggleButton.h"
#include "economy/ProfitMultipliersView.h"
#include "economy/SimpleGeneratorView.h"
#include "economy/SpeedMultipliersView.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "monetization/AdManager.h"
#include "monetization/IAPManager.h"
#include "progression/MainScreenProgressTracker.h"
#include "progression/PlayerLevelManager.h"
#include "progression/XPNotificationHandler.h"
#include "scenes/BoostScreenBuilder.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/BusinessRowBuilder.h"
#include "scenes/CoinStoreScreenBuilder.h"
#include "scenes/EndgameScreenBuilder.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/MainMenuBuilder.h"
#include "scenes/ManagersScreenBuilder.h"
#include "scenes/MessagePopupBuilder.h"
#include "scenes/Palette.h"
#include "scenes/PressBackToExitBuilder.h"
#include "scenes/PurchaseLoadingBuilder.h"
#include "scenes/RateAppScreenBuilder.h"
#include "scenes/StorageWarningBuilder.h"
#include "scenes/UiBuilder.h"
#include "scenes/WelcomeBackScreenBuilder.h"

namespace fe {

namespace {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

// The layout is 1080 by 1920 units. The list takes what the bars leave: 1920 - 300 - 170 = 1450,
// starting at 300 and ending at 1750, where the bottom bar begins.
constexpr float TopBarHeight = 300.0f;
constexpr float BottomBarHeight = 170.0f;
constexpr float ListTop = TopBarHeight;
constexpr float ListHeight = 1920.0f - TopBarHeight - BottomBarHeight;

}  // namespace

// Adds the start-up, notification and interface components on top of WireSystems. Callers that use
// WireSystems alone get the economy without a GameUI, so code that can run on either has to test
// the ui pointer.
MainScreenBuilder::Systems MainScreenBuilder::BuildSystems(engine::Scene& scene) {
    Systems s = WireSystems(scene);
    // The start-up's step order is its own, so adding it after the rest changes no order.
    auto& startUp = s.object->AddComponent<GameInitializer>();
    startUp.SetExecutionOrder(StartUpOrder);
    startUp.BalanceManager = s.balance;
    s.object->AddComponent<NotificationManager>();
    s.ui = &s.object->AddComponent<GameUI>();
    s.ui->BalanceManager = s.balance;
    // The balance and the UI point at each other, so this link can be made only after both
    // components exist.
    s.balance->GameUI = s.ui;
    return s;
}

// Puts the core components on a single object and links them. They refer to one another in circles
// (balance to ads and back, for instance), so they are created first and their pointers filled in
// afterwards.
MainScreenBuilder::Systems MainScreenBuilder::WireSystems(engine::Scene& scene) {
    Systems s;
    s.object = &scene.CreateObject("Systems");
    s.lifecycle = &s.object->AddComponent<ApplicationStateHandler>();
    // The lifecycle handler and the balance manager get explicit places in the execution order;
    // the other components added here keep the default.
    s.lifecycle->SetExecutionOrder(LifecycleOrder);
    s.balance = &s.object->AddComponent<BalanceManager>();
    s.balance->SetExecutionOrder(BalanceManagerOrder);
    s.game = &s.object->AddComponent<GameManager>();
    s.level = &s.object->AddComponent<PlayerLevelManager>();
    s.iap = &s.object->AddComponent<IAPManager>();
    s.ads = &s.object->AddComponent<AdManager>();
    s.ads->GameManager = s.game;
    s.ads->IAP = s.iap;
    s.ads->BalanceManager = s.balance;
    s.ads->balanceRewardPercent = 0.1f;
    s.balance->IAPManager = s.iap;
    s.balance->AdManager = s.ads;
    s.game->BalanceManager = s.balance;
    return s;
}

// Builds the fixed part of the screen and connects each readout to the system it shows. The
// business list, bottom bar and floating buttons are added to the returned object by later calls.
GameObject& MainScreenBuilder::BuildMainScreen(engine::Scene& scene, const Systems& systems) {
    auto& main = scene.CreateObject("MainScreen");
    main.Rect() = RectTransform::Stretch();
    UiBuilder::Panel(main, "Background", RectTransform::Stretch(), Palette::Paper);

    // Top bar: balance, coins, level and XP, the run's multipliers and the buy quantity.
    auto& top = UiBuilder::Panel(main, "TopBar", RectTransform::TopLeft(0, 0, 1080, TopBarHeight), Palette::Night)
                    .GetGameObject();
    auto& balance = top.AddComponent<BalanceView>();
    balance.BalanceManager = systems.balance;
    auto& cash = UiBuilder::Panel(top, "CashIcon", RectTransform::TopLeft(30, 40, 100, 100), engine::Color::White());
    cash.SetPicture("ui_cash");
    // The number and its word are separate labels, so each has its own size and colour. Both start
    // blank and are handed to the BalanceView.
    balance.NumberTextView = &UiBuilder::Text(top, "BalanceNumber", RectTransform::TopLeft(150, 24, 600, 90), "", 76,
                                              Palette::Sun, HorizontalAlign::Left);
    balance.WordTextView = &UiBuilder::Text(top, "BalanceWord", RectTransform::TopLeft(150, 110, 600, 50), "", 38,
                                            Palette::Paper, HorizontalAlign::Left);

    // Wire looks this badge up as "TopBar/Coins" to make it a button, so renaming it or moving it
    // out of the top bar breaks that lookup.
    auto& coins = UiBuilder::Panel(top, "Coins", RectTransform::TopLeft(790, 40, 260, 90), Palette::Road, 45);
    auto& coinIcon = UiBuilder::Panel(coins.GetGameObject(), "Icon", RectTransform::TopLeft(10, 5, 80, 80),
                                      engine::Color::White());
    coinIcon.SetPicture("ui_coin");
    auto& coinView = coins.GetGameObject().AddComponent<CoinView>();
    coinView.IAPManager = systems.iap;
    coinView.CoinsTextView = &UiBuilder::Text(coins.GetGameObject(), "Count", RectTransform::TopLeft(100, 0, 150, 90),
                                              "", 44, Palette::Paper, HorizontalAlign::Left);

    auto& xpBg = UiBuilder::Panel(top, "XPBar", RectTransform::TopLeft(30, 186, 700, 44), Palette::Road, 22);
    auto& xpFill = UiBuilder::Panel(xpBg.GetGameObject(), "Fill", RectTransform::Stretch(), Palette::TramGreen, 22);
    // The fill covers the whole bar and is cut horizontally by its fill amount, so progress
    // changes the amount and not the rectangle. It starts at 0, an empty bar.
    xpFill.SetFillMethod(engine::FillMethod::Horizontal);
    xpFill.SetFillAmount(0);
    auto& tracker = xpBg.GetGameObject().AddComponent<MainScreenProgressTracker>();
    tracker.ProgressBar = &xpFill;
    tracker.ProgressXPText = &UiBuilder::Text(xpBg.GetGameObject(), "Text", RectTransform::Stretch(), "", 30,
                                              Palette::Paper);
    auto& flash = UiBuilder::Object(top, "XPFlash", RectTransform::TopLeft(30, 236, 700, 50));
    // The handler sits on the top bar and only points at the flash object, so switching the flash
    // off does not switch off the handler.
    auto& notification = top.AddComponent<XPNotificationHandler>();
    notification.Notif = &flash;
    notification.DisplayText = &UiBuilder::Text(flash, "Text", RectTransform::Stretch(), "", 34, Palette::Sun,
                                                HorizontalAlign::Left);
    // The connection is kept by the object that holds the handler, since the lambda captures the
    // handler by reference. The level manager must already exist here.
    notification.GetGameObject().Keep(
        systems.level->AddXpEvent.Connect([&notification](int xp) { notification.ProcNotification(xp); }));

    auto& profit = UiBuilder::Text(top, "ProfitMultiplier", RectTransform::TopLeft(790, 150, 125, 44), "x1", 30,
                                   Palette::Paper);
    // This view and the speed one below sit on their labels' own objects, so only the balance
    // manager has to be handed to them.
    profit.GetGameObject().AddComponent<ProfitMultipliersView>().BalanaceMan = systems.balance;
    auto& speed = UiBuilder::Text(top, "SpeedMultiplier", RectTransform::TopLeft(925, 150, 125, 44), "x1", 30,
                                  Palette::Paper);
    speed.GetGameObject().AddComponent<SpeedMultipliersView>().BalanaceMan = systems.balance;

    auto& quantity = UiBuilder::Button(top, "BuyQuantity", RectTransform::TopLeft(790, 204, 260, 80), Palette::Sun, "",
                                       0, Palette::Night);
    auto& toggle = quantity.GetGameObject().AddComponent<NStateToggleButton>();
    // The order is the order of the states. The label's first text, "x1", agrees with the first
    // state.
    toggle.States = {"1", "10", "100", "MAX"};
    toggle.Content = &UiBuilder::Text(quantity.GetGameObject(), "Label", RectTransform::Stretch(), "x1", 40,
                                      Palette::Night);
    // Shares the button's object with the toggle and carries the choice to the game manager.
    quantity.GetGameObject().AddComponent<MultiplierController>().GameManager = systems.game;
    return main;
}

// Makes a fixed window with a taller content object inside it. The content's height is the number
// of businesses times a row with its spacing, so it has room for the full catalog before a row is
// added.
GameObject& MainScreenBuilder::BuildBusinessList(GameObject& main) {
    auto& list = UiBuilder::Object(main, "Businesses", RectTransform::TopLeft(0, ListTop, 1080, ListHeight));
    auto& content = UiBuilder::Object(
        list, "Content",
        RectTransform::TopLeft(
            0, 20, 1080, BusinessCatalog::Count * (BusinessRowBuilder::RowHeight + BusinessRowBuilder::RowSpacing)));
    auto& scroll = list.AddComponent<engine::ScrollView>();
    // The scroll view moves the content object, so rows have to go under it and not directly under
    // the list.
    scroll.SetContent(&content);
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);
    return list;
}

// The index picks the catalog entry and is also passed on to the row builder, so it must lie
// between 0 and BusinessCatalog::Count - 1. The list has to come from BuildBusinessList, because
// its "Content" child is used without a test.
SimpleGeneratorView& MainScreenBuilder::AddBusinessRow(GameObject& list, int index, const Systems& systems) {
    const auto& config = BusinessCatalog::All()[static_cast<std::size_t>(index)];
    auto& view = BusinessRowBuilder::Build(*list.FindChild("Content"), config, index, *systems.balance, *systems.game);
    // Generators grows in the order of the calls, so adding rows in catalog order keeps its
    // positions equal to the catalog's.
    systems.balance->Generators.push_back(view.GetGameObject().GetComponent<Generator>());
    return view;
}

// Creates the screens under one root and returns pointers to those Wire or the caller needs. The
// systems must be complete, ui included, because the menu's handlers store that pointer as they
// are built.
MainScreenBuilder::Panels MainScreenBuilder::BuildPanels(engine::Scene& scene, const Systems& systems) {
    Panels p;
    p.root = &UiBuilder::PanelsRoot(scene);
    p.managers = &ManagersScreenBuilder::Build(*p.root, systems);
    p.boost = &BoostScreenBuilder::Build(*p.root, systems);
    p.welcomeBack = &WelcomeBackScreenBuilder::Build(*p.root, systems);
    p.noAds = &MessagePopupBuilder::Build(*p.root, "NoAds", "No video right now",
                                          "There is no video to watch at the moment. Try again later.");
    // Set here and not in Wire, so the ad manager has its popup as soon as the panels exist.
    systems.ads->NoAdsScreen = p.noAds;
    p.notEnoughCoins = &MessagePopupBuilder::Build(*p.root, "NotEnoughCoins", "Not enough coins",
                                                   "You need more coins for that. Coins come from the shop, lootboxes "
                                                   "and prizes.");
    p.dependentMissing = &MessagePopupBuilder::Build(*p.root, "DependentMissing", "Not yet",
                                                     "Own the business before this one first, then research it.");
    p.coinStore = &CoinStoreScreenBuilder::Build(*p.root, systems);
    p.mainMenu = &MainMenuBuilder::Build(*p.root, systems);
    p.endgame = &EndgameScreenBuilder::Build(*p.root, systems);
    p.rateApp = &RateAppScreenBuilder::Build(*p.root, systems);
    p.pressBackToExit = &PressBackToExitBuilder::Build(*p.root, systems);
    StorageWarningBuilder::Build(*p.root, systems);
    p.purchaseLoading = &PurchaseLoadingBuilder::Build(*p.root, systems);

    // Screens parked out of drawing wait here; it is never drawn.
    p.dummy = &scene.CreateObject("Dummy");
    // Only drawing is turned off; the object itself is not deactivated.
    p.dummy->SetDrawn(false);
    return p;
}

// Call once, after the systems, main screen, panels and rows exist. It adds objects as well as
// links, so a second call would build a second bottom bar and connect the coin badge again.
void MainScreenBuilder::Wire(GameObject& main, const Systems& systems, const Panels& panels,
                             const std::vector<SimpleGeneratorView*>& rows) {
    // The rows share the same two popups instead of having their own.
    for (auto* row : rows) {
        row->NotEnoughCoinsPopup = panels.notEnoughCoins;
        row->DependentGeneratorMissingPopup = panels.dependentMissing;
    }

    auto* ui = systems.ui;
    ui->MainScreen = &main;
    ui->MainMenuPanel = panels.mainMenu;
    // MainMenuBuilder puts the Animator on the panel's own object, so it is looked up there and
    // not on a child.
    ui->MainMenuAnimator = panels.mainMenu->GetComponent<engine::Animator>();
    ui->ManagersScreen = panels.managers;
    ui->IAPScreen = panels.coinStore;
    ui->WelcomeBackScreen = panels.welcomeBack;
    ui->WatchAdScreen = panels.boost;
    ui->PressBackToExit = panels.pressBackToExit;
    ui->EndgameScreen = panels.endgame;
    ui->RateAppScreen = panels.rateApp;
    ui->Dummy = panels.dummy;
    // The path follows the object names inside the managers screen. The game manager receives the
    // same container on the next line, so both work on one list.
    ui->ManagersContainer = panels.managers->Find("Card/List/Content");
    systems.game->ManagerContainer = ui->ManagersContainer;

    // Bottom bar: one door per screen.
    auto& bottom = UiBuilder::Panel(main, "BottomBar",
                                    RectTransform::TopLeft(0, 1920 - BottomBarHeight, 1080, BottomBarHeight),
                                    Palette::Night)
                       .GetGameObject();
    // The name identifies the button's object and is what the alert markers are attached by; the
    // text is only what the player reads.
    struct Door {
        const char* name;
        const char* text;
        engine::Color color;
        std::function<void()> open;
    };
    const Door doors[] = {
        {"UpgradesButton", "Upgrades", Palette::Sun, [ui] { ui->ShowUpgrades(); }},
        {"ManagersButton", "Managers", Palette::Sun, [ui] { ui->ShowManagers(); }},
        {"InvestorsButton", "Investors", Palette::TramGreen, [ui] { ui->ShowInvestors(); }},
        {"BoostButton", "Boost", Palette::Sky, [ui] { ui->ShowWatchAd(); }},
        {"MenuButton", "Menu", Palette::Road, [ui] { ui->ToggleMenu(); }},
    };
    // Doors are 200 wide with a step of 210, so the five start at 20, 230, 440, 650 and 860. The
    // last ends at 1060, leaving the same 20 units on the right as on the left.
    float x = 20;
    for (const auto& door : doors) {
        // Dark text goes on the yellow doors and light text on the others, as in the main menu.
        auto& button = UiBuilder::Button(bottom, door.name, RectTransform::TopLeft(x, 25, 200, 120), door.color,
                                         door.text, 34, door.color == Palette::Sun ? Palette::Night : Palette::Paper);
        // The handlers capture only the ui pointer, and their connections are kept by the ui's
        // object.
        ui->GetGameObject().Keep(button.OnClick().Connect(door.open));
        x += 210;
    }
    // Adds a hidden round marker to a door's upper right corner. At 166 with a width of 46 it
    // reaches 212, so it overhangs the 200 wide button by 12, and by 12 at the top too. The button
    // is found by name, so the loop above has to run first. Raycasts are off so that the marker
    // takes no taps from the door.
    auto alert = [&bottom](const char* button) -> engine::GameObject* {
        auto& marker = UiBuilder::Panel(*bottom.FindChild(button), "Alert", RectTransform::TopLeft(166, -12, 46, 46),
                                        Palette::BusRed, 23);
        marker.SetRaycastTarget(false);
        marker.GetGameObject().SetActive(false);
        return &marker.GetGameObject();
    };
    systems.game->UpgradesAlert = alert("UpgradesButton");
    // The rewards marker sits on the Menu door because the Rewards entry is inside the menu.
    systems.game->RewardsAlert = alert("MenuButton");
    // Shown by the investor screen's readout while a claim would at least double profit.
    alert("InvestorsButton");
    auto& managerAlert = *alert("ManagersButton")->GetComponent<engine::Image>();
    managerAlert.SetRaycastTarget(false);
    systems.game->ManagerAlert = &managerAlert.GetGameObject();

    // The coin badge opens the coin store.
    auto* coins = main.Find("TopBar/Coins");
    // The badge was built as a plain panel, so the button component is added here, where the ui is
    // at hand to open the store.
    ui->GetGameObject().Keep(coins->AddComponent<engine::Button>().OnClick().Connect([ui] { ui->ShowIAP(); }));

    // The micromanager rush floats above the list, usable once the booster is owned.
    auto& micro = UiBuilder::Button(main, "MicromanagerButton", RectTransform::TopLeft(900, 1580, 150, 150),
                                    Palette::TramGreen, "x20", 48, Palette::Paper);
    // Floats at 1580 to 1730, 20 above the bottom bar, and 30 from the right edge; the rewards
    // button mirrors it 30 from the left.
    auto& handler = micro.GetGameObject().AddComponent<MicroMangerButtonHandler>();
    handler.GetGameObject().Keep(micro.OnClick().Connect([&handler] { handler.Click(); }));
    // The ui already holds this screen's pointer, so it can still be shown later; here it only
    // starts hidden.
    panels.welcomeBack->SetActive(false);
}

}  // namespace fe
