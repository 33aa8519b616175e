#include "scenes/MainScreenBuilder.h"

#include <functional>
#include <string>

#include "app/ApplicationStateHandler.h"
#include "app/GameInitializer.h"
#include "app/GameUI.h"
#include "economy/BalanceManager.h"
#include "economy/BalanceView.h"
#include "economy/CoinView.h"
#include "economy/GameManager.h"
#include "economy/Generator.h"
#include "economy/Manager.h"
#include "economy/ManagerView.h"
#include "economy/MicroMangerButtonHandler.h"
#include "economy/MultiplierController.h"
#include "economy/NStateToggleButton.h"
#include "economy/ProfitMultipliersView.h"
#include "economy/SimpleGeneratorView.h"
#include "economy/SpeedMultipliersView.h"
#include "economy/WelcomeBackView.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "monetization/AdManager.h"
#include "monetization/IAPManager.h"
#include "monetization/WatchAdView.h"
#include "platform/SandboxStore.h"
#include "progression/MainScreenProgressTracker.h"
#include "progression/PlayerLevelManager.h"
#include "progression/XPNotificationHandler.h"
#include "scenes/BusinessCatalog.h"
#include "scenes/BusinessRowBuilder.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

namespace {

using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

constexpr float TopBarHeight = 300.0f;
constexpr float BottomBarHeight = 170.0f;
constexpr float ListTop = TopBarHeight;
constexpr float ListHeight = 1920.0f - TopBarHeight - BottomBarHeight;

// A closed modal panel: a dimmed full-screen backdrop that swallows taps, and a card.
GameObject& ModalPanel(GameObject& root, const std::string& name, float cardHeight, const std::string& title,
                       GameObject** card, bool fullScreen = false) {
    // A full screen covers the main screen (which is parked meanwhile); a modal dims it.
    auto& panel =
        UiBuilder::Panel(root, name, RectTransform::Stretch(), fullScreen ? Palette::Night : Palette::Shade).GetGameObject();
    auto& box = UiBuilder::Panel(panel, "Card", RectTransform::Centered(0, 0, 960, cardHeight), Palette::Paper, 40);
    UiBuilder::Text(box.GetGameObject(), "Title", RectTransform::TopLeft(40, 30, 880, 90), title, 60, Palette::Night);
    panel.SetActive(false);
    *card = &box.GetGameObject();
    return panel;
}

engine::Button& CloseButton(GameObject& card) {
    return UiBuilder::Button(card, "Close", RectTransform::TopLeft(844, 24, 96, 96), Palette::BusRed, "X", 48,
                             Palette::Paper);
}

// A short message with one button that closes it.
GameObject& MessagePanel(GameObject& root, const std::string& name, const std::string& title, const std::string& text) {
    GameObject* card = nullptr;
    auto& panel = ModalPanel(root, name, 560, title, &card);
    auto& body = UiBuilder::Text(*card, "Message", RectTransform::TopLeft(60, 140, 840, 220), text, 42, Palette::Road);
    body.SetWrap(true);
    auto& ok = UiBuilder::Button(*card, "OkButton", RectTransform::TopLeft(280, 400, 400, 110), Palette::Sun, "OK", 48,
                                 Palette::Night);
    panel.Keep(ok.OnClick().Connect([&panel] { panel.SetActive(false); }));
    return panel;
}

}  // namespace

