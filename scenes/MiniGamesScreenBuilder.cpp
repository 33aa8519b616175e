/*
 * Puts together the mini-games panel and connects it to one MiniGamesScreen component, which
 * handles the taps on the play buttons. The texts and objects that component has to change are
 * handed to it as pointers while the card is laid out from top to bottom. Opening and closing go
 * through the GameUI, which gets the panel here. The odds popup is built last among the panels,
 * over a prize table component that lives on the mini-games panel.
 */
#include "scenes/MiniGamesScreenBuilder.h"

#include <fmt/format.h>

#include "app/GameUI.h"
#include "engine/Button.h"
#include "minigames/MiniGameTables.h"
#include "minigames/MiniGamesScreen.h"
#include "minigames/RewardManager2.h"
#include "scenes/OddsListBuilder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

MiniGamesScreen& MiniGamesScreenBuilder::Build(engine::Scene& scene, GameObject& main,
                                               const MainScreenBuilder::Systems& systems) {
    auto& panels = UiBuilder::PanelsRoot(scene);
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(panels, "MiniGames", 1500, "Mini-games", &card, true);
    auto* ui = systems.ui;
    // The GameUI has to know the panel before the close handlers below or the door on the main
    // screen can be used, since they all go through it.
    ui->GameScreen = &panel;
    panel.Keep(UiBuilder::CloseButton(*card).OnClick().Connect([ui] { ui->HideGames(); }));
    UiBuilder::CloseOnBack(panel, [ui] { ui->HideGames(); });

    auto& screen = systems.object->AddComponent<MiniGamesScreen>();
    screen.UIManager = ui;
    screen.IAP = systems.iap;
    screen.AdMan = systems.ads;

    UiBuilder::Text(*card, "SlotTitle", RectTransform::TopLeft(40, 150, 880, 70), "Slot machine", 50, Palette::Road);
    UiBuilder::Text(*card, "TriesCaption", RectTransform::TopLeft(40, 240, 600, 70), "Free tries left", 40,
                    Palette::Night, engine::HorizontalAlign::Left);
    screen.Tries = &UiBuilder::Text(*card, "Tries", RectTransform::TopLeft(700, 240, 220, 70), "", 50, Palette::Sky,
                                    engine::HorizontalAlign::Right);

    auto& free = UiBuilder::Button(*card, "PlayFree", RectTransform::TopLeft(130, 340, 700, 150), Palette::Sun,
                                   "Play free", 50, Palette::Night);
    panel.Keep(free.OnClick().Connect([&screen] { screen.PlayNormal(); }));
    screen.NormalPlayButton = &free.GetGameObject();

    // Takes exactly the rectangle of the free play button, so the two share one place on the card
    // and only one should be active at a time. It starts hidden, leaving the button in view.
    auto& noTries = UiBuilder::Panel(*card, "NoTries", RectTransform::TopLeft(130, 340, 700, 150), Palette::Road, 30);
    UiBuilder::Text(noTries.GetGameObject(), "Caption", RectTransform::TopLeft(0, 10, 700, 60), "Free tries in", 36,
                    Palette::Paper);
    screen.TimeDisplay = &UiBuilder::Text(noTries.GetGameObject(), "Countdown", RectTransform::TopLeft(0, 70, 700, 70),
                                          "10:00", 56, Palette::Sun);
    screen.NoTriesPanel = &noTries.GetGameObject();
    screen.NoTriesPanel->SetActive(false);

    auto& coins = UiBuilder::Button(*card, "PlayCoins", RectTransform::TopLeft(130, 520, 700, 150), Palette::Sky,
                                    fmt::format("Play for {} coins", MiniGameTables::CoinsPerGame), 46, Palette::Paper);
    panel.Keep(coins.OnClick().Connect([&screen] { screen.PlayWithCoins(); }));
    screen.PayCoinsButton = &coins.GetGameObject();

    // Unlike the free and coin buttons, this one is not handed to the screen component; only its
    // tap reaches it.
    auto& ad = UiBuilder::Button(*card, "PlayAd", RectTransform::TopLeft(130, 700, 700, 150), Palette::TramGreen,
                                 "Watch a video to play", 46, Palette::Paper);
    panel.Keep(ad.OnClick().Connect([&screen] { screen.PlayWithAd(); }));

    UiBuilder::Text(*card, "RaceTitle", RectTransform::TopLeft(40, 900, 880, 70), "Car race", 50, Palette::Road);
    auto& race = UiBuilder::Button(*card, "PlayRace", RectTransform::TopLeft(130, 990, 700, 150), Palette::BusRed,
                                   "Race for fun", 46, Palette::Paper);
    panel.Keep(race.OnClick().Connect([&screen] { screen.PlayRacing(); }));

    // The odds list reads the same table data the machine draws from.
    auto& oddsTable = panel.AddComponent<RewardManager2>();
    oddsTable.Rewards = MiniGameTables::Prizes();
    oddsTable.BuildTableAtStart = false;
    // The popup keeps a pointer to the table, so the panel that carries the table must live as
    // long as the popup. It is created beside the panel under the same root, not inside it.
    auto& odds = OddsListBuilder::Build(panels, oddsTable, MiniGameTables::WinChance);
    auto& oddsButton = UiBuilder::Button(*card, "OddsButton", RectTransform::TopLeft(130, 1200, 700, 130),
                                         Palette::Card, "Prizes and odds", 42, Palette::Night);
    panel.Keep(oddsButton.OnClick().Connect([&odds] { OddsListBuilder::Open(odds); }));

    auto& door = UiBuilder::Button(main, "GamesButton", RectTransform::TopLeft(900, 1410, 150, 150), Palette::BusRed,
                                   "Games", 38, Palette::Paper);
    // The door belongs to the main screen, not to the panel, so its connection is kept by the
    // object of the GameUI that the handler calls.
    ui->GetGameObject().Keep(door.OnClick().Connect([ui] { ui->ShowGames(); }));
    return screen;
}

}  // namespace fe
