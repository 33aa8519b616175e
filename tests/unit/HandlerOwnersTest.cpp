#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ApplicationHandlerType.h"
#include "app/ApplicationStateHandler.h"
#include "app/GameUI.h"
#include "app/GlobalRefs.h"
#include "economy/WelcomeBackView.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/SqliteSettings.h"
#include "monetization/AdManager.h"
#include "support/GameScreensSession.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"
#include "upgrades/UpgradeViewModel.h"

namespace fe {
namespace {

// Each kind of owner destroyed while its handlers are connected, then the signal it listened to
// fired once the memory is gone: the handlers must have gone with the owner (the sanitizer
// turns a handler left behind into a failure) and nothing else may suffer.
class HandlerOwnersTest : public test::GameScreensSession {
protected:
    void Destroy(const std::string& path) {
        Find(path).Destroy();
        // The memory is released at the end of the frame.
        Frame();
    }
};

TEST_F(HandlerOwnersTest, DestroyedScreensTakeTheirHandlersAlong) {
    struct Case {
        const char* owner;
        std::function<void()> before;
        std::function<void()> destroy;
        std::function<void()> fire;
    };
    double investorsBefore = 0;
    const std::vector<Case> cases = {
        {"investor screen: a pending video reward",
         [&] {
             Record().LifetimeEarnings = 4e15;
             investorsBefore = Record().Investors;
             OpenInvestors();
             ASSERT_TRUE(Click("Panels/Investors/Card/ClaimButtonAd"));
             EXPECT_EQ(GlobalRefs::BalanceManager->AdManager->rewardAction.Count(), 1u);
         },
         [&] { Destroy("Panels/Investors"); },
         [&] {
             EXPECT_TRUE(GlobalRefs::BalanceManager->AdManager->rewardAction.Empty());
             ASSERT_TRUE(session->RewardedVideo().FinishNow());
             EXPECT_DOUBLE_EQ(Record().Investors, investorsBefore) << "nobody is left to claim";
         }},
        {"upgrade list: bindings on the view models and the scroll view",
         [&] {
             OpenUpgrades();
             EXPECT_GT(GlobalRefs::CashUVMs->front()->PropertyChanged().Count(), 0u);
         },
         [&] { Destroy("Panels/Upgrades"); },
         [&] {
             for (auto* vm : *GlobalRefs::CashUVMs) {
                 EXPECT_TRUE(vm->PropertyChanged().Empty());
                 vm->OnPropertyChanged("Title");
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        Boot();
        c.before();
        c.destroy();
        c.fire();
        Frame();
        EXPECT_FALSE(log.Contains("failed")) << c.owner;
        session.reset();
    }
}

// The components that listen to the lifecycle fan-out and the back key, on an object of their
// own beside the lifecycle component.
TEST(LifecycleOwnerTest, DestroyedListenersLeaveTheFanOutAndTheBackKey) {
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    ApplicationStateHandler* lifecycle = nullptr;
    engine.Scenes().Register(0, "Owners", [&](engine::Scene& s) -> engine::SceneBuild {
        lifecycle = &s.CreateObject("Systems").AddComponent<ApplicationStateHandler>();
        auto& owners = s.CreateObject("Owners");
        owners.AddComponent<WelcomeBackView>();
        owners.AddComponent<GameUI>();
        co_return;
    });
    engine.Scenes().LoadScene(0);
    engine.Frame(0.016);
    ASSERT_EQ(lifecycle->HandlerCount(ApplicationHandlerType::Resume), 1u);
    ASSERT_EQ(engine.Events().OnBack().Count(), 1u);

    engine.Find("Owners")->Destroy();
    engine.Frame(0.016);
    EXPECT_EQ(lifecycle->HandlerCount(ApplicationHandlerType::Resume), 0u);
    EXPECT_TRUE(engine.Events().OnBack().Empty());
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.Events().Back();
    engine.Frame(0.016);
    EXPECT_FALSE(log.Contains("failed"));
}

}  // namespace
}  // namespace fe
