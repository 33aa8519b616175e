/*
 * Checks how a Signal treats its handlers: the order of the calls, handlers that throw, handlers
 * that come and go during a call, and the life of the Connection that ties a handler to its
 * signal. The fixture supplies a signal, a log and a list of calls; Record connects a handler that
 * writes its tag and the value there, so "a2" means that handler a was given 2. A Connection has
 * to be kept in a variable, because its end disconnects the handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Connection.h"
#include "engine/Signal.h"
#include "support/TestLog.h"

namespace fe::engine {
namespace {

class SignalTest : public ::testing::Test {
protected:
    test::TestLog log;
    Signal<int> signal;
    std::vector<std::string> calls;

    // The caller owns the result, and dropping it would disconnect the handler at once. The tag is
    // copied into the handler, which lives longer than this call.
    Connection Record(const std::string& tag) {
        return signal.Connect([this, tag](int v) { calls.push_back(tag + std::to_string(v)); });
    }
};

TEST_F(SignalTest, HandlersRunInConnectionOrderAndAFailureIsLoggedWithoutStoppingTheOthers) {
    struct Case {
        bool numbered;
        const char* line;
    };
    // Numbers start at 0, so the failing handler, connected second, is called 1.
    for (const Case c : {Case{false, "Tap handler failed: broken"}, Case{true, "Tap handler 1 failed: broken"}}) {
        test::TestLog caseLog;
        std::vector<int> order;
        Signal<int> s;
        auto first = s.Connect([&](int) { order.push_back(1); });
        auto failing = s.Connect([&](int) -> void { throw std::runtime_error("broken"); });
        // Throws an int instead of a std::exception. It must be caught and logged too, which
        // brings the count of "failed" to 2.
        auto unnamed = s.Connect([&](int) -> void { throw 7; });
        auto last = s.Connect([&](int v) { order.push_back(v); });
        if (c.numbered) {
            s.InvokeNumbered(caseLog, "Tap", 4);
        } else {
            s.Invoke(caseLog, "Tap", 4);
        }
        EXPECT_EQ(order, (std::vector<int>{1, 4}));
        EXPECT_TRUE(caseLog.Contains(c.line)) << c.line;
        EXPECT_EQ(caseLog.Count("failed"), 2u);
    }
}

TEST_F(SignalTest, UnguardedInvocationHandsTheFailureToTheCallerAndStaysUsable) {
    auto failing = signal.Connect([](int) -> void { throw std::runtime_error("x"); });
    auto after = Record("a");
    // The exception leaves the call before "a" is reached, so nothing is recorded. The second call
    // shows that the broken-off one left the signal in working order.
    EXPECT_THROW(signal.InvokeUnguarded(1), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    failing.Disconnect();
    signal.InvokeUnguarded(2);
    EXPECT_EQ(calls, std::vector<std::string>{"a2"});
    EXPECT_EQ(signal.Count(), 1u);
}

TEST_F(SignalTest, HandlersRemovedDuringACallAreSkippedAndAddedOnesWaitForTheNext) {
    // Kept outside the handler, so that the connection made during the call lasts beyond it.
    std::optional<Connection> late;
    Connection victim;
    // In the first call this removes victim, which comes later in the order and must be skipped,
    // and adds late, which has to wait. The test of late keeps the second call from connecting it
    // again.
    auto dropper = signal.Connect([&](int) {
        victim.Disconnect();
        if (!late) {
            late = Record("late");
        }
    });
    // Declared empty first because its handler names it; by the time the handler runs, it holds
    // that handler's own connection.
    auto self = Connection{};
    self = signal.Connect([&](int v) {
        calls.push_back("self" + std::to_string(v));
        self.Disconnect();
    });
    victim = Record("victim");

    signal.Invoke(log, "S", 1);
    EXPECT_EQ(calls, std::vector<std::string>{"self1"});
    // The dropper and late are left; self and victim are gone.
    EXPECT_EQ(signal.Count(), 2u);

    signal.Invoke(log, "S", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "late2"}));
}

TEST_F(SignalTest, DisconnectingAllDuringACallSkipsTheRestAndExpiresTheirConnections) {
    // Removes itself along with the rest, so the signal becomes empty while a call on it is still
    // under way.
    auto clearing = signal.Connect([&](int) { signal.DisconnectAll(); });
    auto skipped = Record("skipped");
    signal.Invoke(log, "S", 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(skipped.Connected());
    EXPECT_TRUE(signal.Empty());
    auto next = Record("next");
    signal.Invoke(log, "S", 2);
    EXPECT_EQ(calls, std::vector<std::string>{"next2"}) << "the signal takes new handlers afterwards";
}

TEST_F(SignalTest, ConnectionDisconnectsWhenItGoesAndMovesOwnership) {
    {
        Connection c = Record("a");
        EXPECT_TRUE(c.Connected());
        Connection moved = std::move(c);
        EXPECT_FALSE(c.Connected());
        EXPECT_TRUE(moved.Connected());
        Connection other = Record("b");
        other = std::move(moved);  // "b" goes with the handle it was replaced in
        EXPECT_EQ(signal.Count(), 1u);
        signal.Invoke(log, "S", 1);
    }
    EXPECT_EQ(calls, std::vector<std::string>{"a1"});
    EXPECT_TRUE(signal.Empty());
    EXPECT_FALSE(signal.Connect(Signal<int>::Function{}).Connected()) << "an empty handler is not connected";
}

// Most signals of a screen never get a handler, so they keep no handler list until the first
// one comes: everything asked of them before must still answer as for an empty list.
TEST_F(SignalTest, ASignalThatNeverHadAHandlerActsEmptyUntilItsFirstOne) {
    std::vector<std::string> handled;
    // A Handler is a plain pair of context pointer and function, with no Connection to end it. It
    // is taken out by passing the same pair to Remove, and the context has to stay alive until
    // then.
    const Signal<int>::Handler handler{&handled, [](void* out, int v) {
                                           static_cast<std::vector<std::string>*>(out)->push_back(std::to_string(v));
                                       }};
    {
        Signal<int> untouched;
        EXPECT_TRUE(untouched.Empty());
        EXPECT_EQ(untouched.Count(), 0u);
        untouched.Invoke(log, "Quiet", 1);
        untouched.InvokeUnguarded(2);
        EXPECT_FALSE(untouched.Remove(handler));
        untouched.DisconnectAll();
        EXPECT_FALSE(untouched.Connect(Signal<int>::Function{}).Connected());
        EXPECT_TRUE(untouched.Empty());
    }
    EXPECT_TRUE(handled.empty());
    EXPECT_FALSE(log.Contains("failed"));
    signal.Add(handler);
    auto connected = Record("c");
    EXPECT_EQ(signal.Count(), 2u);
    signal.Invoke(log, "Now", 3);
    EXPECT_EQ(handled, std::vector<std::string>{"3"});
    EXPECT_EQ(calls, std::vector<std::string>{"c3"});
    EXPECT_TRUE(signal.Remove(handler));
    EXPECT_EQ(signal.Count(), 1u);
}

TEST_F(SignalTest, ConnectionOutlivingItsSignalExpiresSafely) {
    Connection c;
    {
        Signal<> shortLived;
        // The signal ends before its connection. The connection has to notice, since Disconnect
        // would otherwise reach into a destroyed object.
        c = shortLived.Connect([] {});
        EXPECT_FALSE(c.SourceExpired());
    }
    EXPECT_TRUE(c.SourceExpired());
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

TEST_F(SignalTest, SignalDestroyedByItsOwnHandlerEndsTheCall) {
    auto owned = std::make_unique<Signal<>>();
    int after = 0;
    // The handler destroys the very signal that is calling it. Invoke must then touch neither the
    // signal nor the handler after this one, so the counter stays at 0.
    Connection killer = owned->Connect([&] { owned.reset(); });
    Connection later = owned->Connect([&] { ++after; });
    owned->Invoke(log, "S");
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(killer.SourceExpired());
}

}  // namespace
}  // namespace fe::engine
