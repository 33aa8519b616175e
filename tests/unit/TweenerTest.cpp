/*
 * Checks the easing curves on their own, then the tweener that runs them over time, and last the
 * engine that feeds the tweener from its frame clock. In the fixture tests, callbacks add to a
 * list of shown values and a count of completions, and simulated time moves only when a test calls
 * Tick. A tween's first tick shows its start value without using up the tick's time, so a tween of
 * four steps needs five ticks. The expected lists in the tests below all rest on that rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/SqliteSettings.h"
#include "engine/TweenHandle.h"
#include "engine/Tweener.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe::engine {
namespace {

constexpr Ease AllEases[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                             Ease::OutCubic, Ease::InOutCubic, Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                             Ease::InBack,   Ease::OutBack,    Ease::OutBounce, Ease::OutElastic};

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // EXPECT_EQ compares without tolerance: a tween must land on its exact end value, so a curve
    // that returned 0.9999999 at 1 would fail here.
    for (Ease e : AllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Out of range and not-a-number inputs are clamped rather than extrapolated.
        EXPECT_EQ(Easing::Evaluate(e, -3.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 7.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, std::nanf("")), 0.0f);
        // Just before the end the curve is already close to it: no jump on the last frame.
        EXPECT_NEAR(Easing::Evaluate(e, 0.999f), 1.0f, 0.02f);
    }
}

TEST(EasingTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The inputs are points whose result is easy to work out by hand: InOutQuad at 0.25 is 2 *
    // 0.25^2 = 0.125, and InOutCubic there is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // The back curves swing past their ends on purpose.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
}

class TweenerTest : public ::testing::Test {
protected:
    test::TestLog log;
    Tweener tweener{log};
    std::vector<float> values;
    int completions = 0;

    // Starts a tween whose callbacks write to the fixture's values and completions. Several tweens
    // started this way share both, so a test that runs more than one either clears them in between
    // or expects the sum.
    TweenId Start(float from, float to, float seconds, Ease ease = Ease::Linear, TweenTime time = TweenTime::Scaled) {
        return tweener.Tween(
            from, to, seconds, ease, [this](float v) { values.push_back(v); }, [this] { ++completions; }, time);
    }
};

TEST_F(TweenerTest, ShowsStartThenStepsAndLandsOnTheEndValueOnce) {
    Start(10.0f, 20.0f, 1.0f);
    // Five ticks finish the tween: one shows 10, then four steps of 0.25 add 2.5 each up to 20.
    // The other three show that a finished tween sends no further values and completes only once.
    for (int i = 0; i < 8; ++i) {
        tweener.Tick(0.25f, 0.25f);
    }
    EXPECT_EQ(values, (std::vector<float>{10.0f, 12.5f, 15.0f, 17.5f, 20.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST_F(TweenerTest, OvershootingFrameStillEndsExactlyOnTheEndValue) {
    Start(0.0f, 3.0f, 0.1f, Ease::OutBounce);
    tweener.Tick(0.016f, 0.016f);
    // The tween has 0.1 seconds to run and this tick brings 5, so progress must be held at the end
    // instead of running on past 3.
    tweener.Tick(5.0f, 5.0f);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, LengthsThatAreNotPositiveEndAtTheFirstTick) {
    for (float seconds : {0.0f, -1.0f, std::nanf("")}) {
        values.clear();
        completions = 0;
        Start(1.0f, 2.0f, seconds);
        // Even a tick of zero seconds ends such a tween, and it shows the end value alone: the
        // start value 1 is skipped.
        tweener.Tick(0.0f, 0.0f);
        EXPECT_EQ(values, std::vector<float>{2.0f});
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenerTest, KillStopsWithoutCompletingUnlessAskedTo) {
    TweenId plain = Start(0.0f, 1.0f, 1.0f);
    tweener.Tick(0.1f, 0.1f);
    EXPECT_TRUE(tweener.Kill(plain));
    // The second Kill returns false because the id no longer names a running tween.
    EXPECT_FALSE(tweener.Kill(plain));
    tweener.Tick(0.1f, 0.1f);
    EXPECT_EQ(values, std::vector<float>{0.0f});
    EXPECT_EQ(completions, 0);

    values.clear();
    TweenId finished = Start(0.0f, 1.0f, 1.0f);
    // Killed before its first tick, the tween jumps straight to 1 and reports completion, so the
    // start value 0 is never shown.
    EXPECT_TRUE(tweener.Kill(finished, true));
    tweener.Tick(0.1f, 0.1f);
    EXPECT_EQ(values, std::vector<float>{1.0f});
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, CompletionMayStartTheNextTween) {
    // The completion callback adds a tween while the tweener is inside Tick. Ticks one and two run
    // the outer tween, whose empty update callback records nothing; ticks three and four show the
    // inner one's 1 and 0.
    tweener.Tween(0.0f, 1.0f, 0.5f, Ease::Linear, {}, [this] { Start(1.0f, 0.0f, 0.5f); });
    for (int i = 0; i < 4; ++i) {
        tweener.Tick(0.5f, 0.5f);
    }
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, ThrowingCallbackIsReportedAndTheTweenDropped) {
    int calls = 0;
    TweenId id = tweener.Tween(0.0f, 1.0f, 1.0f, Ease::Linear, [&](float) {
        ++calls;
        throw std::runtime_error("target gone");
    });
    // A healthy tween runs beside the throwing one, and its completion shows that the exception
    // did not stop the rest of the tick.
    Start(0.0f, 1.0f, 0.5f);
    tweener.Tick(0.5f, 0.5f);
    tweener.Tick(0.5f, 0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tweener.IsActive(id));
    EXPECT_TRUE(log.Contains("Tween " + std::to_string(id) + " failed in update: target gone"));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, HandleKillsItsTweenWhenItGoes) {
    {
        TweenHandle handle(tweener, Start(0.0f, 1.0f, 1.0f));
        EXPECT_TRUE(handle.IsActive());
        // Ownership moves with the handle: the source lets go of the tween, so only the destructor
        // of moved kills it at the end of the block. That happens before any tick, which is why no
        // value was recorded.
        TweenHandle moved = std::move(handle);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_TRUE(moved.IsActive());
    }
    tweener.Tick(0.5f, 0.5f);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(tweener.ActiveCount(), 0u);
}

TEST(TweenerEngineTest, ScaledTweensFollowTheTimeScaleAndRealOnesDoNot) {
    test::TestLog log;
    SqliteSettings settings(":memory:", log);
    test::TestDevice device;
    Engine engine(settings, log, device);
    float scaled = -1.0f;
    float real = -1.0f;
    engine.Tweens().Tween(0.0f, 1.0f, 1.0f, Ease::Linear, [&](float v) { scaled = v; });
    engine.Tweens().Tween(
        0.0f, 1.0f, 1.0f, Ease::Linear, [&](float v) { real = v; }, {}, TweenTime::Real);
    // With a time scale of 0 the scaled tween still shows its start value but never advances. The
    // real one shows 0 in the first frame and 0.5 in the second. The initial -1 tells a shown 0
    // from no call at all.
    engine.GetTime().SetTimeScale(0.0f);
    engine.Frame(0.5);
    engine.Frame(0.5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(real, 0.5f);
}

}  // namespace
}  // namespace fe::engine
