/*
 * Drives scenes through a real engine and checks the life of objects and components: when they
 * wake, start, update and are destroyed, in which order, and how loading, unloading and lookups
 * behave. A test registers a builder under an index, loads it and calls Frame by hand, so each
 * step happens at a known point. Components write to a journal or step list owned by the test,
 * which is then compared with the expected order. Much depends on whether a change is made between
 * frames or from inside one, so the place of each Frame call matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/SqliteSettings.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::engine {
namespace {

// Records every step it receives into a shared journal.
class Probe : public Component {
public:
    // The journal is kept by reference and written to as late as the destroy step, so it must live
    // longer than the scene that owns the probe.
    Probe(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void Awake() override { _journal.push_back(_tag + ".Awake"); }
    void Start() override { _journal.push_back(_tag + ".Start"); }
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { _journal.push_back(_tag + (paused ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { _journal.push_back(_tag + ".Quit"); }
    void OnDestroy() override { _journal.push_back(_tag + ".Destroy"); }
    // Frame steps are counted and not written down, so the journal stays short however many frames
    // a test runs.
    int updates = 0;

private:
    std::vector<std::string>& _journal;
    std::string _tag;
};

class EngineSceneTest : public ::testing::Test {
protected:
    // The journal outlives the engine: destroy steps still write to it.
    std::vector<std::string> journal;
    test::TestLog log;
    SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    Engine engine{settings, log, device};
};

TEST_F(EngineSceneTest, StepsFollowExecutionOrderAndAllAwakesPrecedeStarts) {
    // A builder returns a SceneBuild and is a coroutine, so it ends in co_return even when it
    // never pauses. The three orders are set after the components were added and in a different
    // sequence, which means the awakes cannot run inside AddComponent here: "late" would come
    // first. The probe on C keeps the default order 0 and lands between -10 and 10.
    engine.Scenes().Register(0, "Order", [&](Scene& s) -> SceneBuild {
        auto& a = s.CreateObject("A").AddComponent<Probe>(journal, "late");
        a.SetExecutionOrder(10);
        auto& b = s.CreateObject("B").AddComponent<Probe>(journal, "early");
        b.SetExecutionOrder(-10);
        s.CreateObject("C").AddComponent<Probe>(journal, "middle");
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Awake", "middle.Awake", "late.Awake", "early.Start",
                                                 "middle.Start", "late.Start"}));
}

TEST_F(EngineSceneTest, InactiveObjectsWakeWhenFirstActivatedAndSkipFrames) {
    Probe* probe = nullptr;
    GameObject* panel = nullptr;
    engine.Scenes().Register(0, "Panels", [&](Scene& s) -> SceneBuild {
        panel = &s.CreateObject("Panel");
        probe = &panel->CreateChild("Inner").AddComponent<Probe>(journal, "inner");
        // Inner stays switched on itself; it is its hidden parent that keeps it from waking.
        panel->SetActive(false);
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);
    EXPECT_TRUE(journal.empty());
    panel->SetActive(true);
    // The awake runs inside SetActive, before any frame. The start waits for the next frame, which
    // then also gives the first update, so one frame brings the count to 1.
    EXPECT_EQ(journal, std::vector<std::string>{"inner.Awake"});
    engine.Frame(0.016);
    EXPECT_EQ(journal.back(), "inner.Start");
    EXPECT_EQ(probe->updates, 1);
    panel->SetActive(false);
    engine.Frame(0.016);
    EXPECT_EQ(probe->updates, 1);
}

TEST_F(EngineSceneTest, PathsSiblingOrderAndDestroyAtEndOfFrame) {
    engine.Scenes().Register(0, "Tree", [&](Scene& s) -> SceneBuild {
        auto& root = s.CreateObject("MainScreen");
        auto& list = root.CreateChild("Businesses");
        list.CreateChild("Rickshaw").CreateChild("BuyButton").AddComponent<Probe>(journal, "buy");
        list.CreateChild("Taxi");
        co_return;
    });
    engine.Scenes().LoadScene(0);
    // Objects can be found by path as soon as LoadScene returns; no frame is needed first.
    auto* button = engine.Find("MainScreen/Businesses/Rickshaw/BuyButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Path(), "MainScreen/Businesses/Rickshaw/BuyButton");
    EXPECT_EQ(engine.Find("MainScreen/Businesses/Nothing"), nullptr);

    auto* taxi = engine.Find("MainScreen/Businesses/Taxi");
    // Moving Taxi to the front pushes Rickshaw from index 0 to 1, while paths stay as they were.
    taxi->SetAsFirstSibling();
    EXPECT_EQ(taxi->SiblingIndex(), 0);
    EXPECT_EQ(engine.Find("MainScreen/Businesses/Rickshaw")->SiblingIndex(), 1);

    // Destroying during a frame takes effect at its end.
    class Destroyer : public Component {
    public:
        explicit Destroyer(bool& seen) : _seen(seen) {}
        void Update() override {
            // The button's parent is Rickshaw, so this destroys the branch that holds the very
            // component now running. The object must still be found right afterwards, or the
            // engine would be stepping a component it had already taken down.
            GetGameObject().Parent()->Destroy();
            _seen = GetScene().Find("MainScreen/Businesses/Rickshaw") != nullptr;
        }

    private:
        bool& _seen;
    };
    bool stillThereAfterDestroyCall = false;
    button->AddComponent<Destroyer>(stillThereAfterDestroyCall);
    engine.Frame(0.016);
    EXPECT_TRUE(stillThereAfterDestroyCall);
    EXPECT_EQ(engine.Find("MainScreen/Businesses/Rickshaw"), nullptr);
    // The destroyer writes nothing to the journal, so the last entry is the probe on the same
    // button, taken down together with its parent.
    EXPECT_EQ(journal.back(), "buy.Destroy");
}

TEST_F(EngineSceneTest, NoticesReachComponentsInOrder) {
    engine.Scenes().Register(0, "N", [&](Scene& s) -> SceneBuild {
        s.CreateObject("B").AddComponent<Probe>(journal, "b").SetExecutionOrder(2);
        s.CreateObject("A").AddComponent<Probe>(journal, "a").SetExecutionOrder(1);
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);
    // Drops the awake and start entries, so just the notices are compared. B was created first but
    // has the higher order, so creation order would give the wrong list.
    journal.clear();
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Quit", "b.Quit"}));
}

TEST_F(EngineSceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    engine.Scenes().Register(0, "First", [&](Scene& s) -> SceneBuild {
        s.CreateObject("Old").AddComponent<Probe>(journal, "old");
        co_return;
    });
    engine.Scenes().Register(1, "Second", [&](Scene& s) -> SceneBuild {
        s.CreateObject("New1");
        // Hands back the share of the scene built so far and pauses the build; the rest, with
        // New2, is made when the engine resumes it.
        co_yield 0.5f;
        s.CreateObject("New2").AddComponent<Probe>(journal, "new");
    });
    engine.Scenes().LoadScene(0);
    // With one chunk per frame the first frame builds up to the co_yield and the second builds the
    // rest, so both progress values can be seen.
    engine.Scenes().SetChunksPerFrame(1);
    auto op = engine.Scenes().LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    engine.Frame(0.016);
    // Building fills the first 0.9 of the progress: half built gives 0.5 * 0.9 = 0.45, and fully
    // built gives 0.9. The last tenth comes with activation, which is held back here, so the third
    // frame changes nothing and the first scene stays active.
    EXPECT_FLOAT_EQ(op->Progress(), 0.45f);
    engine.Frame(0.016);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    engine.Frame(0.016);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "First");
    op->SetAllowSceneActivation(true);
    engine.Frame(0.016);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Second");
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 1u);
    // The old scene is destroyed before the new one wakes. The new probe has no start entry yet,
    // because the frame that activates the scene does not start it.
    EXPECT_EQ(journal, (std::vector<std::string>{"old.Awake", "old.Start", "old.Destroy", "new.Awake"}));
}

TEST_F(EngineSceneTest, AdditiveLoadKeepsActiveSceneAndUnloads) {
    engine.Scenes().Register(1, "Game", [&](Scene& s) -> SceneBuild {
        s.CreateObject("Main");
        co_return;
    });
    engine.Scenes().Register(2, "Extra", [&](Scene& s) -> SceneBuild {
        s.CreateObject("Reels").AddComponent<Probe>(journal, "extra");
        co_return;
    });
    engine.Scenes().LoadScene(1);
    // An additive load leaves the active scene in place, and Find still reaches the object in the
    // added one. Unlike the test above, the chunk limit is left at its default, and a single frame
    // completes the load.
    auto op = engine.Scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
    engine.Frame(0.016);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Game");
    EXPECT_NE(engine.Find("Reels"), nullptr);
    engine.Scenes().UnloadScene(2);
    engine.Frame(0.016);
    EXPECT_EQ(engine.Find("Reels"), nullptr);
    EXPECT_EQ(journal.back(), "extra.Destroy");
}

TEST_F(EngineSceneTest, TimeSinceLevelLoadCountsScaledTimeFromTheLastSingleLoad) {
    engine.Scenes().Register(1, "Game", [&](Scene& s) -> SceneBuild {
        s.CreateObject("Main");
        co_return;
    });
    engine.Scenes().Register(2, "Extra", [&](Scene& s) -> SceneBuild {
        s.CreateObject("Reels");
        co_return;
    });
    // All steps are 0.25 seconds, which a double holds exactly, so the sums can be compared
    // without rounding trouble. Four frames give 1.0; from then on the scale of 2 makes each frame
    // count 0.5.
    auto& time = engine.GetTime();
    engine.Scenes().LoadScene(1);
    for (int i = 0; i < 4; ++i) {
        engine.Frame(0.25);
    }
    EXPECT_DOUBLE_EQ(time.TimeSinceLevelLoad(), 1.0);
    time.SetTimeScale(2.0f);
    engine.Frame(0.25);
    EXPECT_DOUBLE_EQ(time.TimeSinceLevelLoad(), 1.5);

    // A scene added beside the active one is no new level.
    engine.Scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
    engine.Frame(0.25);
    EXPECT_DOUBLE_EQ(time.TimeSinceLevelLoad(), 2.0);

    // A single load sets the level time back at once, before any frame. The scale survives the
    // load, so the next frame counts 0.5 again.
    engine.Scenes().LoadScene(1);
    EXPECT_DOUBLE_EQ(time.TimeSinceLevelLoad(), 0.0);
    engine.Frame(0.25);
    EXPECT_DOUBLE_EQ(time.TimeSinceLevelLoad(), 0.5);
    // The time since startup is scaled as well and is not reset: 1.0 from the first four frames
    // and three times 0.5 make 2.5, where unscaled time would be 1.75.
    EXPECT_DOUBLE_EQ(time.TimeSinceStartup(), 2.5);
}

TEST_F(EngineSceneTest, UnknownSceneFailsWithLogLine) {
    // An index nobody registered still gives an operation to ask, and the failure shows in its
    // state and in the log instead of as an exception.
    auto op = engine.Scenes().LoadSceneAsync(7);
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(log.Contains("build index 7"));
}

TEST_F(EngineSceneTest, FailingStepIsLoggedAndOthersStillRun) {
    class Faulty : public Component {
        void Start() override { throw std::runtime_error("boom"); }
    };
    engine.Scenes().Register(0, "F", [&](Scene& s) -> SceneBuild {
        // Bad is created ahead of Good at the same order, so its start throws before Good's turn
        // comes.
        s.CreateObject("Bad").AddComponent<Faulty>();
        s.CreateObject("Good").AddComponent<Probe>(journal, "good");
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);
    EXPECT_TRUE(log.Contains("failed in Start: boom"));
    EXPECT_EQ(journal.back(), "good.Start");
}

TEST_F(EngineSceneTest, FailingUpdateIsLoggedAndTheOthersUpdateEveryFrame) {
    class Faulty : public Component {
    public:
        void Update() override {
            ++tries;
            if (tries == 1) {
                throw std::runtime_error("boom");
            }
            // An int is not a std::exception, so catching that type alone would let it escape from
            // the frame. The log then has no message to quote.
            throw 7;
        }
        int tries = 0;
    };
    Probe* before = nullptr;
    Faulty* faulty = nullptr;
    Probe* after = nullptr;
    engine.Scenes().Register(0, "F", [&](Scene& s) -> SceneBuild {
        // One probe stands on each side of the failing component, so a frame cut short by the
        // exception would show as a difference between their counts.
        before = &s.CreateObject("Before").AddComponent<Probe>(journal, "before");
        faulty = &s.CreateObject("Holder").CreateChild("Bad").AddComponent<Faulty>();
        after = &s.CreateObject("After").AddComponent<Probe>(journal, "after");
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);
    engine.Frame(0.016);
    engine.Frame(0.016);
    EXPECT_EQ(faulty->tries, 3);
    EXPECT_EQ(before->updates, after->updates);
    EXPECT_EQ(after->updates, 3);
    // Only the first of the three failures carries the text "boom"; the other two threw the int.
    // All three are logged with the object's path, so a repeated failure is not silenced.
    EXPECT_EQ(log.Count(" on Holder/Bad failed in Update: boom"), 1);
    EXPECT_EQ(log.Count(" on Holder/Bad failed in Update"), 3);
}

TEST_F(EngineSceneTest, DestroyStepsThatDestroyOtherObjectsNeverTouchFreedOnes) {
    // Destroys another object from its own destroy step, as a panel closing a popup does.
    class Chain : public Component {
    public:
        // Takes the address of the test's pointer and not the pointer itself, because the target
        // may not have been created yet when this component is added. It is read when the destroy
        // step runs.
        explicit Chain(GameObject** target) : _target(target) {}
        void OnDestroy() override {
            if (*_target) {
                (*_target)->Destroy();
            }
        }

    private:
        GameObject** _target;
    };
    GameObject* otherRoot = nullptr;
    GameObject* parent = nullptr;
    engine.Scenes().Register(0, "Chains", [&](Scene& s) -> SceneBuild {
        auto& first = s.CreateObject("First");
        // First takes Second down before the unload gets to it, so the unload meets a root that is
        // already destroyed.
        first.AddComponent<Chain>(&otherRoot);
        otherRoot = &s.CreateObject("Second");
        otherRoot->AddComponent<Probe>(journal, "second");
        parent = &s.CreateObject("Parent");
        // The child destroys its own parent while that parent is being destroyed, which must
        // neither start over nor recurse without end.
        parent->CreateChild("Child").AddComponent<Chain>(&parent);
        parent->AddComponent<Probe>(journal, "parent");
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);
    // Between frames, as a scene unload does it.
    engine.Scenes().UnloadAll();
    // Exactly one entry each: a second Destroy on an object already on its way out does nothing,
    // and none is left out either.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second.Destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parent.Destroy"), 1);
}

TEST_F(EngineSceneTest, HierarchyActivityFollowsEveryChangeOfAnObjectOrItsParents) {
    GameObject* root = nullptr;
    GameObject* mid = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
    Probe* probe = nullptr;
    engine.Scenes().Register(0, "Tree", [&](Scene& s) -> SceneBuild {
        root = &s.CreateObject("Root");
        mid = &root->CreateChild("Mid");
        leaf = &mid->CreateChild("Leaf");
        probe = &leaf->AddComponent<Probe>(journal, "leaf");
        other = &s.CreateObject("Other");
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);

    // One change to the tree and whether the leaf should count as active afterwards.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // The rows build on each other, so their order matters. An object is active when its own
    // switch and those of all its parents are on. In the fourth and fifth rows one of the two
    // parents is still off, so showing Mid alone is not enough. In the seventh the leaf's own
    // switch keeps it out although Root is on. In the last it leaves the hidden Root, and with no
    // parent left its own switch decides.
    const std::vector<Step> steps = {
        {"hide the parent", [&] { mid->SetActive(false); }, false},
        {"move under an active root", [&] { leaf->SetParent(other); }, true},
        {"move back under the hidden parent", [&] { leaf->SetParent(mid); }, false},
        {"hide the grandparent too", [&] { root->SetActive(false); }, false},
        {"show the parent while the grandparent is hidden", [&] { mid->SetActive(true); }, false},
        {"show the grandparent", [&] { root->SetActive(true); }, true},
        {"hide itself, then show the grandparent again",
         [&] {
             leaf->SetActive(false);
             root->SetActive(true);
         },
         false},
        {"show itself", [&] { leaf->SetActive(true); }, true},
        {"hide the grandparent, then become a root",
         [&] {
             root->SetActive(false);
             leaf->SetParent(nullptr);
         },
         true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The count before the change is kept so that the frame after it can be judged alone: one
        // more update when active, none when not.
        const int before = probe->updates;
        step.change();
        EXPECT_EQ(leaf->ActiveInHierarchy(), step.leafActive);
        EXPECT_EQ(probe->IsActiveAndEnabled(), step.leafActive);
        engine.Frame(0.016);
        EXPECT_EQ(probe->updates - before, step.leafActive ? 1 : 0);
    }
}

TEST_F(EngineSceneTest, ObjectsOnTheirWayOutAreNoLongerActive) {
    // Records what its object reports during the destroy step.
    class Witness : public Component {
    public:
        explicit Witness(std::vector<bool>& seen) : _seen(seen) {}
        void OnDestroy() override { _seen.push_back(GetGameObject().ActiveInHierarchy()); }

    private:
        std::vector<bool>& _seen;
    };
    std::vector<bool> seen;
    GameObject* parent = nullptr;
    engine.Scenes().Register(0, "Doomed", [&](Scene& s) -> SceneBuild {
        parent = &s.CreateObject("Parent");
        parent->AddComponent<Witness>(seen);
        parent->CreateChild("Child").AddComponent<Witness>(seen);
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);
    // Called between frames, Destroy runs the destroy steps before it returns, so the answers are
    // there without a further frame. Parent and child both report themselves as inactive by then,
    // although nobody switched them off.
    parent->Destroy();
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST_F(EngineSceneTest, StartsAndFrameStepsReachComponentsWhateverTheyOverride) {
    // No frame step of its own: it must still start.
    class StartOnly : public Component {
    public:
        explicit StartOnly(std::vector<std::string>& journal) : _journal(journal) {}
        void Start() override { _journal.push_back("startOnly.Start"); }

    private:
        std::vector<std::string>& _journal;
    };
    // The frame step comes from its base.
    class InheritsUpdate : public Probe {
    public:
        using Probe::Probe;
    };
    Probe* late = nullptr;
    InheritsUpdate* inherited = nullptr;
    // The three kinds differ in what they override: a start alone, a frame step inherited from
    // Probe, and a probe that is disabled while the scene is being built.
    engine.Scenes().Register(0, "Kinds", [&](Scene& s) -> SceneBuild {
        s.CreateObject("A").AddComponent<StartOnly>(journal);
        inherited = &s.CreateObject("B").AddComponent<InheritsUpdate>(journal, "inherited");
        late = &s.CreateObject("C").AddComponent<Probe>(journal, "late");
        late->SetEnabled(false);
        co_return;
    });
    engine.Scenes().LoadScene(0);
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.016);
    }
    // The first frame after loading both starts and updates, so three frames give three updates.
    EXPECT_EQ(inherited->updates, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "startOnly.Start"), 1);
    // Enabled after every other start has run: it starts on the next frame all the same.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 0);
    // Enabling between frames is enough: the next frame runs the start and the first update
    // together, although the other components started three frames earlier.
    late->SetEnabled(true);
    engine.Frame(0.016);
    EXPECT_EQ(journal.back(), "late.Start");
    EXPECT_EQ(late->updates, 1);
}

// Writes its tag into a shared list on every frame step it gets.
class StepRecorder : public Component {
public:
    // The list is held by reference and shared by all recorders of a test, so the sequence of tags
    // in it is the order in which the engine stepped them.
    StepRecorder(std::vector<std::string>& steps, std::string tag) : _steps(steps), _tag(std::move(tag)) {}
    void Update() override { _steps.push_back(_tag); }

private:
    std::vector<std::string>& _steps;
    std::string _tag;
};

// Showing and hiding objects patches the running lists rather than rebuilding them; whatever
// the mix of changes in a frame, the next frame steps exactly the shown components, in step order.
TEST_F(EngineSceneTest, ShownAndHiddenObjectsStepInOrderWhateverChangesInAFrame) {
    std::vector<std::string> steps;
    std::vector<GameObject*> objects;
    // The orders are child -5, a 0, b 5 and c 10, so the full list reads child, a, b, c. The child
    // is stepped before its parent, as step order does not follow the tree.
    engine.Scenes().Register(0, "Toggles", [&](Scene& s) -> SceneBuild {
        auto& a = s.CreateObject("A");
        a.AddComponent<StepRecorder>(steps, "a").SetExecutionOrder(0);
        auto& b = s.CreateObject("B");
        b.AddComponent<StepRecorder>(steps, "b").SetExecutionOrder(5);
        auto& child = s.CreateObject("Child", &b);
        child.AddComponent<StepRecorder>(steps, "child").SetExecutionOrder(-5);
        auto& c = s.CreateObject("C");
        c.AddComponent<StepRecorder>(steps, "c").SetExecutionOrder(10);
        objects = {&a, &b, &child, &c};
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
    // These values are used as indexes into objects, so they must be listed in the same sequence
    // as the builder fills it.
    enum Object { A, B, Child, C };
    struct Case {
        const char* name;
        std::vector<std::pair<Object, bool>> changes;
        std::vector<std::string> stepped;
    };
    // Each row starts from what the row before left behind. In the fourth the child ends up
    // switched on under a hidden B, so it stays out; that is why showing B alone in the fifth
    // brings both back. The last row has no changes of its own, which marks it for the generated
    // ones.
    const std::vector<Case> cases = {
        {"hide one", {{A, false}}, {"child", "b", "c"}},
        {"show it again", {{A, true}}, {"child", "a", "b", "c"}},
        {"a hidden parent hides its child", {{B, false}}, {"a", "c"}},
        {"a child shown under a hidden parent stays out", {{Child, false}, {Child, true}}, {"a", "c"}},
        {"the parent shown brings the child back in its place", {{B, true}}, {"child", "a", "b", "c"}},
        {"hidden and shown in one frame", {{C, false}, {C, true}, {A, false}}, {"child", "b", "c"}},
        {"many changes in one frame", {}, {"b", "c"}},
    };
    for (const auto& c : cases) {
        auto changes = c.changes;
        if (changes.empty()) {
            // More changes than the lists are patched for: the lists are rebuilt instead.
            for (int i = 0; i < 40; ++i) {
                // The index i % 4 picks the object and odd numbers show it. So A and Child, picked
                // at even numbers, end up hidden, and B and C, picked at odd ones, end up shown,
                // which leaves b and c to step.
                changes.push_back({static_cast<Object>(i % 4), i % 2 == 1});
            }
        }
        for (const auto& [object, shown] : changes) {
            objects[object]->SetActive(shown);
        }
        // Cleared right before the frame, so the list holds the steps of that one frame.
        steps.clear();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(steps, c.stepped) << c.name;
    }
}

// Enabling, disabling and moving objects patch the running lists one component at a time; the
// next frame steps exactly the running components, in step order, whatever the mix.
TEST_F(EngineSceneTest, EnabledDisabledAndMovedComponentsStepInOrder) {
    std::vector<std::string> steps;
    std::vector<StepRecorder*> recorders;
    GameObject* hidden = nullptr;
    GameObject* moving = nullptr;
    // The orders are b -3, moving 0 by default and a 3, so with all of them running the list reads
    // b, moving, a. Hidden has no component of its own; it is there as an inactive parent to move
    // things under.
    engine.Scenes().Register(0, "Switches", [&](Scene& s) -> SceneBuild {
        recorders.push_back(&s.CreateObject("A").AddComponent<StepRecorder>(steps, "a"));
        recorders.back()->SetExecutionOrder(3);
        recorders.push_back(&s.CreateObject("B").AddComponent<StepRecorder>(steps, "b"));
        recorders.back()->SetExecutionOrder(-3);
        hidden = &s.CreateObject("Hidden");
        hidden->SetActive(false);
        moving = &s.CreateObject("Moving");
        recorders.push_back(&moving->AddComponent<StepRecorder>(steps, "moving"));
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
    // Indexes into recorders, in the sequence in which the builder pushes them.
    enum Recorder { A, B, Moving };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> stepped;
    };
    // Each row goes on from the state of the one before. Two things can keep a recorder out, its
    // own switch and a hidden parent, and the rows for Moving show that undoing one does not undo
    // the other: back at the root it still waits to be enabled.
    const std::vector<Case> cases = {
        {"disable one", [&] { recorders[A]->SetEnabled(false); }, {"b", "moving"}},
        {"enable it again", [&] { recorders[A]->SetEnabled(true); }, {"b", "moving", "a"}},
        {"off and on again",
         [&] {
             recorders[B]->SetEnabled(false);
             recorders[B]->SetEnabled(true);
         },
         {"b", "moving", "a"}},
        {"moved under a hidden object", [&] { moving->SetParent(hidden); }, {"b", "a"}},
        {"disabled while hidden, then back to the root",
         [&] {
             recorders[Moving]->SetEnabled(false);
             moving->SetParent(nullptr);
         },
         {"b", "a"}},
        {"enabled at the root", [&] { recorders[Moving]->SetEnabled(true); }, {"b", "moving", "a"}},
        {"many switches in one go",
         [&] {
             // The index i % 3 picks the recorder and odd numbers enable it. The last three rounds
             // decide: 198 disables a, 199 enables b and 200 disables moving, so b alone is
             // stepped. A count of 200 would end differently.
             for (int i = 0; i < 201; ++i) {
                 recorders[i % 3]->SetEnabled(i % 2 == 1);
             }
         },
         {"b"}},
    };
    for (const auto& c : cases) {
        c.change();
        steps.clear();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(steps, c.stepped) << c.name;
    }
}

// A component that switches another off during its own frame step: the switch takes effect from
// the next frame, so no component is stepped twice or skipped in this one.
TEST_F(EngineSceneTest, SwitchesDuringAFrameTakeEffectOnTheNext) {
    class Switcher : public Component {
    public:
        Switcher(std::vector<std::string>& steps, GameObject*& panel) : _steps(steps), _panel(panel) {}
        void Update() override {
            _steps.push_back("switcher");
            // Flips the panel each frame, so its state at the start of a frame is the opposite of
            // the one before.
            _panel->SetActive(!_panel->ActiveSelf());
        }

    private:
        std::vector<std::string>& _steps;
        GameObject*& _panel;
    };
    std::vector<std::string> steps;
    GameObject* panel = nullptr;
    engine.Scenes().Register(0, "Switching", [&](Scene& s) -> SceneBuild {
        s.CreateObject("First").AddComponent<StepRecorder>(steps, "first");
        // All four objects have the same order and step as created, so the panel's place lies
        // ahead of the switcher. When the switcher hides it, the panel has already had its step
        // for that frame; when it shows it, that place has already gone by.
        panel = &s.CreateObject("Panel");
        panel->SetActive(false);
        panel->AddComponent<StepRecorder>(steps, "panel");
        s.CreateObject("Switcher").AddComponent<Switcher>(steps, panel);
        s.CreateObject("Last").AddComponent<StepRecorder>(steps, "last");
        co_return;
    });
    engine.Scenes().LoadScene(0);
    // What the three frames after the first must step: the panel shown by the first frame takes
    // part, is hidden at the end of its turn, misses the next frame and is back in the third.
    const std::vector<std::vector<std::string>> frames = {
        {"first", "panel", "switcher", "last"},
        {"first", "switcher", "last"},
        {"first", "panel", "switcher", "last"},
    };
    // The panel wakes in the first frame and starts with the second.
    engine.Frame(1.0 / 60);
    for (const auto& expected : frames) {
        steps.clear();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(steps, expected);
    }
}

// Marks the components a lookup by an interface finds.
class ILookupMark {
public:
    // Not derived from Component, so a lookup by this type has to go by what each object really
    // is. The virtual destructor makes the type polymorphic, which the dynamic_cast in the test
    // below needs.
    virtual ~ILookupMark() = default;
};
class Looked : public Component, public ILookupMark {};
// Derived from Looked, so it must turn up in lookups for both types.
class LookedLater : public Looked {};
class NotLooked : public Component {};

// Lookups by type find derived types and interfaces, skip destroyed components at once, and
// answer in the scene's step order: components that joined since the last frame come last, in
// the order they joined, until the next frame sorts them in.
TEST_F(EngineSceneTest, LookupsByTypeAnswerInStepOrder) {
    Scene* scene = nullptr;
    // Filled in creation order: 0 is Late with order 4, 1 is Other, 2 is Early with order -4 and 3
    // is Plain with the default 0. In step order the Looked ones are therefore 2, 3, 0.
    std::vector<Component*> made;
    engine.Scenes().Register(0, "Lookups", [&](Scene& s) -> SceneBuild {
        scene = &s;
        made.push_back(&s.CreateObject("Late").AddComponent<Looked>());
        made.back()->SetExecutionOrder(4);
        made.push_back(&s.CreateObject("Other").AddComponent<NotLooked>());
        made.push_back(&s.CreateObject("Early").AddComponent<LookedLater>());
        made.back()->SetExecutionOrder(-4);
        made.push_back(&s.CreateObject("Plain").AddComponent<Looked>());
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
    const auto looked = [&] {
        std::vector<Component*> out;
        for (Looked* c : scene->FindComponents<Looked>()) {
            out.push_back(c);
        }
        return out;
    };
    const auto marked = [&] {
        std::vector<Component*> out;
        for (ILookupMark* c : scene->FindComponents<ILookupMark>()) {
            // The interface and Component are separate bases of the same object, so getting from
            // one to the other takes a cast at run time; the pointers can then be compared with
            // those in made.
            out.push_back(dynamic_cast<Component*>(c));
        }
        return out;
    };
    EXPECT_EQ(looked(), (std::vector<Component*>{made[2], made[3], made[0]}));
    EXPECT_EQ(marked(), looked());
    EXPECT_EQ(scene->FindComponent<Looked>(), made[2]);
    EXPECT_EQ(scene->FindComponent<LookedLater>(), made[2]);
    EXPECT_EQ(scene->FindComponents<NotLooked>().size(), 1u);

    // Both newcomers have order 0. Until the next frame they stand behind made[0] with its order
    // 4; after it they stand ahead of it and behind made[3], which has order 0 too but joined
    // earlier.
    Component& joined = scene->CreateObject("Joined").AddComponent<LookedLater>();
    Component& joinedToo = scene->CreateObject("JoinedToo").AddComponent<Looked>();
    EXPECT_EQ(looked(), (std::vector<Component*>{made[2], made[3], made[0], &joined, &joinedToo}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(looked(), (std::vector<Component*>{made[2], made[3], &joined, &joinedToo, made[0]}));
    // A step order changed after joining shows only once the next frame sorts.
    Component& reordered = scene->CreateObject("Reordered").AddComponent<Looked>();
    reordered.SetExecutionOrder(-9);
    EXPECT_EQ(looked(), (std::vector<Component*>{made[2], made[3], &joined, &joinedToo, made[0], &reordered}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(looked(), (std::vector<Component*>{&reordered, made[2], made[3], &joined, &joinedToo, made[0]}));

    // No frame runs between these destroys and the lookups after them, so the destroyed components
    // have to be skipped although the lists may not have been tidied yet. Early and Joined were
    // the two LookedLater components, so the second lookup finds none.
    made[2]->GetGameObject().Destroy();
    reordered.GetGameObject().Destroy();
    EXPECT_EQ(scene->FindComponent<LookedLater>(), &joined);
    joined.GetGameObject().Destroy();
    EXPECT_EQ(scene->FindComponent<LookedLater>(), nullptr);
    EXPECT_EQ(marked(), (std::vector<Component*>{made[3], &joinedToo, made[0]}));
    engine.Frame(1.0 / 60);
    EXPECT_EQ(looked(), (std::vector<Component*>{made[3], &joinedToo, made[0]}));

    // A few destroyed in a frame leave their type's list one by one, many in one pass; either
    // way the survivors keep their order and nothing freed is handed out.
    for (const int doomed : {2, 11}) {
        // Starts from the survivors of the round before, in step order; the last of them is
        // made[0] with order 4.
        std::vector<Component*> kept = looked();
        for (int i = 0; i < 2 * doomed; ++i) {
            Component& c = scene->CreateObject("Batch").AddComponent<Looked>();
            if (i % 2 == 0) {
                // Even numbers are destroyed before they ever see a frame and odd ones stay: with
                // 2 doomed, four objects are made and numbers 1 and 3 remain.
                c.GetGameObject().Destroy();
            } else {
                // Joined in turn, before the one that steps last.
                kept.insert(kept.end() - 1, &c);
            }
        }
        engine.Frame(1.0 / 60);
        EXPECT_EQ(looked(), kept) << doomed << " destroyed";
    }
}

// An object's subtree goes child by child in order, its own components last; a destroy step that
// moves a sibling elsewhere saves it, and a scene unload destroys its roots in order.
TEST_F(EngineSceneTest, DestroysWalkChildrenInOrderAndSpareWhatADestroyStepMovesAway) {
    // Moves another object under a new parent from its own destroy step.
    class Mover : public Component {
    public:
        // Refers to the test's own pointers, because neither the object to move nor its new parent
        // exists yet when this component is added.
        Mover(GameObject*& what, GameObject*& where) : _what(what), _where(where) {}
        void OnDestroy() override { _what->SetParent(_where); }

    private:
        GameObject*& _what;
        GameObject*& _where;
    };
    GameObject* parent = nullptr;
    GameObject* saved = nullptr;
    GameObject* shelter = nullptr;
    engine.Scenes().Register(0, "Rows", [&](Scene& s) -> SceneBuild {
        parent = &s.CreateObject("Parent");
        parent->AddComponent<Probe>(journal, "parent");
        auto& first = parent->CreateChild("First");
        first.AddComponent<Probe>(journal, "first");
        // First is the first child to be destroyed, so Saved is taken away while Parent's children
        // are being walked. The walk must notice that Saved has left, and must still reach Third,
        // which has moved up into its place.
        first.AddComponent<Mover>(saved, shelter);
        saved = &parent->CreateChild("Saved");
        saved->AddComponent<Probe>(journal, "saved");
        parent->CreateChild("Third").AddComponent<Probe>(journal, "third");
        auto& fourth = parent->CreateChild("Fourth");
        fourth.AddComponent<Probe>(journal, "fourth");
        fourth.CreateChild("Inner").AddComponent<Probe>(journal, "inner");
        shelter = &s.CreateObject("Shelter");
        shelter->AddComponent<Probe>(journal, "shelter");
        s.CreateObject("Last").AddComponent<Probe>(journal, "last");
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
    journal.clear();
    parent->Destroy();
    // Inner comes before fourth and parent comes last, as children go ahead of the object that
    // holds them. Saved is missing because it now belongs to Shelter.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Destroy", "third.Destroy", "inner.Destroy", "fourth.Destroy",
                                                 "parent.Destroy"}));
    EXPECT_EQ(engine.Find("Shelter/Saved"), saved);
    EXPECT_EQ(engine.Find("Parent"), nullptr);
    engine.Frame(1.0 / 60);
    journal.clear();
    engine.Scenes().UnloadAll();
    // Saved goes first as a child of Shelter, then Shelter itself, then the root created after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"saved.Destroy", "shelter.Destroy", "last.Destroy"}));
}

// A step order set after a component joined puts it in its place, whether it joined with the
// scene, between frames or during one, alone or with many other orders; a running component
// moved to another order takes that place once the next newcomer is sorted in.
TEST_F(EngineSceneTest, StepOrderSetAfterJoiningTakesItsPlaceWhereverTheComponentJoined) {
    // Runs one change from its frame step, once, so what it adds joins during the frame.
    class InFrame : public Component {
    public:
        std::function<void()> change;
        void Update() override {
            if (change) {
                // The function is taken out and the member emptied before the call, so the change
                // runs a single time and later frames find nothing to do.
                std::exchange(change, nullptr)();
            }
        }
    };
    // A scene to build, a change to make once it has run for a frame, and the tags expected when
    // everything has settled.
    struct Case {
        const char* name;
        std::function<void(Scene&)> build;
        std::function<void(Scene&)> change;
        std::vector<std::string> stepped;
    };
    std::vector<std::string> steps;
    // The component joins with the default order and gets its real one afterwards, which is the
    // situation all these cases are about.
    const auto add = [&steps](Scene& s, const std::string& tag, int order) {
        s.CreateObject(tag).AddComponent<StepRecorder>(steps, tag).SetExecutionOrder(order);
    };
    const auto noChange = [](Scene&) {};
    std::vector<std::string> manyOrders;
    // Counts down like the builder below and is then reversed, giving m1 to m40. The scene creates
    // them from 40 to 1, so its creation order is the exact reverse of the expected step order.
    for (int i = 40; i > 0; --i) {
        manyOrders.push_back("m" + std::to_string(i));
    }
    std::reverse(manyOrders.begin(), manyOrders.end());
    const std::vector<Case> cases = {
        {"orders set as the scene is built",
         [&](Scene& s) {
             add(s, "a", 3);
             add(s, "b", -3);
             add(s, "c", 0);
         },
         noChange,
         {"b", "c", "a"}},
        {"more orders than a scene usually has",
         [&](Scene& s) {
             for (int i = 40; i > 0; --i) {
                 add(s, "m" + std::to_string(i), i);
             }
         },
         noChange, manyOrders},
        {"a newcomer between frames",
         [&](Scene& s) {
             add(s, "a", 0);
             add(s, "b", 5);
         },
         [&](Scene& s) { add(s, "n", 2); },
         {"a", "n", "b"}},
        {"a newcomer during a frame",
         [&](Scene& s) {
             add(s, "a", 0);
             add(s, "b", 5);
         },
         [&](Scene& s) {
             // The stored change runs during the next frame, when this lambda has long returned.
             // What it refers to, the scene and the add helper, is still there by then. The
             // changer records no tag, so it does not show in the expected list.
             s.CreateObject("Changer").AddComponent<InFrame>().change = [&s, &add] {
                 add(s, "n", -1);
                 add(s, "o", 7);
             };
         },
         {"n", "a", "b", "o"}},
        {"a running one moved and a newcomer set",
         [&](Scene& s) {
             add(s, "a", 0);
             add(s, "b", 5);
         },
         [&](Scene& s) {
             // Moves a from 0 to 9 while it is running. The newcomer with order 6 makes the engine
             // sort again, and the result is b at 5, n at 6 and a at 9.
             s.Find("a")->GetComponent<StepRecorder>()->SetExecutionOrder(9);
             add(s, "n", 6);
         },
         {"b", "n", "a"}},
    };
    for (const auto& c : cases) {
        Scene* scene = nullptr;
        // The same index is registered anew for each case, and loading it replaces the scene of
        // the case before, so recorders of an earlier case no longer write to steps.
        engine.Scenes().Register(0, "Orders", [&](Scene& s) -> SceneBuild {
            scene = &s;
            c.build(s);
            co_return;
        });
        engine.Scenes().LoadScene(0);
        engine.Frame(1.0 / 60);
        c.change(*scene);
        // The frame a newcomer joins in may not step it yet; the one after steps everything in place.
        engine.Frame(1.0 / 60);
        engine.Frame(1.0 / 60);
        // Drops what the settling frames recorded, so the comparison sees one full frame with
        // everything in place.
        steps.clear();
        engine.Frame(1.0 / 60);
        EXPECT_EQ(steps, c.stepped) << c.name;
    }
}

}  // namespace
}  // namespace fe::engine
