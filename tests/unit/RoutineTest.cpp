/*
 * Checks when coroutine routines run as the engine is stepped frame by frame. A test starts a
 * routine on a host component, advances the engine with chosen frame lengths and compares the
 * strings the routine has pushed so far. Waits by scaled time, real time, frame and condition are
 * covered, along with nested routines, errors and the end of the owning object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/SqliteSettings.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::engine {
namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder stores the object and host it makes, so both pointers are valid only once
        // the scene has been loaded.
        engine.Scenes().Register(0, "R", [this](Scene& s) -> SceneBuild {
            object = &s.CreateObject("Host");
            host = &object->AddComponent<Host>();
            co_return;
        });
        engine.Scenes().LoadScene(0);
    }
    std::vector<std::string> trace;
    test::TestLog log;
    SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    Engine engine{settings, log, device};
    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, WaitsCountScaledAndRealTimeSeparately) {
    engine.GetTime().SetTimeScale(0.0f);
    host->StartRoutine([](std::vector<std::string>& t) -> Routine {
        t.push_back("begin");
        co_await WaitForSecondsRealtime{0.4};
        t.push_back("real");
        co_await WaitForSeconds{1.0};
        t.push_back("scaled");
    }(trace));
    // A routine runs up to its first wait inside StartRoutine, before any frame.
    EXPECT_EQ(trace, std::vector<std::string>{"begin"});
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.1);
    }
    EXPECT_EQ(trace.size(), 1u);
    engine.Frame(0.1);  // 0.4 s of real time have passed although the scale is 0
    EXPECT_EQ(trace.back(), "real");
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.1);
    }
    EXPECT_EQ(trace.back(), "real");  // scaled time stands still
    engine.GetTime().SetTimeScale(2.0f);
    // At scale 2, five frames of 0.1 s make 1.0 s of scaled time, just the length of the wait.
    for (int i = 0; i < 5; ++i) {
        engine.Frame(0.1);
    }
    EXPECT_EQ(trace.back(), "scaled");
}

TEST_F(RoutineTest, NextFrameUntilAndNestedRoutines) {
    bool flag = false;
    auto child = [](std::vector<std::string>& t) -> Routine {
        t.push_back("child");
        co_await NextFrame{};
        t.push_back("child-done");
    };
    // Coroutine lambdas take what they use as parameters: captures would dangle once the closure is gone.
    host->StartRoutine([](std::vector<std::string>& t, bool& f, auto makeChild) -> Routine {
        co_await NextFrame{};
        t.push_back("frame1");
        co_await WaitUntil{[&f] { return f; }};
        t.push_back("flag");
        co_await makeChild(t);
        t.push_back("after-child");
    }(trace, flag, child));
    engine.Frame(0.016);
    EXPECT_EQ(trace, std::vector<std::string>{"frame1"});
    engine.Frame(0.016);
    EXPECT_EQ(trace.size(), 1u);
    flag = true;
    engine.Frame(0.016);
    // Once the condition holds, the parent goes on and the child starts in the same frame; the
    // child's own wait then costs one more.
    EXPECT_EQ(trace, (std::vector<std::string>{"frame1", "flag", "child"}));
    engine.Frame(0.016);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame1", "flag", "child", "child-done", "after-child"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectAndErrorsAreLogged) {
    host->StartRoutine([](std::vector<std::string>& t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            t.push_back("tick");
        }
    }(trace));
    host->StartRoutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad wait");
    }());
    // One frame gives one tick and lets the second routine throw, which does not stop the first.
    engine.Frame(0.016);
    EXPECT_TRUE(log.Contains("Routine ended by an error: bad wait"));
    object->Destroy();
    engine.Frame(0.016);
    // Still the single tick: the endless loop was not resumed after Destroy.
    EXPECT_EQ(trace.size(), 1u);
}

}  // namespace
}  // namespace fe::engine
