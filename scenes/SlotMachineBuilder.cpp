/*
 * Builds the slot machine's scene in one pass and hands each widget to the SlotMachine component,
 * which runs the game. The lever calls Pull; the result panels, the back button and the back
 * action call Continue. Symbols, win chance, delay and prizes come from MiniGameTables and have to
 * be set before the reels and the odds list that use them are made. Validate runs last, over the
 * finished wiring.
 */
#include "scenes/SlotMachineBuilder.h"

#include <stdexcept>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "minigames/MiniGameTables.h"
#include "minigames/ReelSpinner.h"
#include "minigames/RewardManager2.h"
#include "minigames/RewardView.h"
#include "minigames/SlotMachine.h"
#include "scenes/OddsListBuilder.h"
#include "scenes/Palette.h"
#include "scenes/SceneIndex.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

namespace {

// A result panel over the machine with a message and the continue button.
GameObject& ResultPanel(GameObject& root, const char* name, const char* title, SlotMachine& machine,
                        GameObject** card) {
    // The caller gets the card through the out parameter to add its own content, and should stay
    // above 700, where the button begins. Button and back action do the same thing, so there is no
    // way to dismiss the panel without the machine hearing of it.
    auto& panel = UiBuilder::ModalPanel(root, name, 900, title, card);
    auto& next = UiBuilder::Button(**card, "Continue", RectTransform::TopLeft(230, 700, 500, 150), Palette::Sun,
                                   "Continue", 50, Palette::Night);
    panel.Keep(next.OnClick().Connect([&machine] { machine.Continue(); }));
    UiBuilder::CloseOnBack(panel, [&machine] { machine.Continue(); });
    return panel;
}

}  // namespace

