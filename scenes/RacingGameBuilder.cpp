/*
 * Assembles the race scene under one root object: track, finish line, cars, countdown, car choice
 * and the two result panels. RacingGameController receives pointers to the race objects, while
 * RacingGameUI handles starting and leaving and links the toggle group to the controller. The
 * controller is created first because the layout reads its scale, and the result panels come after
 * the UI component because their buttons call it. Both the controller and the toggles are checked
 * once everything is wired, and a fault is thrown as an exception.
 */
#include "scenes/RacingGameBuilder.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/Button.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "minigames/MiniGameTables.h"
#include "minigames/RacingGameController.h"
#include "minigames/RacingGameUI.h"
#include "scenes/Palette.h"
#include "scenes/SceneIndex.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr float TrackTop = 260.0f;
constexpr float StartLine = 1700.0f;
// Indexed by car number, as is CarNames, so both lists must keep the same order; the track and the
// choice use the same picture for a car. If CarCount grows, the added entries are null pointers
// until they are filled in.
constexpr std::array<const char*, MiniGameTables::CarCount> CarPictures{"biz_taxi", "biz_limousine", "biz_bus",
                                                                        "biz_rickshaw"};
constexpr std::array<const char*, MiniGameTables::CarCount> CarNames{"Taxi", "Limousine", "Bus", "Rickshaw"};

// The toggles must be named by the car indices 0 to 3, as the start reads the car from the name.
std::string CheckToggles(const engine::ToggleGroup& group) {
    const auto& toggles = group.Toggles();
    if (toggles.size() != MiniGameTables::CarCount) {
        return "the car choice has " + std::to_string(toggles.size()) + " toggles; it needs 4";
    }
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        // Order matters as well as the name: the toggle at position 2 has to be called "2", so
        // swapped toggles are reported too.
        if (toggles[i]->GetGameObject().Name() != std::to_string(i)) {
            return "car toggle " + std::to_string(i) + " is named '" + toggles[i]->GetGameObject().Name() + "'";
        }
    }
    return {};
}

// Both outcomes share this layout and differ only in name and texts. The panel is returned as
// ModalPanel made it, and its one button leaves the race through the UI component, which must
// outlive the connection.
GameObject& ResultPanel(GameObject& root, const char* name, const char* title, const char* message, RacingGameUI& ui) {
    GameObject* card = nullptr;
    auto& panel = UiBuilder::ModalPanel(root, name, 700, title, &card);
    UiBuilder::Text(*card, "Message", RectTransform::TopLeft(40, 200, 880, 150), message, 44, Palette::Road);
    auto& quit = UiBuilder::Button(*card, "Quit", RectTransform::TopLeft(230, 480, 500, 150), Palette::Sun, "Back", 50,
                                   Palette::Night);
    panel.Keep(quit.OnClick().Connect([&ui] { ui.Quit(); }));
    return panel;
}

}  // namespace