MainScreenBuilder::Systems MainScreenBuilder::BuildSystems(engine::Scene& scene) {
    Systems s;
    s.object = &scene.CreateObject("Systems");
    s.lifecycle = &s.object->AddComponent<ApplicationStateHandler>();
    s.lifecycle->SetExecutionOrder(LifecycleOrder);
    s.balance = &s.object->AddComponent<BalanceManager>();
    s.balance->SetExecutionOrder(BalanceManagerOrder);
    auto& startUp = s.object->AddComponent<GameInitializer>();
    startUp.SetExecutionOrder(StartUpOrder);
    startUp.BalanceManager = s.balance;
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
    s.ui = &s.object->AddComponent<GameUI>();
    s.ui->BalanceManager = s.balance;
    s.balance->GameUI = s.ui;
    s.game->BalanceManager = s.balance;
    return s;
}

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
    balance.NumberTextView = &UiBuilder::Text(top, "BalanceNumber", RectTransform::TopLeft(150, 24, 600, 90), "", 76,
                                              Palette::Sun, HorizontalAlign::Left);
    balance.WordTextView = &UiBuilder::Text(top, "BalanceWord", RectTransform::TopLeft(150, 110, 600, 50), "", 38,
                                            Palette::Paper, HorizontalAlign::Left);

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
    xpFill.SetFillMethod(engine::FillMethod::Horizontal);
    xpFill.SetFillAmount(0);
    auto& tracker = xpBg.GetGameObject().AddComponent<MainScreenProgressTracker>();
    tracker.ProgressBar = &xpFill;
    tracker.ProgressXPText = &UiBuilder::Text(xpBg.GetGameObject(), "Text", RectTransform::Stretch(), "", 30,
                                              Palette::Paper);
    auto& flash = UiBuilder::Object(top, "XPFlash", RectTransform::TopLeft(30, 236, 700, 50));
    auto& notification = top.AddComponent<XPNotificationHandler>();
    notification.Notif = &flash;
    notification.DisplayText = &UiBuilder::Text(flash, "Text", RectTransform::Stretch(), "", 34, Palette::Sun,
                                                HorizontalAlign::Left);
    notification.GetGameObject().Keep(
        systems.level->AddXpEvent.Connect([&notification](int xp) { notification.ProcNotification(xp); }));

    auto& profit = UiBuilder::Text(top, "ProfitMultiplier", RectTransform::TopLeft(790, 150, 125, 44), "x1", 30,
                                   Palette::Paper);
    profit.GetGameObject().AddComponent<ProfitMultipliersView>().BalanaceMan = systems.balance;
    auto& speed = UiBuilder::Text(top, "SpeedMultiplier", RectTransform::TopLeft(925, 150, 125, 44), "x1", 30,
                                  Palette::Paper);
    speed.GetGameObject().AddComponent<SpeedMultipliersView>().BalanaceMan = systems.balance;

    auto& quantity = UiBuilder::Button(top, "BuyQuantity", RectTransform::TopLeft(790, 204, 260, 80), Palette::Sun, "",
                                       0, Palette::Night);
    auto& toggle = quantity.GetGameObject().AddComponent<NStateToggleButton>();
    toggle.States = {"1", "10", "100", "MAX"};
    toggle.Content = &UiBuilder::Text(quantity.GetGameObject(), "Label", RectTransform::Stretch(), "x1", 40,
                                      Palette::Night);
    quantity.GetGameObject().AddComponent<MultiplierController>().GameManager = systems.game;
    return main;
}

GameObject& MainScreenBuilder::BuildBusinessList(GameObject& main) {
    auto& list = UiBuilder::Object(main, "Businesses", RectTransform::TopLeft(0, ListTop, 1080, ListHeight));
    auto& content = UiBuilder::Object(
        list, "Content",
        RectTransform::TopLeft(0, 20, 1080,
                               BusinessCatalog::Count * (BusinessRowBuilder::RowHeight + BusinessRowBuilder::RowSpacing)));
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);
    return list;
}

SimpleGeneratorView& MainScreenBuilder::AddBusinessRow(GameObject& list, int index, const Systems& systems) {
    const auto& config = BusinessCatalog::All()[static_cast<std::size_t>(index)];
    auto& view = BusinessRowBuilder::Build(*list.FindChild("Content"), config, index, *systems.balance, *systems.game);
    systems.balance->Generators.push_back(view.GetGameObject().GetComponent<Generator>());
    return view;
}

