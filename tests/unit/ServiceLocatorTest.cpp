/*
 * Checks a service locator that maps a type to a shared instance or a factory, and a guard that
 * returns process-wide state to its starting values. The locator tests register FixedClock under
 * the IClockLike interface and resolve it through that interface, with a test log catching the
 * complaints. They use a locator of their own, while the guard test works on the real singletons
 * and globals that a run of the game would change.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/GameInitializer.h"
#include "app/GlobalRefs.h"
#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "economy/PlayerData.h"
#include "progression/StatsCollector.h"
#include "support/TestLog.h"

namespace fe {
namespace {

struct IClockLike {
    virtual ~IClockLike() = default;
    virtual int Tick() const = 0;
};
struct FixedClock : IClockLike {
    int Tick() const override { return 7; }
};

class ServiceLocatorTest : public ::testing::Test {
protected:
    // Declared before the locator, which is given its address, so the log is destroyed after it.
    test::TestLog log;
    ServiceLocator locator;
    void SetUp() override { locator.SetLog(&log); }
};

TEST_F(ServiceLocatorTest, InstanceWithNoFactoryIsResolvedAsIs) {
    auto clock = std::make_shared<FixedClock>();
    // NoFactory() says that the instance is all there is. It is not the same as an empty Factory,
    // which Register rejects with an exception.
    locator.Register<IClockLike>(ServiceLocator::NoFactory(), clock);
    EXPECT_EQ(locator.Resolve<IClockLike>().get(), clock.get());
    EXPECT_EQ(locator.Resolve<IClockLike>()->Tick(), 7);
}

TEST_F(ServiceLocatorTest, FactoryRunsOnceOnFirstResolve) {
    int made = 0;
    locator.Register<IClockLike>([&made] {
        ++made;
        // The factory returns a type-erased pointer. A shared_ptr<void> made this way still
        // destroys a FixedClock, because it keeps the original deleter.
        return std::static_pointer_cast<void>(std::make_shared<FixedClock>());
    });
    EXPECT_EQ(made, 0);
    auto first = locator.Resolve<IClockLike>();
    auto second = locator.Resolve<IClockLike>();
    // Registering ran nothing, the first Resolve ran the factory, and the second reused its
    // result, so the counter stops at 1.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first.get(), second.get());
}

TEST_F(ServiceLocatorTest, SecondRegistrationIsLoggedAndIgnored) {
    auto first = std::make_shared<FixedClock>();
    locator.Register<IClockLike>(ServiceLocator::NoFactory(), first);
    locator.Register<IClockLike>(ServiceLocator::NoFactory(), std::make_shared<FixedClock>());
    // The first registration wins. A repeated one does not throw; it leaves a single log line.
    EXPECT_EQ(locator.Resolve<IClockLike>().get(), first.get());
    EXPECT_EQ(log.Count("Type is already registered in service locator. Type : IClockLike"), 1u);
}

TEST_F(ServiceLocatorTest, ErrorsNameTheProblem) {
    try {
        locator.Resolve<IClockLike>();
        FAIL() << "resolving an unregistered type must throw";
    } catch (const std::invalid_argument& e) {
        // The message gives the bare type name, without its namespaces, so renaming IClockLike
        // changes this text and the one in the test above.
        EXPECT_STREQ(e.what(), "Type is not registered: IClockLike");
    }
    EXPECT_THROW(locator.Register<IClockLike>(ServiceLocator::Factory{}), std::invalid_argument);
    // The rejected registration must leave no half-made entry behind.
    EXPECT_FALSE(locator.IsRegistered<IClockLike>());
}

TEST_F(ServiceLocatorTest, ClearForgetsFactoriesAndInstances) {
    locator.Register<IClockLike>(ServiceLocator::NoFactory(), std::make_shared<FixedClock>());
    locator.ClearRegisteredItems();
    EXPECT_FALSE(locator.IsRegistered<IClockLike>());
    // Registering the type again is the real check: a leftover entry would log the duplicate
    // message.
    locator.Register<IClockLike>(ServiceLocator::NoFactory(), std::make_shared<FixedClock>());
    EXPECT_EQ(log.Count("already registered"), 0u);
}

// A run of the game in the process leaves every registry as a fresh start finds it, both for
// the run that begins with the guard and after the guard goes.
TEST(ProcessStateGuardTest, NothingOfARunReachesTheNext) {
    // Declared outside the guarded block, so the address put in GlobalRefs stays valid through
    // both checks.
    PlayerData record;
    // Touches five separate pieces of global state, and expectFresh checks the same five. A new
    // one has to be added to both.
    auto dirty = [&record] {
        ServiceLocator::Instance().Register<IClockLike>(ServiceLocator::NoFactory(), std::make_shared<FixedClock>());
        GlobalRefs::PlayerData = &record;
        TransientData::CanExit = true;
        GameInitializer::NO_PREF_SAVE = true;
        StatsCollector::Instance().Stats["unitsBought"] = 3;
    };
    auto expectFresh = [] {
        EXPECT_FALSE(ServiceLocator::Instance().IsRegistered<IClockLike>());
        EXPECT_EQ(GlobalRefs::PlayerData, nullptr);
        EXPECT_FALSE(TransientData::CanExit);
        EXPECT_FALSE(GameInitializer::NO_PREF_SAVE);
        EXPECT_TRUE(StatsCollector::Instance().All().empty());
    };
    // Dirtied before the guard exists, which shows that its constructor clears what an earlier run
    // left. The second call, inside the block, shows the same for its destructor.
    dirty();
    {
        ProcessStateGuard run;
        expectFresh();
        dirty();
    }
    expectFresh();
}

}  // namespace
}  // namespace fe