// A coroutine that holds the scene by reference, so the scene must live until the build has
// finished.
engine::SceneBuild RacingGameBuilder::Build(engine::Scene& scene) {
    auto& root = scene.CreateObject("RacingGame");
    root.Rect() = RectTransform::Stretch();
    UiBuilder::Panel(root, "Background", RectTransform::Stretch(), Palette::TramGreen);
    UiBuilder::Text(root, "Title", RectTransform::TopLeft(0, 60, 1080, 120), "Car race", 84, Palette::Paper);

    auto& controller = root.AddComponent<RacingGameController>();
    auto& track = UiBuilder::Panel(root, "Track", RectTransform::TopLeft(90, TrackTop, 900, StartLine - TrackTop + 150),
                                   Palette::Road, 30);
    // The cars and the line hang from the start line, so a height is minus the layout's y.
    auto& start = UiBuilder::Object(track.GetGameObject(), "Start",
                                    RectTransform::TopLeft(0, StartLine - TrackTop, 900, 0));
    // Up is negative y, so the line lies TrackLength units above the start, turned into pixels by
    // the controller's own scale. With a length of 10 and 100 pixels per unit it would stand at y
    // -1000.
    auto& line = UiBuilder::Panel(
        start, "FinishLine",
        RectTransform::TopLeft(0, -MiniGameTables::TrackLength * controller.PixelsPerUnit, 900, 16), Palette::Paper);
    controller.FinishLine = &line.GetGameObject();
    for (int i = 0; i < MiniGameTables::CarCount; ++i) {
        // Lanes are 215 apart: the cars start at x 45, 260, 475 and 690, and the last one ends at
        // 850, inside the track's 900.
        auto& car = UiBuilder::Panel(start, "Car" + std::to_string(i),
                                     RectTransform::TopLeft(45 + i * 215.0f, 0, 160, 160), engine::Color::White());
        car.SetPicture(CarPictures[static_cast<std::size_t>(i)]);
        // The push order makes a car's place in Cars equal to its number, the same number that
        // names its toggle.
        controller.Cars.push_back(&car.GetGameObject());
    }

    auto& countdown = UiBuilder::Panel(root, "Countdown", RectTransform::Centered(0, 0, 700, 220), Palette::Shade, 40);
    UiBuilder::Text(countdown.GetGameObject(), "Text", RectTransform::Stretch(), "Ready, steady...", 64, Palette::Sun);
    countdown.GetGameObject().SetActive(false);
    controller.CountdownScreen = &countdown.GetGameObject();

    GameObject* card = nullptr;
    auto& choice = UiBuilder::ModalPanel(root, "StartPanel", 1100, "Pick your car", &card);
    // The choice is the first thing the player needs, so unlike the result panels it is switched
    // on at build time.
    choice.SetActive(true);
    auto& ui = choice.AddComponent<RacingGameUI>();
    ui.SceneIndex = RacingGameSceneIndex;
    ui.Controller = &controller;
    auto& group = choice.AddComponent<engine::ToggleGroup>();
    // Allows the group to have no toggle on, so the player is not forced to hold a choice.
    group.SetAllowSwitchOff(true);
    ui.ToggleGroup = &group;
    auto& cars = UiBuilder::Object(*card, "Cars", RectTransform::TopLeft(40, 150, 880, 600));
    for (int i = 0; i < MiniGameTables::CarCount; ++i) {
        // The bare number is the object's name because the start reads the chosen car from it;
        // CheckToggles guards this.
        auto& box = UiBuilder::Panel(cars, std::to_string(i), RectTransform::TopLeft(0, i * 150.0f, 880, 130),
                                     Palette::Card, 24);
        auto& toggle = box.GetGameObject().AddComponent<engine::Toggle>();
        toggle.SetGroup(&group);
        auto& icon = UiBuilder::Panel(box.GetGameObject(), "Icon", RectTransform::TopLeft(20, 5, 120, 120),
                                      engine::Color::White());
        icon.SetPicture(CarPictures[static_cast<std::size_t>(i)]);
        // Lets a tap on the picture reach the box that carries the toggle.
        icon.SetRaycastTarget(false);
        UiBuilder::Text(box.GetGameObject(), "Label", RectTransform::TopLeft(170, 0, 690, 130),
                        CarNames[static_cast<std::size_t>(i)], 48, Palette::Night, engine::HorizontalAlign::Left);
    }
    auto& go = UiBuilder::Button(*card, "StartButton", RectTransform::TopLeft(60, 800, 500, 150), Palette::Sun, "Start",
                                 50, Palette::Night);
    choice.Keep(go.OnClick().Connect([&ui] { ui.StartGame(); }));
    auto& quit = UiBuilder::Button(*card, "QuitButton", RectTransform::TopLeft(600, 800, 280, 150), Palette::Road,
                                   "Back", 46, Palette::Paper);
    choice.Keep(quit.OnClick().Connect([&ui] { ui.Quit(); }));
    // Registered on the root rather than on the choice panel, so back is not tied to that one
    // panel.
    UiBuilder::CloseOnBack(root, [&ui] { ui.Quit(); });

    controller.WinScreen = &ResultPanel(root, "WinScreen", "Your car won!", "First over the line. Well picked!", ui);
    controller.LoseScreen = &ResultPanel(root, "LoseScreen", "Your car lost", "Another car crossed first.", ui);

    // Has to come after all of the controller's pointers are set, the result panels included. Only
    // the first fault found is reported, as the throw ends the build.
    if (auto fault = controller.Validate(); !fault.empty()) {
        throw std::runtime_error("the racing game cannot be built: " + fault);
    }
    if (auto fault = CheckToggles(group); !fault.empty()) {
        throw std::runtime_error("the racing game cannot be built: " + fault);
    }
    // Nothing is awaited here; this statement is what makes the function a coroutine, as its
    // SceneBuild return type expects.
    co_return;
}

}  // namespace fe
