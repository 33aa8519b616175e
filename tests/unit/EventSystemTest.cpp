/*
 * Drives a real engine through its pointer, wheel, key and text entry points and checks which
 * object answers. A test builds its scene from code through the fixture's loader, feeds events in
 * order, then compares hit paths, draw lists or journals of calls with the expected ones. Hit
 * testing and drawing are checked against the same scenes because both must agree on what lies on
 * top. A second fixture adds a clipped scrolling list and two buttons with click counters for the
 * press, drag and wheel cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/BackAction.h"
#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/IPointerHandler.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/SqliteSettings.h"
#include "engine/Toggle.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::engine {
namespace {

class EventSystemTest : public ::testing::Test {
protected:
    // The declaration order matters: settings and engine are constructed from the members above
    // them, so those must be built first and destroyed last.
    test::TestLog log;
    // SQLite keeps a database named ":memory:" in RAM, so each test starts with empty settings and
    // leaves no file behind.
    SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    Engine engine{settings, log, device};

    // Loads a scene built by `build`; additive scenes go on top of those already loaded.
    void Load(int index, std::function<void(Scene&)> build, LoadSceneMode mode = LoadSceneMode::Single) {
        // The scene lambda holds only a pointer to the stored builder, so the container must not
        // move its elements. A std::list keeps them in place when later loads push more builders.
        builders.push_back(std::move(build));
        auto* b = &builders.back();
        engine.Scenes().Register(index, "S" + std::to_string(index), [b](Scene& s) -> SceneBuild {
            (*b)(s);
            co_return;
        });
        // Tests use the pointers their builder filled in as soon as Load returns, so the scene has
        // to be built by the time this call ends.
        engine.Scenes().LoadScene(index, mode);
    }

    // Adds a child with an Image, which is what makes it visible and hittable. The position counts
    // from the parent's top left: a box at 50,50 inside one at 600,0 starts at 650,50.
    static GameObject& Box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        auto& o = parent.CreateChild(name);
        o.Rect() = RectTransform::TopLeft(x, y, w, h);
        o.AddComponent<Image>();
        return o;
    }
    // Makes a stretched root with no picture of its own, so it groups children without showing up
    // in hit results or draw lists.
    static GameObject& Screen(Scene& s, const std::string& name) {
        auto& o = s.CreateObject(name);
        o.Rect() = RectTransform::Stretch();
        return o;
    }

    // Turns a miss into an empty string, so hits and misses can be compared in one table. The path
    // starts at the root object and leaves out the scene name.
    std::string HitName(Vec2 p) {
        GameObject* hit = engine.Events().HitTest(p);
        return hit ? hit->Path() : "";
    }

    void Tap(Vec2 p) {
        engine.Events().PointerDown(p);
        engine.Events().PointerUp(p);
    }

    std::list<std::function<void(Scene&)>> builders;
};

TEST_F(EventSystemTest, TopmostTargetInDrawingOrderIsHit) {
    Load(0, [](Scene& s) {
        auto& ui = Screen(s, "Ui");
        Box(ui, "Back", 0, 0, 400, 400);
        Box(ui, "Front", 200, 200, 400, 400);  // a later sibling draws over an earlier one
        auto& panel = Box(ui, "Panel", 600, 0, 400, 400);
        Box(panel, "Child", 50, 50, 100, 100);  // a child draws over its parent (placed inside it)
        Box(ui, "Hidden", 0, 0, 1080, 1920).SetActive(false);
        auto& glass = Box(ui, "Glass", 0, 800, 400, 400);
        // Still drawn, but no longer a target. The caption covers the same square, so a point
        // there has to fall through both of them.
        glass.GetComponent<Image>()->SetRaycastTarget(false);
        auto& caption = ui.CreateChild("Caption");
        caption.Rect() = RectTransform::TopLeft(0, 800, 400, 400);
        caption.AddComponent<Label>("let through");
        // A disabled image is neither drawn nor hit, although its object stays active.
        Box(ui, "Disabled", 0, 1300, 100, 100).GetComponent<Image>()->SetEnabled(false);
    });
    Load(
        1, [](Scene& s) { Box(Screen(s, "Overlay"), "Popup", 0, 1500, 300, 300); }, LoadSceneMode::Additive);
    // Load order decides the layering between scenes, not the index or the name. This one comes
    // last, so its cover beats the popup of the previous scene at the same spot.
    Load(
        2, [](Scene& s) { Box(Screen(s, "Under"), "Cover", 0, 1500, 300, 300); }, LoadSceneMode::Additive);

    struct Case {
        Vec2 point;
        const char* hit;
    };
    // The point 300,300 lies in both Back (0 to 400) and Front (200 to 600), and the later sibling
    // wins. 100,100 also lies under the inactive Hidden box, which must not catch it.
    const Case cases[] = {
        {{100, 100}, "Ui/Back"},  {{300, 300}, "Ui/Front"},      {{500, 500}, "Ui/Front"},
        {{900, 300}, "Ui/Panel"}, {{660, 60}, "Ui/Panel/Child"}, {{100, 900}, ""},
        {{50, 1350}, ""},         {{100, 1600}, "Under/Cover"},  {{2000, 100}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitName(c.point), c.hit) << c.point.x << "," << c.point.y;
    }
    // The same order is the drawing order.
    std::vector<std::string> drawn;
    for (const auto& cmd : DrawList::Build(engine)) {
        drawn.push_back(cmd.object->Name());
    }
    // The order is parent first, then its children, then the next sibling. Glass and Caption
    // appear here though they cannot be hit; Hidden and Disabled are missing altogether.
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"Back", "Front", "Panel", "Child", "Glass", "Caption", "Popup", "Cover"}));
}

// A popup draws, and is hit, after the rest of its scene wherever it sits; a popup inside a
// popup stays in its place; a later scene still draws over an earlier scene's popups.
TEST_F(EventSystemTest, PopupsDrawAndAreHitAboveTheRestOfTheirScene) {
    Load(0, [](Scene& s) {
        auto& panels = Screen(s, "Panels");
        auto& message = Box(panels, "Message", 0, 0, 600, 600);
        message.SetPopup(true);
        Box(message, "Ok", 100, 100, 200, 200);
        auto& inner = Box(message, "Inner", 400, 400, 100, 100);
        // Marked as a popup inside a popup, which must not lift it over its sibling After. The two
        // overlap from 450 to 500, so the point 480,480 tells which one is on top.
        inner.SetPopup(true);
        Box(message, "After", 450, 450, 100, 100);
        auto& upgrades = Box(panels, "Upgrades", 0, 0, 1080, 1920);  // built after the popup, still under it
        Box(upgrades, "Buy", 100, 100, 200, 200);
        Box(Screen(s, "Later"), "Bar", 0, 1700, 1080, 200);
    });
    Load(
        1, [](Scene& s) { Box(Screen(s, "Top"), "Cover", 0, 0, 150, 150); }, LoadSceneMode::Additive);

    std::vector<std::string> drawn;
    for (const auto& cmd : DrawList::Build(engine)) {
        drawn.push_back(cmd.object->Name());
    }
    // Message moves behind Bar, past even the next root of its scene, and takes its children along
    // in their usual order. Cover still follows because its scene was loaded later.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Upgrades", "Buy", "Bar", "Message", "Ok", "Inner", "After", "Cover"}));
    EXPECT_EQ(HitName({200, 200}), "Panels/Message/Ok");
    EXPECT_EQ(HitName({480, 480}), "Panels/Message/After");
    // Message ends at 600, so this point is covered by Upgrades alone.
    EXPECT_EQ(HitName({800, 800}), "Panels/Upgrades");
    EXPECT_EQ(HitName({50, 50}), "Top/Cover");
}

// The back key goes to the topmost open thing that answers it, and only to it; with nothing
// open it reaches the listeners. A failing handler is logged and nothing else runs.
TEST_F(EventSystemTest, BackGoesToTheTopmostHandlerElseToTheListeners) {
    std::vector<std::string> calls;
    GameObject* popup = nullptr;
    GameObject* panel = nullptr;
    Load(0, [&](Scene& s) {
        auto& panels = Screen(s, "Panels");
        popup = &Box(panels, "Popup", 0, 0, 300, 300);
        popup->SetPopup(true);
        popup->AddComponent<BackAction>([&] { calls.push_back("popup"); });
        panel = &Box(panels, "Panel", 0, 0, 1080, 1920);
        panel->AddComponent<BackAction>([&] { calls.push_back("panel"); });
        Box(*panel, "Plain", 0, 0, 100, 100);  // over the panel, but it does not answer the key
    });
    const auto listener = engine.Events().OnBack().Connect([&] { calls.push_back("listener"); });

    // The panel is a later sibling and covers the popup's area, yet the popup answers first
    // because popups rank above the rest of the scene.
    engine.Events().Back();
    popup->SetActive(false);
    engine.Events().Back();
    // The panel stays active and visible; with its action disabled there is no open handler left,
    // so the next press reaches the listener.
    panel->GetComponent<BackAction>()->SetEnabled(false);
    engine.Events().Back();
    panel->GetComponent<BackAction>()->SetEnabled(true);
    panel->GetComponent<BackAction>()->Action = [] { throw std::runtime_error("closing failed"); };
    engine.Events().Back();
    // Four presses leave three entries. The one that throws adds nothing, which also shows that
    // the key does not fall through to the listener after a failure.
    EXPECT_EQ(calls, (std::vector<std::string>{"popup", "panel", "listener"}));
    EXPECT_TRUE(log.Contains("Back key handler failed: closing failed"));
}

// Gives the click tests a 500 high viewport over 2000 of content, so the scroll offset can run
// from 0 to 1500. The pointers belong to scene objects and are valid only while those objects
// live.
class ClickTest : public EventSystemTest {
protected:
    Button* buy = nullptr;
    Button* sell = nullptr;
    ScrollView* list = nullptr;
    int buys = 0;
    int sells = 0;

    // A list 500 high with 2000 of content; the buy button sits inside it, sell outside.
    void SetUp() override {
        Load(0, [this](Scene& s) {
            auto& ui = Screen(s, "Ui");
            auto& view = Box(ui, "List", 0, 0, 1000, 500);
            auto& content = view.CreateChild("Content");
            content.Rect() = RectTransform::TopLeft(0, 0, 1000, 2000);
            list = &view.AddComponent<ScrollView>();
            list->SetContent(&content);
            // Without inertia the offset depends on the input alone, so the tests can compare it
            // with exact numbers.
            list->SetInertia(false);
            buy = &Box(content, "Buy", 100, 100, 300, 100).AddComponent<Button>();
            // Lies at 1000 to 1100 in the content, below the viewport, so it can be reached only
            // after scrolling.
            Box(content, "Far", 100, 1000, 300, 100).AddComponent<Button>();
            sell = &Box(ui, "Sell", 100, 600, 300, 100).AddComponent<Button>();
        });
        buy->GetGameObject().Keep(buy->OnClick().Connect([this] { ++buys; }));
        sell->GetGameObject().Keep(sell->OnClick().Connect([this] { ++sells; }));
        engine.Frame(0.016);
    }
};

TEST_F(ClickTest, PressAndReleaseOnTheSameButtonIsOneClick) {
    struct Case {
        const char* name;
        Vec2 down;
        std::vector<Vec2> moves;
        Vec2 up;
        int buys;
        int sells;
        float scrolled;
    };
    // The drag from 150 to 50 scrolls by the full 100, including the part moved before the drag
    // was recognised. The jitter row moves by only 5 and 10 and remains a click. Sell has no
    // scroll view above it, so a longer move that ends on the button still counts.
    const Case cases[] = {
        {"tap", {200, 150}, {}, {200, 150}, 1, 0, 0},
        {"jitter under the threshold", {200, 150}, {{205, 160}}, {205, 160}, 1, 0, 0},
        {"release elsewhere", {200, 150}, {}, {200, 650}, 0, 0, 0},
        {"press elsewhere, release here", {200, 650}, {}, {200, 150}, 0, 0, 0},
        {"drag scrolls and cancels", {200, 150}, {{200, 120}, {200, 50}}, {200, 50}, 0, 0, 100},
        {"drag outside a scroll view still clicks", {200, 650}, {{250, 680}}, {250, 680}, 0, 1, 0},
        {"clipped button cannot be reached", {200, 1050}, {}, {200, 1050}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        buys = sells = 0;
        // The cases share one scene, so the list goes back to the top first. Position 1 is the
        // top, which is offset 0.
        list->SetVerticalNormalizedPosition(1.0f);
        engine.Events().PointerDown(c.down);
        for (Vec2 m : c.moves) {
            engine.Events().PointerMove(m);
        }
        engine.Events().PointerUp(c.up);
        EXPECT_EQ(buys, c.buys);
        EXPECT_EQ(sells, c.sells);
        EXPECT_FLOAT_EQ(list->ScrollOffset().y, c.scrolled);
        // Holds for each outcome: a click, a cancelled drag or a release elsewhere must not leave
        // the button looking pressed.
        EXPECT_FALSE(buy->Pressed());
    }
}

TEST_F(ClickTest, PressedLookFollowsThePointerAndNonInteractableButtonsSwallowClicks) {
    engine.Events().PointerDown({200, 650});
    EXPECT_TRUE(sell->Pressed());
    // Sell spans 600 to 700, so 900 is off the button. The press is remembered, and coming back
    // before the release restores the look and still gives one click.
    engine.Events().PointerMove({200, 900});
    EXPECT_FALSE(sell->Pressed());
    engine.Events().PointerMove({200, 650});
    EXPECT_TRUE(sell->Pressed());
    engine.Events().PointerUp({200, 650});
    EXPECT_EQ(sells, 1);

    sell->SetInteractable(false);
    engine.Events().PointerDown({200, 650});
    EXPECT_FALSE(sell->Pressed());
    engine.Events().PointerUp({200, 650});
    EXPECT_EQ(sells, 1);
    // A button that is not interactable remains the hit target, so the press stops there instead
    // of reaching something behind it.
    EXPECT_EQ(HitName({200, 650}), "Ui/Sell");
}

TEST_F(ClickTest, WheelScrollsTheListUnderThePointer) {
    engine.Events().Wheel({200, 300}, -2.0f);
    // Two steps down give 240, so one step is worth 120.
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 240.0f);
    engine.Events().Wheel({200, 650}, -2.0f);  // not over the list
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 240.0f);
    engine.Events().Wheel({200, 300}, 10.0f);
    // Ten steps up would be 1200, far more than the 240 scrolled, and the offset stops at 0.
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 0.0f);
}

TEST_F(ClickTest, ObjectsDestroyedBetweenPressAndReleaseAreForgotten) {
    engine.Events().PointerDown({200, 150});
    buy->GetGameObject().Destroy();
    engine.Events().PointerMove({200, 100});
    engine.Events().PointerUp({200, 150});
    EXPECT_EQ(buys, 0);

    // This handler is connected after the counting one and destroys the whole screen, the clicked
    // button included, while the click is still being delivered.
    sell->GetGameObject().Keep(sell->OnClick().Connect([this] { engine.Find("Ui")->Destroy(); }));
    Tap({200, 650});
    EXPECT_EQ(sells, 1);
    // No frame runs in between, so destroyed objects must drop out of hit testing at once.
    EXPECT_EQ(HitName({200, 650}), "");
}

TEST_F(ClickTest, ScrolledContentIsClippedToTheViewport) {
    // Below the viewport the content is out of reach even though it lies on the screen.
    EXPECT_EQ(HitName({200, 1050}), "");
    // A negative delta moves the content up. Far goes from 1000 to 50 and now covers 50 to 150,
    // while Buy goes from 100 to -850 and leaves the viewport.
    list->ScrollBy({0, -950});
    EXPECT_EQ(HitName({200, 100}), "Ui/List/Content/Far");
    const auto commands = DrawList::Build(engine);
    std::vector<std::string> drawn;
    for (const auto& cmd : commands) {
        drawn.push_back(cmd.object->Name());
        if (cmd.object->Name() == "Far") {
            // The clip is the list's viewport, while the rectangle is the button's place on the
            // screen after scrolling.
            EXPECT_EQ(cmd.clip, (Rect{0, 0, 1000, 500}));
            EXPECT_EQ(cmd.rect, (Rect{100, 50, 300, 100}));
        }
    }
    // The content itself has no picture, and Buy is scrolled out of sight.
    EXPECT_EQ(drawn, (std::vector<std::string>{"List", "Far", "Sell"}));
}

TEST_F(EventSystemTest, ClickFocusesAnInputFieldAndTypingGoesThere) {
    InputField* field = nullptr;
    Toggle* toggle = nullptr;
    Load(0, [&](Scene& s) {
        auto& ui = Screen(s, "Ui");
        field = &Box(ui, "Code", 0, 0, 500, 100).AddComponent<InputField>();
        toggle = &Box(ui, "Music", 0, 300, 100, 100).AddComponent<Toggle>();
    });
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->GetGameObject().Keep(field->OnEndEdit().Connect([&](const std::string& t) { ended.push_back(t); }));

    engine.Events().TextInput("lost");  // nothing has focus yet
    Tap({100, 50});
    EXPECT_TRUE(field->Focused());
    EXPECT_EQ(engine.Events().Focused(), field);
    engine.Events().TextInput("PROMO");
    // With a limit of 6 only the first digit fits, giving PROMO2, and one backspace brings it back
    // to PROMO. Refusing the whole chunk would have left PROM.
    engine.Events().TextInput("2024");
    engine.Events().Backspace();
    EXPECT_EQ(field->Text(), "PROMO");
    engine.Events().Submit();
    EXPECT_FALSE(field->Focused());
    EXPECT_EQ(ended, std::vector<std::string>{"PROMO"});

    Tap({100, 50});
    Tap({50, 350});  // pressing elsewhere ends the edit; the toggle takes its click
    EXPECT_FALSE(field->Focused());
    EXPECT_TRUE(toggle->IsOn());
    // The second edit changed nothing, yet losing focus reports the text again, just as submitting
    // did.
    EXPECT_EQ(ended, (std::vector<std::string>{"PROMO", "PROMO"}));
    engine.Events().TextInput("x");
    EXPECT_EQ(field->Text(), "PROMO");
}

// Records the pointer calls it gets, as a press effect would.
class PointerProbe : public Component, public IPointerHandler {
public:
    // The journal is kept by reference, so it must outlive the pointer calls. Sharing one between
    // probes records the order across objects.
    explicit PointerProbe(std::vector<std::string>& journal) : _journal(journal) {}
    void OnPointerEnter(Vec2) override { _journal.push_back(GetGameObject().Name() + ".enter"); }
    void OnPointerExit(Vec2) override { _journal.push_back(GetGameObject().Name() + ".exit"); }
    void OnPointerDown(Vec2) override { _journal.push_back(GetGameObject().Name() + ".down"); }
    void OnPointerUp(Vec2) override { _journal.push_back(GetGameObject().Name() + ".up"); }

private:
    std::vector<std::string>& _journal;
};

TEST_F(EventSystemTest, PointerHandlersHearEnterDownUpAndExitOnTheTargetAndItsParents) {
    std::vector<std::string> journal;
    Load(0, [&](Scene& s) {
        auto& card = Box(Screen(s, "Ui"), "Card", 0, 0, 500, 500);
        card.AddComponent<PointerProbe>(journal);
        Box(card, "Button", 0, 0, 200, 200).AddComponent<PointerProbe>(journal);
    });
    // With no move before it, the press itself has to deliver the enter calls first. Calls go from
    // the innermost object outwards.
    engine.Events().PointerDown({50, 50});
    // This point is outside Button (0 to 200) but still inside Card, so only Button gets an exit.
    engine.Events().PointerMove({300, 300});
    // Both objects got the press, so both get the release, even though the pointer has already
    // left Button.
    engine.Events().PointerUp({300, 300});
    engine.Events().PointerMove({900, 900});
    EXPECT_EQ(journal, (std::vector<std::string>{"Button.enter", "Card.enter", "Button.down", "Card.down",
                                                 "Button.exit", "Button.up", "Card.up", "Card.exit"}));
}

}  // namespace
}  // namespace fe::engine