// This is a coroutine because of the co_return at the end, though it never waits in between. The
// scene is held by reference and must outlive the returned SceneBuild, and an exception from the
// body passes through that object's promise.
engine::SceneBuild SlotMachineBuilder::Build(engine::Scene& scene) {
    auto& root = scene.CreateObject("SlotMachine");
    root.Rect() = RectTransform::Stretch();
    UiBuilder::Panel(root, "Background", RectTransform::Stretch(), Palette::Night);
    UiBuilder::Text(root, "Title", RectTransform::TopLeft(0, 180, 1080, 140), "Lucky Line", 96, Palette::Sun);
    UiBuilder::Text(root, "Subtitle", RectTransform::TopLeft(0, 320, 1080, 70), "Three alike wins a prize", 44,
                    Palette::Paper);

    auto& machine = root.AddComponent<SlotMachine>();
    machine.SceneIndex = SlotMachineSceneIndex;
    machine.WinChance = MiniGameTables::WinChance;
    machine.TimeDelay = MiniGameTables::TimeDelay;
    // Filled before the reel loop, where each spinner takes its symbols from this list.
    machine.Sprites.assign(MiniGameTables::ReelSymbols.begin(), MiniGameTables::ReelSymbols.end());
    machine.Sound = &root.AddComponent<engine::AudioSource>();

    auto& cabinet = UiBuilder::Panel(root, "Cabinet", RectTransform::TopLeft(90, 520, 900, 420), Palette::Road, 40);
    // Starts 20 outside the cabinet and is 40 larger both ways, 940 by 460 against 900 by 420, so
    // a rim of 20 shows all round. It is made before the reels so that they draw over it, and
    // stays hidden at first.
    auto& winner = UiBuilder::Panel(cabinet.GetGameObject(), "Winner", RectTransform::TopLeft(-20, -20, 940, 460),
                                    Palette::Sun, 50);
    winner.SetRaycastTarget(false);
    winner.GetGameObject().SetActive(false);
    machine.Winner = &winner.GetGameObject();
    // Pointers to the machine's three separate fields, so that the loop can fill them by index.
    engine::Image** slots[] = {&machine.Slot1, &machine.Slot2, &machine.Slot3};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        auto& window = UiBuilder::Panel(cabinet.GetGameObject(), "Reel" + n,
                                        RectTransform::TopLeft(40 + k * 290.0f, 40, 240, 340), Palette::Paper, 24);
        auto& anim = UiBuilder::Panel(window.GetGameObject(), "Spin", RectTransform::Centered(0, 0, 200, 200),
                                      engine::Color::White());
        auto& spinner = anim.GetGameObject().AddComponent<ReelSpinner>();
        spinner.Image = &anim;
        spinner.Symbols = machine.Sprites;
        // Gives the reels offsets of 0, 0.05 and 0.1, so each spinner has its own.
        spinner.Offset = 0.05f * static_cast<float>(k);
        machine.Anims.push_back(&anim.GetGameObject());
        *slots[k] = &UiBuilder::Panel(window.GetGameObject(), "Symbol", RectTransform::Centered(0, 0, 200, 200),
                                      engine::Color::White());
    }

    auto& lever = UiBuilder::Button(root, "Lever", RectTransform::TopLeft(290, 1020, 500, 170), Palette::BusRed, "Pull",
                                    64, Palette::Paper);
    root.Keep(lever.OnClick().Connect([&machine] { machine.Pull(); }));
    machine.Lever = &lever;
    auto& leave = UiBuilder::Button(root, "LeaveButton", RectTransform::TopLeft(290, 1230, 500, 130), Palette::Road,
                                    "Back", 48, Palette::Paper);
    // Leaving is refused while Pulled() holds, so a round that has begun ends through its result
    // panel. The state is read at the click, and the back action at the end keeps the same rule.
    root.Keep(leave.OnClick().Connect([&machine] {
        if (!machine.Pulled()) {
            machine.Continue();
        }
    }));

    auto& table = root.AddComponent<RewardManager2>();
    // The prizes must be in the table before the odds list is built from it.
    table.Rewards = MiniGameTables::Prizes();
    machine.RewardManager = &table;

    // The result panels come last, so they cover every control of the machine.
    auto& odds = OddsListBuilder::Build(root, table, machine.WinChance);
    auto& oddsButton = UiBuilder::Button(root, "OddsButton", RectTransform::TopLeft(290, 1400, 500, 120), Palette::Card,
                                         "Prizes and odds", 40, Palette::Night);
    root.Keep(oddsButton.OnClick().Connect([&odds] { OddsListBuilder::Open(odds); }));
    GameObject* card = nullptr;
    auto& win = ResultPanel(root, "WinScreen", "You won!", machine, &card);
    auto& prize = UiBuilder::Object(*card, "Prize", RectTransform::TopLeft(40, 150, 880, 520));
    auto& view = prize.AddComponent<RewardView>();
    view.Image = &UiBuilder::Panel(prize, "Icon", RectTransform::TopLeft(340, 20, 200, 200), engine::Color::White());
    view.Name = &UiBuilder::Text(prize, "Name", RectTransform::TopLeft(0, 260, 880, 90), "", 56, Palette::Night);
    prize.SetActive(false);
    table.RewardView = &view;
    machine.WinScreen = &win;
    // The call overwrites card, so from here on it means the lose panel's card; anything for the
    // win panel has to be added above.
    auto& lose = ResultPanel(root, "LoseScreen", "No luck this time", machine, &card);
    UiBuilder::Text(*card, "Message", RectTransform::TopLeft(40, 250, 880, 200),
                    "So close! The reels will be kinder next time.", 44, Palette::Road);
    machine.LoseScreen = &lose;

    UiBuilder::CloseOnBack(root, [&machine] {
        if (!machine.Pulled()) {
            machine.Continue();
        }
    });

    // Must stay after the last assignment to the machine, as a check made earlier would judge it
    // half wired.
    if (const auto fault = machine.Validate(); !fault.empty()) {
        throw std::runtime_error("the slot machine cannot be built: " + fault);
    }
    co_return;
}

}  // namespace fe