MainScreenBuilder::Panels MainScreenBuilder::BuildPanels(engine::Scene& scene, const Systems& systems) {
    Panels p;
    p.root = &UiBuilder::PanelsRoot(scene);

    // Managers: one entry per business, hired for cash.
    GameObject* card = nullptr;
    p.managers = &ModalPanel(*p.root, "Managers", 1800, "Managers", &card, true);
    auto* ui = systems.ui;
    // Every handler below reaches into the systems object, which holds them all.
    auto& keeper = ui->GetGameObject();
    keeper.Keep(CloseButton(*card).OnClick().Connect([ui] { ui->HideManagers(); }));
    auto& list = UiBuilder::Object(*card, "List", RectTransform::TopLeft(30, 140, 900, 1630));
    auto& content = UiBuilder::Object(list, "Content",
                                      RectTransform::TopLeft(0, 0, 900, BusinessCatalog::Count * 210.0f));
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    for (const auto& config : BusinessCatalog::All()) {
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
        view.NameView = &UiBuilder::Text(entry, "Name", RectTransform::TopLeft(190, 14, 400, 56), "", 40, Palette::Night,
                                         HorizontalAlign::Left);
        view.DescriptionView = &UiBuilder::Text(entry, "Description", RectTransform::TopLeft(190, 72, 420, 100), "", 28,
                                                Palette::Road, HorizontalAlign::Left);
        view.DescriptionView->SetWrap(true);
        auto& buy = UiBuilder::Button(entry, "BuyButton", RectTransform::TopLeft(620, 40, 260, 110), Palette::Sun, "", 0,
                                      Palette::Night);
        buy.GetGameObject().AddComponent<engine::Animator>();
        view.GetGameObject().Keep(buy.OnClick().Connect([&view] { view.HireManager(); }));
        view.BuyButton = &buy;
        view.PriceView = &UiBuilder::Text(buy.GetGameObject(), "Price", RectTransform::Stretch(), "", 34,
                                          engine::Color::White());
        auto& check = UiBuilder::Panel(entry, "Checkmark", RectTransform::TopLeft(560, 20, 50, 50), Palette::TramGreen, 25);
        view.Checkmark = &check.GetGameObject();
    }

    // The ad boost: each video pays a share of the balance and opens a window of higher offline pay.
    p.boost = &ModalPanel(*p.root, "Boost", 900, "Ad boost", &card);
    keeper.Keep(CloseButton(*card).OnClick().Connect([ui] { ui->CloseWatchAd(); }));
    auto& boostText = UiBuilder::Text(*card, "Explanation", RectTransform::TopLeft(60, 140, 840, 200),
                                      "Watch a short video: get 10% of your cash now and double offline earnings "
                                      "for two more hours.",
                                      38, Palette::Road);
    boostText.SetWrap(true);
    auto& watchView = card->AddComponent<WatchAdView>();
    watchView.AdManager = systems.ads;
    UiBuilder::Text(*card, "RemainingCaption", RectTransform::TopLeft(60, 360, 420, 60), "Videos left", 36,
                    Palette::Road, HorizontalAlign::Left);
    watchView.RemainingAdsLabel = &UiBuilder::Text(*card, "Remaining", RectTransform::TopLeft(480, 360, 420, 60), "6",
                                                   44, Palette::Night, HorizontalAlign::Right);
    UiBuilder::Text(*card, "TimeCaption", RectTransform::TopLeft(60, 440, 420, 60), "Boost time left", 36,
                    Palette::Road, HorizontalAlign::Left);
    watchView.RemainingTime = &UiBuilder::Text(*card, "RemainingTime", RectTransform::TopLeft(480, 440, 420, 60),
                                               "00:00:00", 44, Palette::Night, HorizontalAlign::Right);
    auto& watch = UiBuilder::Button(*card, "WatchButton", RectTransform::TopLeft(230, 620, 500, 140), Palette::Sun,
                                    "Watch video", 48, Palette::Night);
    auto* ads = systems.ads;
    keeper.Keep(watch.OnClick().Connect([ads] { ads->WatchBoostAd(); }));
    watchView.WatchAddButon = &watch;

    // Welcome back: what the managers earned while the game was away.
    p.welcomeBack = &ModalPanel(*p.root, "WelcomeBack", 1000, "Welcome back!", &card);
    auto& welcome = systems.object->AddComponent<WelcomeBackView>();
    welcome.BalanceManager = systems.balance;
    welcome.Content = p.welcomeBack;
    UiBuilder::Text(*card, "AwayCaption", RectTransform::TopLeft(60, 140, 840, 50), "You were away for", 36,
                    Palette::Road);
    welcome.OfflineTimeTextView = &UiBuilder::Text(*card, "OfflineTime", RectTransform::TopLeft(60, 190, 840, 80), "", 60,
                                                   Palette::Night);
    UiBuilder::Text(*card, "EarnedCaption", RectTransform::TopLeft(60, 290, 840, 50), "Your managers earned", 36,
                    Palette::Road);
    welcome.OfflineBalanceTextView = &UiBuilder::Text(*card, "OfflineBalance", RectTransform::TopLeft(60, 340, 840, 90),
                                                      "", 72, Palette::TramGreen);
    welcome.OfflineBalanceWordTextView = &UiBuilder::Text(*card, "OfflineBalanceWord",
                                                          RectTransform::TopLeft(60, 430, 840, 50), "", 36, Palette::Road);
    auto& doubleButton = UiBuilder::Button(*card, "DoubleButton", RectTransform::TopLeft(60, 560, 840, 170), Palette::Sun,
                                           "", 0, Palette::Night);
    UiBuilder::Text(doubleButton.GetGameObject(), "Caption", RectTransform::TopLeft(0, 10, 840, 50),
                    "Watch a video to double it", 34, Palette::Night);
    welcome.DoubleBalanceTextView = &UiBuilder::Text(doubleButton.GetGameObject(), "DoubleBalance",
                                                     RectTransform::TopLeft(0, 60, 840, 70), "", 56, Palette::Night);
    welcome.DoubleBalanceWordTextView = &UiBuilder::Text(doubleButton.GetGameObject(), "DoubleBalanceWord",
                                                         RectTransform::TopLeft(0, 126, 840, 40), "", 30, Palette::Road);
    welcome.GetGameObject().Keep(doubleButton.OnClick().Connect([&welcome] { welcome.WatchAd(); }));
    auto& continueButton = UiBuilder::Button(*card, "ContinueButton", RectTransform::TopLeft(280, 800, 400, 130),
                                             Palette::Road, "Continue", 48, Palette::Paper);
    welcome.GetGameObject().Keep(continueButton.OnClick().Connect([&welcome] { welcome.Continue(); }));

    p.noAds = &MessagePanel(*p.root, "NoAds", "No video right now", "There is no video to watch at the moment. Try again later.");
    systems.ads->NoAdsScreen = p.noAds;
    p.notEnoughCoins = &MessagePanel(*p.root, "NotEnoughCoins", "Not enough coins",
                                     "You need more coins for that. Coins come from the shop, lootboxes and prizes.");
    p.dependentMissing = &MessagePanel(*p.root, "DependentMissing", "Not yet",
                                       "Own the business before this one first, then research it.");

    // The coin store: the packs the store sells outside promotions.
    p.coinStore = &ModalPanel(*p.root, "CoinStore", 1800, "Coin store", &card, true);
    keeper.Keep(CloseButton(*card).OnClick().Connect([ui] { ui->CloseIAP(); }));
    int row = 0;
    auto* iap = systems.iap;
    for (const auto& [id, listing] : iap->Listings()) {
        if (listing.IsPromotion) {
            continue;
        }
        auto& pack = UiBuilder::Panel(*card, "Pack" + std::to_string(id),
                                      RectTransform::TopLeft(40, 150 + row * 180.0f, 880, 160), Palette::Card, 30)
                         .GetGameObject();
        auto& icon = UiBuilder::Panel(pack, "Icon", RectTransform::TopLeft(20, 20, 120, 120), engine::Color::White());
        icon.SetPicture("ui_coin");
        const std::string what = listing.Coins > 0 ? std::to_string(listing.Coins) + " coins" : "One more game try";
        UiBuilder::Text(pack, "Coins", RectTransform::TopLeft(160, 20, 420, 70), what, 44, Palette::Night,
                        HorizontalAlign::Left);
        std::string bonus;
        if (listing.HasBonus && listing.BonusType == RewardType::SpeedUpgrade) {
            bonus = "and x" + std::to_string(listing.BonusValue) + " speed for this run";
        }
        UiBuilder::Text(pack, "Bonus", RectTransform::TopLeft(160, 90, 420, 50), bonus, 28, Palette::Road,
                        HorizontalAlign::Left);
        auto& buy = UiBuilder::Button(pack, "BuyButton", RectTransform::TopLeft(600, 30, 260, 100), Palette::Sun,
                                      platform::SandboxStore::PriceText(listing.Price),
                                      40, Palette::Night);
        const int listingId = id;
        keeper.Keep(buy.OnClick().Connect([iap, listingId] { iap->Purchase(listingId); }));
        ++row;
    }

    // The main menu: a column of the game's other doors.
    p.mainMenu = &ModalPanel(*p.root, "MainMenu", 900, "Menu", &card);
    p.mainMenu->AddComponent<engine::Animator>();
    keeper.Keep(CloseButton(*card).OnClick().Connect([ui] { ui->ToggleMenu(); }));
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"Restore purchases", [iap] { iap->RestorePurchases(); }},
        {"Support", [ui] { ui->OpenSupport(); }},
        {"Rate the game", [ui] { ui->Rate(); }},
        {"Quit", [ui] { ui->Quit(); }},
    };
    row = 0;
    for (const auto& [text, action] : entries) {
        std::string name = text;
        std::erase(name, ' ');
        auto& entry = UiBuilder::Button(*card, name + "Button", RectTransform::TopLeft(130, 160 + row * 170.0f, 700, 140),
                                        row == 3 ? Palette::BusRed : Palette::Road, text, 44, Palette::Paper);
        keeper.Keep(entry.OnClick().Connect(action));
        ++row;
    }

    // The end of the game: the balance has outgrown every number.
    p.endgame = &ModalPanel(*p.root, "Endgame", 1100, "Empire complete!", &card, true);
    auto& endText = UiBuilder::Text(*card, "Message", RectTransform::TopLeft(60, 160, 840, 500),
                                    "Your fortune has grown past every number there is. Start a new empire with "
                                    "1000 coins as a gift.",
                                    44, Palette::Road);
    endText.SetWrap(true);
    keeper.Keep(UiBuilder::Button(*card, "RestartButton", RectTransform::TopLeft(230, 820, 500, 160), Palette::Sun, "Start again", 52,
                      Palette::Night)
        .OnClick()
        .Connect([ui] { ui->Finish_Ok(); }));

    // The rating prompt, shown at a few start counts.
    p.rateApp = &ModalPanel(*p.root, "RateApp", 760, "Enjoying Fare Empire?", &card);
    auto& rateText = UiBuilder::Text(*card, "Message", RectTransform::TopLeft(60, 150, 840, 260),
                                     "Tell others what you think and get 10 coins.", 42, Palette::Road);
    rateText.SetWrap(true);
    keeper.Keep(UiBuilder::Button(*card, "RateButton", RectTransform::TopLeft(80, 500, 380, 140), Palette::Sun, "Rate", 48,
                      Palette::Night)
        .OnClick()
        .Connect([ui] { ui->Rate(); }));
    keeper.Keep(UiBuilder::Button(*card, "LaterButton", RectTransform::TopLeft(500, 500, 380, 140), Palette::Road, "Later", 48,
                      Palette::Paper)
        .OnClick()
        .Connect([ui] { ui->CloseRate(); }));

    auto& hint = UiBuilder::Panel(*p.root, "PressBackToExit", RectTransform::TopLeft(140, 1560, 800, 110), Palette::Night, 55);
    UiBuilder::Text(hint.GetGameObject(), "Text", RectTransform::Stretch(), "Press back again to exit", 40, Palette::Paper);
    hint.SetRaycastTarget(false);
    p.pressBackToExit = &hint.GetGameObject();
    p.pressBackToExit->SetActive(false);

    auto& loading = UiBuilder::Panel(*p.root, "PurchaseLoading", RectTransform::Stretch(), Palette::Shade).GetGameObject();
    UiBuilder::Text(loading, "Text", RectTransform::Centered(0, 0, 900, 100), "Purchase in progress...", 52, Palette::Paper);
    loading.SetActive(false);
    p.purchaseLoading = &loading;
    systems.iap->PurchaseLoadingScreen = &loading;

    // Screens parked out of drawing wait here; it is never drawn.
    p.dummy = &scene.CreateObject("Dummy");
    p.dummy->SetDrawn(false);
    return p;
}

