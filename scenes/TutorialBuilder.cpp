#include "scenes/TutorialBuilder.h"

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/TutorialManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/LogWriter.h"
#include "engine/ScrollView.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

namespace {

using engine::GameObject;
using engine::RectTransform;

// One overlay of the guide: a note with its text (none for a bare arrow) at a height of the
// screen, and the control its arrow points at (none for a note without an arrow).
struct Overlay {
    std::string_view name;
    std::string_view text;
    float noteTop;
    std::string_view target;
};

// Every text the guide shows and every control it points at. The introduction's first two
// notes share one arrow, as the player looks at the same rickshaw for both.
constexpr Overlay Overlays[] = {
    {"Step1",
     "Welcome to Fare Empire! Your first rickshaw waits at the top of the street. Buy it with the long button "
     "beside it, then tap this note.",
     820, ""},
    {"Step2_Arrow", "", 0, "MainScreen/Businesses/Content/Rickshaws/Unlocked/Icon"},
    {"Step2", "Tap the rickshaw to send it on a ride. When its bar is full, the fare is yours. Tap this note to go on.",
     820, ""},
    {"Step3_Arrow", "", 0, "MainScreen/Businesses/Content/Rickshaws/Unlocked/BuyButton"},
    {"Step3",
     "Fares buy more rickshaws here, and every rickshaw adds to each ride. Save up and new lines open further "
     "down. Tap this note to start.",
     820, ""},
    {"ManagerStep1",
     "You can afford a manager! A manager drives a line for you, even while you are away. Open the menu.", 1240,
     "MainScreen/BottomBar/MenuButton"},
    {"ManagerStep2", "Open the managers and hire the first one for your rickshaws.", 1500,
     "Panels/MainMenu/Card/ManagersButton"},
    {"UpgradesStep1", "Upgrades make every ride pay more. Have a look when the cash piles up.", 1240,
     "MainScreen/BottomBar/UpgradesButton"},
    {"InvestorsStep1", "Investors want to back you! Each one adds to every profit after a fresh start. Open the menu.",
     1240, "MainScreen/BottomBar/MenuButton"},
    {"InvestorsStep2", "Open the investors to see what a fresh start would bring you.", 1500,
     "Panels/MainMenu/Card/InvestorsButton"},
};

constexpr float ArrowWidth = 120.0f;
constexpr float ArrowHeight = 140.0f;

// An arrow beside the target: under it pointing up in the upper part of the screen, above
// it pointing down in the lower part, so it never leaves the screen. `origin` is where the
// arrow's parent starts on the screen.
GameObject& Arrow(GameObject& parent, const std::string& name, const engine::Rect& target, engine::Vec2 origin) {
    const float centreX = target.x + target.width / 2 - origin.x;
    const bool below = target.y + target.height / 2 < 1100.0f;
    const float top = (below ? target.y + target.height + 10 : target.y - ArrowHeight - 10) - origin.y;
    auto& arrow = UiBuilder::Panel(parent, name,
                                   RectTransform::TopLeft(centreX - ArrowWidth / 2, top, ArrowWidth, ArrowHeight),
                                   engine::Color::White());
    arrow.SetPicture(below ? "ui_arrow_up" : "ui_arrow_down");
    arrow.SetRaycastTarget(false);
    return arrow.GetGameObject();
}

constexpr float NoteLeft = 60.0f;

// The overlay is the note itself, so a tap on it reaches the note and nothing else.
GameObject& Note(GameObject& root, const Overlay& overlay, bool tapToGoOn) {
    auto& note = UiBuilder::Object(root, std::string(overlay.name),
                                   RectTransform::TopLeft(NoteLeft, overlay.noteTop, 960, 300));
    auto& card = UiBuilder::Panel(note, "Note", RectTransform::Stretch(), Palette::Night, 36);
    auto& text = UiBuilder::Text(card.GetGameObject(), "Text", RectTransform::TopLeft(40, 20, 880, 260),
                                 std::string(overlay.text), 42, Palette::Paper);
    text.SetWrap(true);
    if (!tapToGoOn) {
        // A phase's note only points the way; the taps go to the controls it names.
        card.SetRaycastTarget(false);
    }
    note.AddComponent<engine::Animator>();
    note.SetActive(false);
    return note;
}

engine::Button* ButtonAt(engine::Scene& scene, std::string_view path) {
    GameObject* object = scene.Find(path);
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

TutorialManager& TutorialBuilder::Build(engine::Scene& scene, const MainScreenBuilder::Systems& systems) {
    // Made after the panels, so the guide's notes are drawn over the panels they point into.
    auto& root = scene.CreateObject("Tutorial");
    root.Rect() = RectTransform::Stretch();
    auto& manager = root.AddComponent<TutorialManager>();
    manager.ForceTutorialSeen = false;
    manager.BalanceManager = systems.balance;

    GameObject* objects[std::size(Overlays)] = {};
    for (std::size_t i = 0; i < std::size(Overlays); ++i) {
        const auto& overlay = Overlays[i];
        GameObject* target = overlay.target.empty() ? nullptr : scene.Find(overlay.target);
        if (!overlay.target.empty() && target == nullptr) {
            scene.GetEngine().GetLog().Write(
                fmt::format("TutorialBuilder: no control '{}' for the arrow of {}", overlay.target, overlay.name));
        }
        if (overlay.text.empty()) {
            auto& arrow = Arrow(root, std::string(overlay.name), target ? target->WorldRect() : engine::Rect{}, {0, 0});
            arrow.SetActive(false);
            objects[i] = &arrow;
            continue;
        }
        const bool introduction = overlay.name.starts_with("Step");
        auto& note = Note(root, overlay, introduction);
        if (target != nullptr) {
            Arrow(note, "Arrow", target->WorldRect(), {NoteLeft, overlay.noteTop});
        }
        objects[i] = &note;
    }
    auto overlay = [&objects](std::string_view name) -> GameObject* {
        for (std::size_t i = 0; i < std::size(Overlays); ++i) {
            if (Overlays[i].name == name) {
                return objects[i];
            }
        }
        return nullptr;
    };
    manager.Step1 = overlay("Step1");
    manager.Step2 = overlay("Step2");
    manager.Step3 = overlay("Step3");
    manager.Step2_Arrow = overlay("Step2_Arrow");
    manager.Step3_Arrow = overlay("Step3_Arrow");
    manager.ManagerStep1 = overlay("ManagerStep1");
    manager.ManagerStep2 = overlay("ManagerStep2");
    manager.UpgradesStep1 = overlay("UpgradesStep1");
    manager.InvestorsStep1 = overlay("InvestorsStep1");
    manager.InvestorsStep2 = overlay("InvestorsStep2");

    // The introduction's notes advance when tapped.
    auto* m = &manager;
    root.Keep(manager.Step1->AddComponent<engine::Button>().OnClick().Connect([m] { m->Step1_Tap(); }));
    root.Keep(manager.Step2->AddComponent<engine::Button>().OnClick().Connect([m] { m->Step2_Tap(); }));
    root.Keep(manager.Step3->AddComponent<engine::Button>().OnClick().Connect([m] { m->Step3_Tap(); }));

    if (GameObject* list = scene.Find("MainScreen/Businesses")) {
        manager.MainScrollRect = list->GetComponent<engine::ScrollView>();
    }
    manager.GamesButton = ButtonAt(scene, "MainScreen/BottomBar/GamesButton");
    manager.WatchAdButton = ButtonAt(scene, "MainScreen/BottomBar/BoostButton");
    manager.MenuButton = ButtonAt(scene, "MainScreen/BottomBar/MenuButton");
    manager.MenuCloseButton = ButtonAt(scene, "Panels/MainMenu/Card/Close");
    manager.MenuUpgradeButton = ButtonAt(scene, "Panels/MainMenu/Card/UpgradesButton");
    manager.MenuShopButton = ButtonAt(scene, "Panels/MainMenu/Card/CoinStoreButton");
    manager.MenuHireManagerButton = ButtonAt(scene, "Panels/MainMenu/Card/ManagersButton");
    manager.MenuInvestorsButton = ButtonAt(scene, "Panels/MainMenu/Card/InvestorsButton");
    manager.FirstTimeScreen = scene.Find("Panels/FirstTimeScreen");
    manager.ObjectsThatNeedToBeInactive = UiBuilder::CoveringPanels(scene);
    return manager;
}

}  // namespace fe
