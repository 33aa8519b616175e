/*
 * Exercises the engine's interface components inside a real engine with an in-memory settings
 * store and a test device. Every test gets a fresh scene with one full-screen root, hangs
 * components below it, drives them through direct calls and engine frames, and then reads back
 * their state, their JSON description, the handlers' records or the log. Effects that depend on
 * time or on start-up appear only after a call to Frame, while clicks, text edits and scroll calls
 * act at once. Handlers stay connected only as long as their connection object lives, so tests
 * either hand it to the game object or hold it themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LineDrawer.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollView.h"
#include "engine/SqliteSettings.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::engine {
namespace {

class UiControlsTest : public ::testing::Test {
protected:
    // The engine is built from references to the log, settings and device. Members are constructed
    // in order of declaration and destroyed in reverse, so these three must stay above the engine.
    test::TestLog log;
    SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    Engine engine{settings, log, device};
    GameObject* root = nullptr;

    // One loaded scene with a full-screen "Root" for the controls under test.
    void SetUp() override {
        // The co_return makes the builder a coroutine. It awaits nothing, and the tests use root
        // straight after LoadScene, so they count on the build having run by the time that call
        // returns.
        engine.Scenes().Register(0, "Controls", [this](Scene& s) -> SceneBuild {
            root = &s.CreateObject("Root");
            root->Rect() = RectTransform::Stretch();
            co_return;
        });
        engine.Scenes().LoadScene(0);
    }

    template <typename T>
    T& Add(const std::string& name) {
        // Every call creates another child, so two calls with one name do not share an object.
        return root->CreateChild(name).AddComponent<T>();
    }

    nlohmann::json Describe(const Component& c) {
        nlohmann::json out = nlohmann::json::object();
        c.Describe(out);
        return out;
    }
};

TEST_F(UiControlsTest, FillAmountIsClampedAndNotANumberIsReportedOnce) {
    auto& image = Add<Image>("Bar");
    struct Case {
        float in;
        float out;
    };
    // Infinities are clamped like other large values, to 0 and 1, while not-a-number falls back to
    // 0.
    for (const Case c : {Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{3.0f, 1.0f},
                         Case{-INFINITY, 0.0f}, Case{INFINITY, 1.0f}, Case{std::nanf(""), 0.0f}}) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.FillAmount(), c.out) << c.in;
    }
    // This is the second not-a-number given to the same image, after the last case of the loop,
    // yet the log count stays at one.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(log.Count("got a fill amount that is not a number"), 1u);
    EXPECT_TRUE(log.Contains("Image on Root/Bar"));
    EXPECT_EQ(Describe(image)["fill"], 0.0f);
}

TEST_F(UiControlsTest, ButtonClickRunsHandlersOnlyWhenItCanBePressed) {
    struct Case {
        const char* name;
        bool interactable;
        bool enabled;
        bool objectActive;
        bool parentActive;
        bool clicks;
    };
    // Each row after the first switches off a single condition, so a wrong result points at the
    // one that was ignored. The parent's state counts as well as the object's own.
    const Case cases[] = {
        {"ready", true, true, true, true, true},           {"not interactable", false, true, true, true, false},
        {"disabled", true, false, true, true, false},      {"object hidden", true, true, false, true, false},
        {"parent hidden", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = root->CreateChild(std::string("P") + c.name);
        auto& button = parent.CreateChild("B").AddComponent<Button>();
        int runs = 0;
        // Keep ties the connection to the button's object. If the returned connection were
        // dropped, the handler would be disconnected at once and runs would stay 0.
        button.GetGameObject().Keep(button.OnClick().Connect([&] { ++runs; }));
        button.GetGameObject().Keep(button.OnClick().Connect([&] { ++runs; }));
        button.SetInteractable(c.interactable);
        button.SetEnabled(c.enabled);
        button.GetGameObject().SetActive(c.objectActive);
        parent.SetActive(c.parentActive);
        EXPECT_EQ(button.Click(), c.clicks);
        EXPECT_EQ(runs, c.clicks ? 2 : 0);
    }
}

TEST_F(UiControlsTest, FailingClickHandlerIsLoggedAndTheOthersStillRun) {
    auto& button = Add<Button>("Buy");
    std::vector<int> order;
    // Holding the connections here lets the test disconnect all three handlers by clearing the
    // vector.
    std::vector<Connection> held;
    held.push_back(button.OnClick().Connect([&] { order.push_back(1); }));
    held.push_back(button.OnClick().Connect([&] { throw std::runtime_error("no money"); }));
    held.push_back(button.OnClick().Connect([&] { order.push_back(3); }));
    // Click reports that the button accepted the press, not that its handlers succeeded, so it is
    // true even though the second one throws.
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("Button on Root/Buy handler failed: no money"));
    held.clear();
    order.clear();
    // With no handlers left the press is still accepted, so the result stays true while nothing is
    // recorded.
    EXPECT_TRUE(button.Click());
    EXPECT_TRUE(order.empty());
}

TEST_F(UiControlsTest, HandlerThatDestroysItsButtonEndsTheClickSafely) {
    auto& button = Add<Button>("Close");
    int after = 0;
    // The object is destroyed while the button is still going through its handlers. The click must
    // carry on to the next handler and return its result without needing the object, which can no
    // longer be found afterwards.
    auto closing = button.OnClick().Connect([&] { button.GetGameObject().Destroy(); });
    auto counting = button.OnClick().Connect([&] { ++after; });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.Find("Root/Close"), nullptr);
}

// Builds a row of toggles in one group and records their change events in order as text: "2+"
// means toggle 2 went on and "0-" that toggle 0 went off.
class ToggleGroupTest : public UiControlsTest {
protected:
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;

    void MakeTabs(int count, bool allowSwitchOff) {
        group = &Add<ToggleGroup>("Tabs");
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < count; ++i) {
            auto& t = Add<Toggle>("Tab" + std::to_string(i));
            // The toggle joins the group before its handler is connected, so a change caused by
            // joining would not appear in the record.
            t.SetGroup(group);
            t.GetGameObject().Keep(t.OnValueChanged().Connect(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); }));
            toggles.push_back(&t);
        }
    }
    // Reads the toggles through stored pointers, so it must not be called once one of them has
    // been destroyed.
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles) {
            out.push_back(t->IsOn());
        }
        return out;
    }
};

TEST_F(ToggleGroupTest, StartTurnsTheFirstOnAndAClickMovesTheChoice) {
    MakeTabs(3, false);
    // The group makes its first choice during this frame, not while the toggles are being added.
    // Clearing the record afterwards leaves only what the click causes.
    engine.Frame(0.016);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    changes.clear();
    EXPECT_TRUE(toggles[2]->Click());
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The old choice goes off before the new one comes on, so a handler for "2+" never sees two
    // toggles on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    // The toggle that is on stays on when clicked again: the group is never empty.
    EXPECT_FALSE(toggles[2]->Click());
    // Setting the value from code is refused just like the click, so neither way can empty the
    // group.
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    EXPECT_EQ(Describe(*toggles[2])["isOn"], true);
}

TEST_F(ToggleGroupTest, GroupThatAllowsSwitchOffMayBeEmpty) {
    MakeTabs(2, true);
    engine.Frame(0.016);
    // A group that may be empty does not pick a first toggle when it starts.
    EXPECT_EQ(States(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(toggles[1]->Click());
    // The second click on the same toggle turns it off again, which the other kind of group
    // refuses.
    EXPECT_TRUE(toggles[1]->Click());
    EXPECT_EQ(States(), (std::vector<bool>{false, false}));
    EXPECT_EQ(changes, (std::vector<std::string>{"1+", "1-"}));
}

TEST_F(ToggleGroupTest, RestoringAStoredChoiceIsQuiet) {
    MakeTabs(2, false);
    // The choice is restored before the first frame. The group then finds a toggle already on and
    // leaves toggle 0 off, so no event is sent at all.
    toggles[1]->SetIsOnWithoutNotify(true);
    engine.Frame(0.016);
    EXPECT_EQ(States(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleGroupTest, DestroyingAToggleOrTheGroupLeavesNoStalePointer) {
    MakeTabs(3, false);
    engine.Frame(0.016);
    // Toggle 0 is the one that is on. The toggles vector keeps its old address, so the steps below
    // use index 1 only.
    toggles[0]->GetGameObject().Destroy();
    EXPECT_EQ(group->Toggles().size(), 2u);
    EXPECT_TRUE(toggles[1]->Click());
    group->GetGameObject().Destroy();
    // The group's end has to clear the pointer in its remaining toggles, or the next click would
    // go through a group that no longer exists.
    EXPECT_EQ(toggles[1]->Group(), nullptr);
    // Without its group the toggle is a plain switch again.
    EXPECT_TRUE(toggles[1]->Click());
    EXPECT_FALSE(toggles[1]->IsOn());
}

// Sets up a scroll view whose viewport is its own rectangle, with a content object as its child,
// and counts the change events.
class ScrollViewTest : public UiControlsTest {
protected:
    ScrollView* view = nullptr;
    GameObject* content = nullptr;
    int changes = 0;

    // A viewport 500 high over content 2000 high: 1500 units of travel.
    void MakeList(float contentHeight) {
        auto& list = root->CreateChild("List");
        list.Rect() = RectTransform::TopLeft(0, 100, 1000, 500);
        content = &list.CreateChild("Content");
        content->Rect() = RectTransform::TopLeft(0, 0, 1000, contentHeight);
        view = &list.AddComponent<ScrollView>();
        // The content is attached before the counter is connected, so changes starts from 0
        // whatever SetContent does.
        view->SetContent(content);
        view->GetGameObject().Keep(view->OnValueChanged().Connect([this](Vec2) { ++changes; }));
    }
};

TEST_F(ScrollViewTest, ScrollingIsClampedToTheContentMinusTheViewport) {
    MakeList(2000);
    struct Step {
        Vec2 delta;
        float offset;
        float normalized;
        int changes;
    };
    // A negative delta moves down the content, and the offset is held between 0 and 1500. The
    // normalized position runs the other way: 300 down gives 1 - 300 / 1500 = 0.8. A step that
    // leaves the offset where it was sends no event, which is why the count stays at 2 and later
    // at 3. The sideways step does nothing because content and viewport are both 1000 wide.
    const Step steps[] = {
        {{0, -300}, 300, 0.8f, 1}, {{0, 1000}, 0, 1.0f, 2},    {{0, 1000}, 0, 1.0f, 2},  {{0, -5000}, 1500, 0.0f, 3},
        {{0, -10}, 1500, 0.0f, 3}, {{-400, 0}, 1500, 0.0f, 3}, {{0, 750}, 750, 0.5f, 4},
    };
    for (const auto& s : steps) {
        view->ScrollBy(s.delta);
        EXPECT_FLOAT_EQ(view->ScrollOffset().y, s.offset);
        EXPECT_FLOAT_EQ(view->ScrollOffset().x, 0.0f);
        EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), s.normalized);
        EXPECT_EQ(changes, s.changes);
    }
    // The description holds the normalized position, not the offset, which is 750 at this point.
    EXPECT_FLOAT_EQ(Describe(*view)["scroll"].get<float>(), 0.5f);
}

TEST_F(ScrollViewTest, NormalizedPositionIsTheScrollbarValue) {
    MakeList(2000);
    struct Case {
        float set;
        float offset;
    };
    // The value 1 is the top and 0 the bottom, so 0.25 means an offset of (1 - 0.25) * 1500 =
    // 1125. Values outside that range act like the nearer end.
    for (const Case c : {Case{0.0f, 1500}, Case{0.25f, 1125}, Case{1.0f, 0}, Case{2.0f, 0}, Case{-1.0f, 1500}}) {
        view->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(view->ScrollOffset().y, c.offset) << c.set;
    }
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewportStaysAtTheTop) {
    // Content of 300 in a viewport of 500 leaves no travel. The position then reads as 1, the top,
    // where a plain division by the travel would be a division by zero.
    MakeList(300);
    view->ScrollBy({0, -200});
    view->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(view->ScrollOffset().y, 0.0f);
    EXPECT_EQ(view->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(changes, 0);
}

TEST_F(ScrollViewTest, ShrinkingContentIsPulledBackWithinReach) {
    MakeList(2000);
    view->SetVerticalNormalizedPosition(0.0f);
    // The content shrinks behind the view's back, and the offset is corrected in the next frame.
    // Travel falls from 1500 to 1000 - 500 = 500, so the view stays at the bottom.
    content->Rect().sizeDelta.y = 1000;
    engine.Frame(0.016);
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 500.0f);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollViewTest, InertiaGlidesAfterADragAndStopsAtTheEdge) {
    MakeList(2000);
    engine.Frame(0.1);
    view->BeginDrag();
    view->Drag({0, -100});
    engine.Frame(0.1);  // the drag's speed is measured: 1000 units a second upwards
    view->EndDrag();
    // The first frame after release still moves at full speed: the drag left the offset at 100,
    // and 1000 units a second for 0.1 seconds adds another 100.
    engine.Frame(0.1);
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 200.0f);
    // The cap of 200 frames ends the loop if the speed never reaches zero, so the check below
    // fails instead of the test hanging.
    for (int i = 0; i < 200 && view->Velocity().y != 0.0f; ++i) {
        engine.Frame(0.1);
    }
    EXPECT_EQ(view->Velocity().y, 0.0f);
    const float rest = view->ScrollOffset().y;
    // Resting short of 1500 proves that the glide slowed down by itself and was not stopped by the
    // edge.
    EXPECT_GT(rest, 200.0f);
    EXPECT_LT(rest, 1500.0f);

    // A fast flick runs into the bottom and stops there.
    view->BeginDrag();
    view->Drag({0, -200});
    // 200 units in 0.01 seconds is 20000 units a second. One frame of 0.1 seconds at that speed
    // covers 2000, more than the whole travel of 1500.
    engine.Frame(0.01);
    view->EndDrag();
    for (int i = 0; i < 200 && view->Velocity().y != 0.0f; ++i) {
        engine.Frame(0.1);
    }
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 1500.0f);

    // Without inertia the release ends the movement: starting from the top again, the offset stays
    // at the 100 the drag itself covered.
    view->SetInertia(false);
    view->SetVerticalNormalizedPosition(1.0f);
    view->BeginDrag();
    view->Drag({0, -100});
    engine.Frame(0.1);
    view->EndDrag();
    engine.Frame(0.1);
    EXPECT_FLOAT_EQ(view->ScrollOffset().y, 100.0f);
}

TEST_F(ScrollViewTest, DestroyedContentIsForgotten) {
    MakeList(2000);
    // After this the view has nothing to scroll. Both a scroll call and a frame must cope with
    // that and leave the offset at 0.
    content->Destroy();
    EXPECT_EQ(view->Content(), nullptr);
    view->ScrollBy({0, -100});
    engine.Frame(0.016);
    EXPECT_EQ(view->ScrollOffset().y, 0.0f);
}

TEST_F(UiControlsTest, InputFieldKeepsOnlyWhatItsTypeAndLimitAllow) {
    struct Case {
        ContentType type;
        std::size_t limit;
        const char* in;
        const char* out;
    };
    // A limit of 0 means no limit, and limits count characters, not bytes: the two-byte letter in
    // "h\xc3\xa9llo" uses up one of three. Filtering comes before the limit, so the letter dropped
    // from the limit-4 row costs nothing and four others fit. A minus survives only in front,
    // where it counts towards the limit. That row's literal is split because B to F are hex digits
    // and would otherwise be read as part of the escape.
    const Case cases[] = {
        {ContentType::Standard, 0, "Hello world", "Hello world"},
        {ContentType::Standard, 5, "Hello world", "Hello"},
        {ContentType::Standard, 0, "a\nb\tc\x7f", "abc"},
        {ContentType::Standard, 3, "h\xc3\xa9llo", "h\xc3\xa9l"},
        {ContentType::Alphanumeric, 0, "AB-12 cd!", "AB12cd"},
        {ContentType::Alphanumeric, 4,
         "\xc3\x84"
         "BCDEF",
         "BCDE"},
        {ContentType::IntegerNumber, 0, "-12a3", "-123"},
        {ContentType::IntegerNumber, 0, "1-2", "12"},
        {ContentType::IntegerNumber, 3, "-12345", "-12"},
    };
    for (const auto& c : cases) {
        auto& field = Add<InputField>("Field");
        // The type and limit are set before the text, so they act on the text as it comes in.
        field.SetContentType(c.type);
        field.SetCharacterLimit(c.limit);
        field.SetText(c.in);
        EXPECT_EQ(field.Text(), c.out) << c.in;
        field.GetGameObject().Destroy();
    }
}

TEST_F(UiControlsTest, InputFieldTypingBackspaceAndItsHandlers) {
    auto& field = Add<InputField>("Code");
    field.SetCharacterLimit(4);
    std::vector<std::string> values;
    std::vector<std::string> ended;
    field.GetGameObject().Keep(field.OnValueChanged().Connect([&](const std::string& t) { values.push_back(t); }));
    field.GetGameObject().Keep(field.OnEndEdit().Connect([&](const std::string& t) { ended.push_back(t); }));
    // The count goes 2, then 3, and "cd" is cut to "c" to reach the limit of 4.
    field.AppendText("ab");
    field.AppendText("\xe2\x82\xac");  // one character of three bytes
    field.AppendText("cd");            // only one more fits
    field.AppendText("e");             // full: nothing changes, nobody is told
    EXPECT_EQ(field.Text(),
              "ab\xe2\x82\xac"
              "c");
    field.Backspace();
    // This removes the three-byte character whole; taking away single bytes would leave broken
    // UTF-8 behind.
    field.Backspace();
    EXPECT_EQ(field.Text(), "ab");
    // The text is already "ab", so no event is sent. That leaves five entries: three from typing
    // and two from backspace.
    field.SetText("ab");
    EXPECT_EQ(values, (std::vector<std::string>{"ab", "ab\xe2\x82\xac",
                                                "ab\xe2\x82\xac"
                                                "c",
                                                "ab\xe2\x82\xac", "ab"}));
    // Narrowing the type later filters the text already there.
    field.SetText("a1b2");
    field.SetContentType(ContentType::IntegerNumber);
    EXPECT_EQ(field.Text(), "12");
    // The end handler receives the text as it stands after filtering, not as it was entered.
    field.EndEdit();
    EXPECT_EQ(ended, std::vector<std::string>{"12"});
    // One, two and three bytes make six bytes but three characters.
    EXPECT_EQ(InputField::CharacterCount("h\xc3\xa9\xe2\x82\xac"), 3u);
}

TEST_F(UiControlsTest, AnimatorRecordsTriggersUntilConsumedAndBools) {
    auto& animator = Add<Animator>("Menu");
    std::vector<std::string> heard;
    animator.GetGameObject().Keep(
        animator.OnTrigger().Connect([&](const std::string& name) { heard.push_back(name); }));
    // Each call is heard and counted, but pending triggers form a set, so setting the same name
    // twice leaves one entry to consume. ResetTrigger takes a name out of that set without undoing
    // what handlers have already heard.
    animator.SetTrigger("EnterTrigger");
    animator.SetTrigger("EnterTrigger");
    animator.SetTrigger("ExitTrigger");
    animator.ResetTrigger("ExitTrigger");
    EXPECT_EQ(heard, (std::vector<std::string>{"EnterTrigger", "EnterTrigger", "ExitTrigger"}));
    EXPECT_EQ(animator.TriggerCount("EnterTrigger"), 2);
    EXPECT_EQ(animator.PendingTriggers(), std::set<std::string>{"EnterTrigger"});
    EXPECT_EQ(Describe(animator)["triggers"], nlohmann::json::array({"EnterTrigger"}));
    EXPECT_TRUE(animator.ConsumeTrigger("EnterTrigger"));
    EXPECT_FALSE(animator.ConsumeTrigger("EnterTrigger"));
    // A name that was never set reads as false.
    EXPECT_FALSE(animator.GetBool("open"));
    animator.SetBool("open", true);
    EXPECT_TRUE(animator.GetBool("open"));
    EXPECT_EQ(Describe(animator)["bools"]["open"], true);
}

TEST_F(UiControlsTest, ParticleBurstEndsAfterItsDurationUnlessItLoops) {
    auto& burst = Add<ParticleEffect>("Coins");
    burst.SetDuration(0.5f);
    // Time that passes before Play does not count towards the burst, so the 0.5 seconds start with
    // the call below.
    engine.Frame(0.1);
    burst.Play();
    engine.Frame(0.3);
    EXPECT_TRUE(burst.IsPlaying());
    // The burst has now run 0.6 seconds, beyond its 0.5.
    engine.Frame(0.3);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(burst.PlayCount(), 1);
    burst.SetLoop(true);
    burst.Play();
    engine.Frame(0.3);
    engine.Frame(0.3);
    EXPECT_TRUE(burst.IsPlaying());
    // A looping effect carries the surplus into the next round: 0.6 - 0.5 = 0.1. Elapsed time
    // therefore began at zero again with the second Play.
    EXPECT_NEAR(burst.Elapsed(), 0.1f, 1e-4f);
    burst.Stop();
    EXPECT_FALSE(burst.IsPlaying());
}

TEST_F(UiControlsTest, OneShotsReachTheMixerQueueAtTheHeardVolume) {
    auto& source = Add<AudioSource>("Sfx");
    source.SetVolume(0.5f);
    engine.Audio().SetMasterVolume(0.5f);
    // The queued volume is the source's times the master's: 0.5 * 0.5 = 0.25.
    source.PlayOneShot("coin");
    engine.Audio().SetMuted(true);
    // A muted mixer still queues the clip, at volume 0. A muted source or a hidden object, tried
    // next, queues nothing.
    source.PlayOneShot("buy");
    engine.Audio().SetMuted(false);
    source.SetMute(true);
    source.PlayOneShot("silent");
    source.SetMute(false);
    source.GetGameObject().SetActive(false);
    source.PlayOneShot("hidden");
    EXPECT_EQ(engine.Audio().DrainPlayed(), (std::vector<PlayedClip>{{"coin", 0.25f}, {"buy", 0.0f}}));
    EXPECT_TRUE(engine.Audio().DrainPlayed().empty());

    // Three clips more than the queue holds push out the three oldest, so c0 to c2 are gone and c3
    // comes first.
    for (std::size_t i = 0; i < AudioMixer::QueueCapacity + 3; ++i) {
        engine.Audio().PlayOneShot("c" + std::to_string(i));
    }
    auto played = engine.Audio().DrainPlayed();
    ASSERT_EQ(played.size(), AudioMixer::QueueCapacity);
    EXPECT_EQ(played.front().clip, "c3");
}

TEST_F(UiControlsTest, TheMasterVolumeStaysBetweenSilentAndFullAndIgnoresANonNumber) {
    struct Step {
        float set;
        float kept;
    };
    auto& audio = engine.Audio();
    // The steps build on one another. Not-a-number keeps the 0.25 set just before it, and infinity
    // leaves the 0 from the step for -1 instead of being clamped to full volume.
    for (const Step s : {Step{0.25f, 0.25f}, Step{std::nanf(""), 0.25f}, Step{1.5f, 1.0f}, Step{-1.0f, 0.0f},
                         Step{std::numeric_limits<float>::infinity(), 0.0f}}) {
        SCOPED_TRACE(s.set);
        audio.SetMasterVolume(s.set);
        EXPECT_EQ(audio.MasterVolume(), s.kept);
    }
}

// A component that draws one line every frame, as a debug overlay would.
class LineProbe : public Component {
public:
    void Update() override { GetEngine().Lines().AddLine({10, 20}, {110, 70}, Color::White(), 4.0f); }
};

TEST_F(UiControlsTest, LinesOfAFrameAreDrawnOverEverythingUntilTheNextFrameStarts) {
    // Builds the draw list afresh at each call. Building does not use up the lines, so it can be
    // repeated within a frame.
    auto lines = [this] {
        std::vector<DrawCommand> out;
        for (const auto& cmd : DrawList::Build(engine)) {
            if (cmd.kind == DrawKind::Line) {
                out.push_back(cmd);
            }
        }
        return out;
    };
    // The full-screen image gives the list something else to draw, so a line at the back of the
    // list shows that lines come after the interface.
    Add<Image>("Backdrop").GetGameObject().Rect() = RectTransform::Stretch();
    engine.Lines().AddLine({0, 0}, {1, 1}, Color::White(), 2.0f);
    // A point or a width that is not a usable number draws nothing.
    engine.Lines().AddLine({std::nanf(""), 0}, {1, 1}, Color::White(), 2.0f);
    engine.Lines().AddLine({0, 0}, {1, 1}, Color::White(), 0.0f);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(DrawList::Build(engine).back().kind, DrawKind::Line);

    auto& probe = Add<LineProbe>("Probe");
    // Two frames leave one line: each frame discards the lines of the one before, including the
    // line added by hand above, before the probe draws again.
    engine.Frame(0.1);
    engine.Frame(0.1);
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 1u);
    // The rectangle spans the two end points: from (10, 20) to (110, 70) is 100 wide and 50 high.
    EXPECT_EQ(drawn[0].rect, (Rect{10, 20, 100, 50}));
    EXPECT_EQ(drawn[0].line->width, 4.0f);

    probe.GetGameObject().SetActive(false);
    // The hidden probe is not updated, so nothing replaces the line this frame clears.
    engine.Frame(0.1);
    EXPECT_TRUE(lines().empty());
}

TEST_F(UiControlsTest, UnknownPictureIsReportedOncePerName) {
    auto& pictures = engine.Pictures();
    EXPECT_TRUE(pictures.Register({"lvlUp", "art/lvlUp.png", "", 256, 256}));
    // A name that is taken is refused and the first entry stays, as the path read below confirms.
    EXPECT_FALSE(pictures.Register({"lvlUp", "art/other.png", "", 1, 1}));
    EXPECT_TRUE(pictures.Register({"coin", "", "circle", 64, 64}));
    EXPECT_EQ(pictures.Get("lvlUp")->path, "art/lvlUp.png");
    EXPECT_FALSE(pictures.Get("unlock_enhanced").has_value());
    EXPECT_FALSE(pictures.Get("unlock_enhanced").has_value());
    EXPECT_FALSE(pictures.Get("missing").has_value());
    EXPECT_EQ(log.Count("Picture \"unlock_enhanced\" is not registered"), 1u);
    EXPECT_EQ(log.Count("Picture \"missing\" is not registered"), 1u);
    EXPECT_TRUE(pictures.Has("coin"));
    ASSERT_EQ(pictures.All().size(), 2u);
    // The list does not follow the order of registration: "coin" was added after "lvlUp" but comes
    // before it.
    EXPECT_EQ(pictures.All().front().name, "coin");
}

TEST_F(UiControlsTest, ColoursFromHexAndBack) {
    // The six-digit form gets full alpha, while the eight-digit form takes it from its last two
    // digits. In 0x3366CC the green part is 0x66 = 102, and 102 / 255 = 0.4.
    EXPECT_EQ(Color::FromHex(0x3366CC).ToHex(), "#3366CCFF");
    EXPECT_EQ(Color::FromHexRgba(0x0000FF80).ToHex(), "#0000FF80");
    EXPECT_FLOAT_EQ(Color::FromHex(0x3366CC).g, 0.4f);
    auto& label = Add<Label>("Title");
    label.SetText("Taxi");
    label.SetColor(Color::FromHex(0xFFFFFF).WithAlpha(0.0f));
    const auto state = Describe(label);
    EXPECT_EQ(state["text"], "Taxi");
    EXPECT_EQ(state["color"], "#FFFFFF00");
}

}  // namespace
}  // namespace fe::engine