void MainScreenBuilder::Wire(GameObject& main, const Systems& systems, const Panels& panels,
                             const std::vector<SimpleGeneratorView*>& rows) {
    for (auto* row : rows) {
        row->NotEnoughCoinsPopup = panels.notEnoughCoins;
        row->DependentGeneratorMissingPopup = panels.dependentMissing;
    }

    auto* ui = systems.ui;
    ui->MainScreen = &main;
    ui->MainMenuPanel = panels.mainMenu;
    ui->MainMenuAnimator = panels.mainMenu->GetComponent<engine::Animator>();
    ui->ManagersScreen = panels.managers;
    ui->IAPScreen = panels.coinStore;
    ui->WelcomeBackScreen = panels.welcomeBack;
    ui->WatchAdScreen = panels.boost;
    ui->PressBackToExit = panels.pressBackToExit;
    ui->EndgameScreen = panels.endgame;
    ui->RateAppScreen = panels.rateApp;
    ui->Dummy = panels.dummy;
    ui->ManagersContainer = panels.managers->Find("Card/List/Content");
    systems.game->ManagerContainer = ui->ManagersContainer;

    // Bottom bar: one door per screen.
    auto& bottom = UiBuilder::Panel(main, "BottomBar", RectTransform::TopLeft(0, 1920 - BottomBarHeight, 1080, BottomBarHeight),
                                    Palette::Night)
                       .GetGameObject();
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
    float x = 20;
    for (const auto& door : doors) {
        auto& button = UiBuilder::Button(bottom, door.name, RectTransform::TopLeft(x, 25, 200, 120), door.color, door.text,
                                         34, door.color == Palette::Sun ? Palette::Night : Palette::Paper);
        ui->GetGameObject().Keep(button.OnClick().Connect(door.open));
        x += 210;
    }
    auto alert = [&bottom](const char* button) -> engine::GameObject* {
        auto& marker = UiBuilder::Panel(*bottom.FindChild(button), "Alert", RectTransform::TopLeft(166, -12, 46, 46),
                                        Palette::BusRed, 23);
        marker.SetRaycastTarget(false);
        marker.GetGameObject().SetActive(false);
        return &marker.GetGameObject();
    };
    systems.game->UpgradesAlert = alert("UpgradesButton");
    systems.game->RewardsAlert = alert("MenuButton");
    auto& managerAlert = *alert("ManagersButton")->GetComponent<engine::Image>();
    managerAlert.SetRaycastTarget(false);
    systems.game->ManagerAlert = &managerAlert.GetGameObject();

    // The coin badge opens the coin store.
    auto* coins = main.Find("TopBar/Coins");
    ui->GetGameObject().Keep(coins->AddComponent<engine::Button>().OnClick().Connect([ui] { ui->ShowIAP(); }));

    // The micromanager rush floats above the list, usable once the booster is owned.
    auto& micro = UiBuilder::Button(main, "MicromanagerButton", RectTransform::TopLeft(900, 1580, 150, 150),
                                    Palette::TramGreen, "x20", 48, Palette::Paper);
    auto& handler = micro.GetGameObject().AddComponent<MicroMangerButtonHandler>();
    handler.GetGameObject().Keep(micro.OnClick().Connect([&handler] { handler.Click(); }));
    panels.welcomeBack->SetActive(false);
}

}  // namespace fe
