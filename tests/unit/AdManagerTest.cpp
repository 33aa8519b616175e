/*
 * Checks the rules of the boost-ad window, first through static functions alone and then in a
 * small scene. The fixture registers a game service on a simulated clock and a sandbox video
 * player, then builds the ad manager, the boost view and the managers they pay into. A test stores
 * whatever settings it needs, calls Load, and then moves time with Step, which drives the clock
 * and the engine together. Rewards run when the sandbox video ends, the view shows the outcome on
 * a frame, and the checks read the components, the in-memory settings and the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/ApplicationStateHandler.h"
#include "app/GlobalRefs.h"
#include "app/MockGameService.h"
#include "app/ProcessStateGuard.h"
#include "app/ServiceLocator.h"
#include "economy/BalanceManager.h"
#include "economy/GameManager.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/SqliteSettings.h"
#include "monetization/AdManager.h"
#include "monetization/WatchAdView.h"
#include "platform/SandboxAdPanel.h"
#include "platform/SandboxRewardedVideo.h"
#include "platform/SimulatedClock.h"
#include "progression/StatsCollector.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace fe {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Takes hours as a double, so a fraction such as 11.99 can be written directly. The cast to the
// engine's time span cuts off whatever is smaller than one tick.
constexpr engine::TimeSpan Span(std::chrono::duration<double, std::ratio<3600>> h) {
    return std::chrono::duration_cast<engine::TimeSpan>(h);
}

// The expected counts follow one rule: divide the time left by two hours, round up, and take that
// from 6, kept within 0 to 6. With 2 h + 1 s left, two blocks have started, so 4 ads remain; with
// 6 h - 1 s it is three blocks and 3 ads. A single tick already costs an ad, and a window that has
// ended gives all six.
TEST(AdWindowTest, EachStartedTwoHourBlockTakesOneAdAndNoWindowGivesMoreThanSix) {
    struct Case {
        const char* name;
        engine::TimeSpan left;
        int expected;
    };
    const Case cases[] = {
        {"no time left", engine::TimeSpan(0), 6},
        {"one tick left", engine::TimeSpan(1), 5},
        {"2 h", hours(2), 5},
        {"2 h + 1 s", hours(2) + seconds(1), 4},
        {"6 h - 1 s", hours(6) - seconds(1), 3},
        {"10 h + 1 s", hours(10) + seconds(1), 0},
        {"11.99 h", Span(std::chrono::duration<double, std::ratio<3600>>(11.99)), 0},
        // Six ads watched within one instant: a plain modulo would free all six slots here.
        {"12 h", hours(12), 0},
        {"12 h + 1 s", hours(12) + seconds(1), 0},
        // A clock moved back leaves the window end far ahead; it must not wrap into new ads.
        {"30 h", hours(30), 0},
        {"1 h ago", -hours(1), 6},
        {"30 h ago", -hours(30), 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdManager::RemainingAdsFor(c.left), c.expected) << c.name;
    }
}

// Fractions are cut, not rounded: one tick short of two hours reads 01:59:59, the same as a full
// second short. A span that is already over reads as zero and never shows a minus sign.
TEST(AdWindowTest, TimeLeftReadsAsWholeHoursMinutesAndSeconds) {
    struct Case {
        engine::TimeSpan left;
        const char* expected;
    };
    const Case cases[] = {
        {hours(2) - seconds(1), "01:59:59"},
        {hours(2) - engine::TimeSpan(1), "01:59:59"},
        {minutes(61) + seconds(5), "01:01:05"},
        {engine::TimeSpan(0), "00:00:00"},
        {-seconds(5), "00:00:00"},
        // Longer than a day (a moved-back clock): the whole hours, not the hour of the day.
        {hours(30) - seconds(1), "29:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WatchAdView::FormatRemaining(c.left), c.expected);
    }
}

// Each refused key breaks one rule: 47 digits is one too short, 'A' is a hex digit in the wrong
// case, and 'g' is the first letter past the hex digits. The built-in default has to pass too,
// since damaged keys fall back to it.
TEST(AdWindowTest, OnlyAFortyEightDigitLowerCaseHexKeyIsAnApplicationKey) {
    EXPECT_TRUE(AdManager::IsWellFormedAppKey(AdManager::DefaultAppKey));
    EXPECT_FALSE(AdManager::IsWellFormedAppKey(""));
    EXPECT_FALSE(AdManager::IsWellFormedAppKey(std::string(47, 'a')));
    EXPECT_FALSE(AdManager::IsWellFormedAppKey(std::string(48, 'A')));
    EXPECT_FALSE(AdManager::IsWellFormedAppKey(std::string(48, 'g')));
}

// The simulated clock starts here, so window ends can be compared exactly, as in Noon + hours(2),
// without depending on the machine's time.
const engine::DateTime Noon = engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0);

// A scene with the ad manager, its boost view, a game manager, a balance manager (on an
// inactive object, so only its payment rules take part) and the sandbox ad player.
class AdManagerTest : public ::testing::Test {
protected:
    // The services are registered and the statistics bound before a scene can load, because the
    // components look for them when the scene comes up. The test keeps its own typed pointer to
    // the video, while the locator holds the same object by its interface.
    void SetUp() override {
        video = std::make_shared<platform::SandboxRewardedVideo>(engine);
        auto& locator = ServiceLocator::Instance();
        locator.Register<IGameService>(ServiceLocator::NoFactory(), std::make_shared<MockGameService>(clock));
        locator.Register<platform::IRewardedVideo>(ServiceLocator::NoFactory(),
                                                   std::static_pointer_cast<platform::IRewardedVideo>(video));
        StatsCollector::Instance().Bind(settings, log);
        // This stores only the recipe for the scene. The builder runs at Load, so a test can first
        // put values into the settings, and the component pointers of the fixture stay null until
        // then.
        engine.Scenes().Register(1, "Ads", [this](engine::Scene& s) -> engine::SceneBuild {
            auto& systems = s.CreateObject("Systems");
            systems.AddComponent<ApplicationStateHandler>().SetExecutionOrder(-1000);
            gameManager = &systems.AddComponent<GameManager>();
            auto& bank = s.CreateObject("Bank");
            bank.SetActive(false);
            balance = &bank.AddComponent<BalanceManager>();
            balance->PlayerData = std::make_unique<PlayerData>();
            // The balance manager owns the record and GlobalRefs only borrows it, so this pointer
            // is good for no longer than that manager keeps the record.
            GlobalRefs::PlayerData = balance->PlayerData.get();
            noAds = &s.CreateObject("NoAdsScreen");
            noAds->SetActive(false);

            ads = &s.CreateObject("Ads").AddComponent<AdManager>();
            ads->GameManager = gameManager;
            ads->BalanceManager = balance;
            ads->NoAdsScreen = noAds;
            // One boost ad pays a quarter of the current balance: 1000 becomes 1250.
            ads->balanceRewardPercent = 0.25f;

            auto& panel = s.CreateObject("Boost");
            view = &panel.AddComponent<WatchAdView>();
            view->SetExecutionOrder(200);
            view->RemainingAdsLabel = &panel.CreateChild("Remaining").AddComponent<engine::Label>();
            view->RemainingTime = &panel.CreateChild("Time").AddComponent<engine::Label>();
            view->WatchAddButon = &panel.CreateChild("Watch").AddComponent<engine::Button>();
            view->AdManager = ads;
            co_return;
        });
    }
    // Runs before the fixture's members are destroyed, so the scene is unloaded while the engine,
    // settings and log it uses still exist.
    void TearDown() override { engine.Scenes().UnloadAll(); }
    // Builds the scene over whatever the test stored, and runs its first frame.
    void Load() {
        engine.Scenes().LoadScene(1);
        Step(0.0);
    }
    // The clock moves before the frame, so components that ask for the time during the frame
    // already see the new one. Step(0.0) runs a frame with no time passing, which refreshes the
    // view at the same instant.
    void Step(double s) {
        clock.Advance(s);
        engine.Frame(s);
    }
    // One boost ad watched to the end, between frames, as the driver's "ad finish" does.
    void WatchBoostAdToTheEnd() {
        // The asserts below end only this helper when they fail, not the test that called it. They
        // make sure that a video really was open and really finished, so a missing reward is not
        // mistaken for a missing ad.
        ads->WatchBoostAd();
        ASSERT_TRUE(video->IsShowing());
        ASSERT_TRUE(video->FinishNow());
    }
    std::string TimeText() const { return view->RemainingTime->Text(); }

    // Members are destroyed in reverse order, so the log has to come first: the settings and the
    // engine are built on it, and the engine on the settings and the device as well.
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    // Goes before the engine, so the services the registry holds never outlive it.
    ProcessStateGuard processState;
    platform::SimulatedClock clock{Noon};
    std::shared_ptr<platform::SandboxRewardedVideo> video;
    // These point into the loaded scene, which owns the objects. They are null before Load and
    // must not be used after the scene is unloaded.
    AdManager* ads = nullptr;
    WatchAdView* view = nullptr;
    GameManager* gameManager = nullptr;
    BalanceManager* balance = nullptr;
    engine::GameObject* noAds = nullptr;
};

TEST_F(AdManagerTest, ANeverOpenedWindowStartsWithSixAdsAndStoresNothing) {
    Load();
    EXPECT_EQ(ads->AdsRemaining, 6);
    // With nothing stored, the window end reads as a full day in the past, so no time is left and
    // all six ads are free. Loading must not write that default back, which the missing key
    // proves.
    EXPECT_EQ(ads->ResetMultiplierDate, Noon - hours(24));
    EXPECT_FALSE(settings.HasKey(AdManager::ADS_REMAINING_KEY));
    EXPECT_EQ(view->RemainingAdsLabel->Text(), "6");
    EXPECT_EQ(TimeText(), "00:00:00");
    EXPECT_EQ(ads->adMult(), 1);
    EXPECT_TRUE(log.Contains("onRewardedVideoLoaded"));
    EXPECT_EQ(video->AppKey(), AdManager::DefaultAppKey);
}

TEST_F(AdManagerTest, FirstBoostAdPaysAShareOpensTheWindowAndCounts) {
    Load();
    balance->Balance = 1000.0;
    WatchBoostAdToTheEnd();
    EXPECT_DOUBLE_EQ(balance->Balance, 1250.0);
    // The window is counted from the moment the ad ended: noon plus one two-hour block. The same
    // end is compared in memory and as stored text, so a restart would find what the running game
    // uses.
    EXPECT_EQ(ads->ResetMultiplierDate, Noon + hours(2));
    EXPECT_EQ(GlobalRefs::PlayerData->WatchAdStarted, Noon);
    EXPECT_EQ(ads->AdsRemaining, 5);
    EXPECT_EQ(settings.GetInt(AdManager::ADS_REMAINING_KEY), 5);
    EXPECT_EQ(settings.GetString(AdManager::RESET_MULTIPLIER_DATE_KEY), (Noon + hours(2)).ToSettingsText());
    EXPECT_DOUBLE_EQ(StatsCollector::Instance().Get("watchedAds"), 1.0);

    // The labels are refreshed by a frame, so the view is checked only after one. A second later
    // 1:59:59 is left, which is still one started block, hence 5 ads.
    Step(1.0);
    EXPECT_EQ(view->RemainingAdsLabel->Text(), "5");
    EXPECT_EQ(TimeText(), "01:59:59");
    EXPECT_TRUE(view->WatchAddButon->Interactable());
}

TEST_F(AdManagerTest, EachBoostAdPushesTheWindowTwoHoursAndTheSixthDisablesTheButton) {
    Load();
    for (int watched = 1; watched <= 6; ++watched) {
        SCOPED_TRACE(watched);
        WatchBoostAdToTheEnd();
        Step(1.0);
        // The end moves from the old end, not from the current time. The second ad finishes at
        // noon plus one second, yet the window ends at exactly noon plus four hours.
        EXPECT_EQ(ads->ResetMultiplierDate, Noon + hours(2 * watched));
        EXPECT_EQ(ads->AdsRemaining, 6 - watched);
        // The multiplier is 1 before any ad and then twice the number watched: 2, 4 and so on up
        // to 12.
        EXPECT_EQ(ads->adMult(), watched * 2);
        EXPECT_EQ(view->WatchAddButon->Interactable(), watched < 6);
    }
}

TEST_F(AdManagerTest, SixBoostAdsInOneInstantLeaveNoneFree) {
    Load();
    for (int watched = 1; watched <= 6; ++watched) {
        WatchBoostAdToTheEnd();
    }
    // The frame lets the view update its button while the clock stands still, so exactly twelve
    // hours remain when the count is checked.
    Step(0.0);
    EXPECT_EQ(ads->ResetMultiplierDate - clock.Now(), engine::TimeSpan(hours(12)));
    EXPECT_EQ(ads->AdsRemaining, 0);
    EXPECT_FALSE(view->WatchAddButon->Interactable());
}

TEST_F(AdManagerTest, APassedWindowFreesEverySlotAndEndsTheBoost) {
    Load();
    WatchBoostAdToTheEnd();
    gameManager->InternalProfitMultiplier = 3;
    // One hour into a two-hour window the boost still runs, so TryResetBoost has to leave the
    // multiplier at 3.
    Step(3600.0);
    ads->TryResetBoost();
    EXPECT_EQ(gameManager->InternalProfitMultiplier, 3);

    // Now 7201 seconds have passed, one more than the 7200 of the window. The slots come back with
    // the frame, and the following TryResetBoost call puts the multiplier back to 1.
    Step(3601.0);
    EXPECT_EQ(ads->AdsRemaining, 6);
    EXPECT_EQ(TimeText(), "00:00:00");
    EXPECT_EQ(view->RemainingAdsLabel->Text(), "6");
    ads->TryResetBoost();
    EXPECT_EQ(gameManager->InternalProfitMultiplier, 1);
}

TEST_F(AdManagerTest, AClockMovedBackGivesNoExtraAds) {
    // The window was opened, then the device clock went back a day: its end lies 30 h ahead.
    settings.SetString(AdManager::RESET_MULTIPLIER_DATE_KEY, (Noon + hours(30)).ToSettingsText());
    settings.SetInt(AdManager::ADS_REMAINING_KEY, 0);
    Load();
    Step(1.0);
    EXPECT_EQ(ads->AdsRemaining, 0);
    // The fallback of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(settings.GetInt(AdManager::ADS_REMAINING_KEY, -1), 0);
    EXPECT_FALSE(view->WatchAddButon->Interactable());
    EXPECT_EQ(TimeText(), "29:59:59");
    // Even a boost ad that comes through another way cannot drive the count below 0.
    WatchBoostAdToTheEnd();
    EXPECT_EQ(ads->AdsRemaining, 0);
}

TEST_F(AdManagerTest, TheRewardRunsOnceWhenTheVideoEndsAndASecondRequestIsIgnored) {
    Load();
    int first = 0;
    int second = 0;
    // Both requests are made before any frame, so the second arrives while the first video is
    // still open. It is logged like the first, which is why the count below is 2, but its reward
    // is never attached and the no-ads screen stays hidden.
    auto firstReward = ads->WatchAd([&] { ++first; });
    auto secondReward = ads->WatchAd([&] { ++second; });
    EXPECT_FALSE(secondReward.Connected()) << "a refused request holds no reward";
    EXPECT_EQ(log.Count("Entered Watch Add"), 2u);
    EXPECT_FALSE(noAds->ActiveSelf());

    // The panel counts real seconds: five one-second frames end the video.
    for (int i = 0; i < 4; ++i) {
        Step(1.0);
    }
    EXPECT_EQ(first, 0);
    Step(1.0);
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 10; ++i) {
        Step(1.0);
    }
    // With the video gone there is nothing left to finish. The extra frames and this call would
    // expose a reward that could run a second time.
    EXPECT_FALSE(video->FinishNow());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_DOUBLE_EQ(StatsCollector::Instance().Get("watchedAds"), 1.0);
    for (const char* line : {"onRewardedVideoShown", "onRewardedVideoFinished", "onRewardedVideoClosed"}) {
        EXPECT_EQ(log.Count(line), 1u) << line;
    }
    EXPECT_FALSE(ads->IsWatchAdTriggered());
}

TEST_F(AdManagerTest, ASkipRunsNothingAndTheNextRequestBringsItsOwnReward) {
    Load();
    int skipped = 0;
    int watched = 0;
    auto skippedReward = ads->WatchAd([&] { ++skipped; });
    Step(1.0);
    // The player's own close button ends the video after one second of its five. The ten seconds
    // that follow are long enough for a video still running in secret to end and pay.
    ASSERT_TRUE(engine.Find("SandboxAdPanel/Close")->GetComponent<engine::Button>()->Click());
    Step(10.0);
    EXPECT_EQ(skipped, 0);
    EXPECT_FALSE(ads->IsWatchAdTriggered());
    EXPECT_DOUBLE_EQ(StatsCollector::Instance().Get("watchedAds"), 0.0);
    EXPECT_EQ(log.Count("onRewardedVideoFinished"), 0u);

    // A reward left over from the skipped video would run here along with the new one, so both
    // counters are checked.
    auto watchedReward = ads->WatchAd([&] { ++watched; });
    ASSERT_TRUE(video->FinishNow());
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(watched, 1);
}

TEST_F(AdManagerTest, NoAdAvailableShowsTheNoAdsScreenAndForgetsTheReward) {
    Load();
    video->SetAvailable(false);
    int dropped = 0;
    int later = 0;
    // The refusal has to clear the pending request as well as show the screen. Otherwise the next
    // finished video would also pay this reward, or the next request would be turned away.
    auto droppedReward = ads->WatchAd([&] { ++dropped; });
    EXPECT_TRUE(noAds->ActiveSelf());
    EXPECT_FALSE(video->IsShowing());
    EXPECT_FALSE(ads->IsWatchAdTriggered());

    video->SetAvailable(true);
    Step(0.0);
    auto laterReward = ads->WatchAd([&] { ++later; });
    ASSERT_TRUE(video->FinishNow());
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(AdManagerTest, AFailedLoadReadiesTheNextRequest) {
    Load();
    int reward = 0;
    auto pending = ads->WatchAd([&] { ++reward; });
    // The callback is called by hand while the sandbox video is still on screen. It frees the
    // manager for another request but does not close the video, so the test skips it before asking
    // again.
    ads->OnRewardedVideoFailedToLoad("network gone");
    EXPECT_TRUE(log.Contains("onRewardedVideoFailedToLoad"));
    EXPECT_FALSE(ads->IsWatchAdTriggered());
    ASSERT_TRUE(video->SkipNow());
    auto next = ads->WatchAd([&] { ++reward; });
    EXPECT_TRUE(video->IsShowing());
}

TEST_F(AdManagerTest, StartRestoresTheBoostMultiplierAndTheOpenWindowAndPauseSavesIt) {
    // Everything is stored before Load, because the ad manager restores its state when the scene
    // starts. Three hours left means two started blocks, which agrees with the stored count of 4.
    settings.SetInt(AdManager::INTERNAL_PROFIT_MUL_KEY, 3);
    settings.SetString(AdManager::RESET_MULTIPLIER_DATE_KEY, (Noon + hours(3)).ToSettingsText());
    settings.SetInt(AdManager::ADS_REMAINING_KEY, 4);
    settings.SetInt("AdvertisementMultiplier", 3);
    Load();
    EXPECT_EQ(gameManager->InternalProfitMultiplier, 3);
    EXPECT_EQ(ads->AdsRemaining, 4);
    EXPECT_EQ(ads->adMult(), 6);

    // Pause and quit are given different values, 5 and 7, so a quit that saved nothing would leave
    // the 5 behind and be noticed.
    gameManager->InternalProfitMultiplier = 5;
    engine.NotifyPause(true);
    EXPECT_EQ(settings.GetInt(AdManager::INTERNAL_PROFIT_MUL_KEY), 5);
    gameManager->InternalProfitMultiplier = 7;
    engine.NotifyQuit();
    EXPECT_EQ(settings.GetInt(AdManager::INTERNAL_PROFIT_MUL_KEY), 7);
}

TEST_F(AdManagerTest, ResetStoresANeverOpenedWindowButKeepsTheOneInMemory) {
    Load();
    WatchBoostAdToTheEnd();
    // No frame runs between Reset and the checks, so they see exactly what Reset itself leaves: a
    // full count in memory and in the settings, an ancient date in the settings, and the earlier
    // window end still in memory.
    ads->Reset();
    EXPECT_EQ(ads->AdsRemaining, 6);
    EXPECT_EQ(settings.GetInt(AdManager::ADS_REMAINING_KEY), 6);
    EXPECT_EQ(settings.GetString(AdManager::RESET_MULTIPLIER_DATE_KEY), "1337/1/1");
    EXPECT_EQ(ads->ResetMultiplierDate, Noon + hours(2));
}

TEST_F(AdManagerTest, DamagedStoredValuesAreReportedAndReadAsSafeDefaults) {
    // Each value is damaged in its own way: a text that is no date, a text under a number's key, a
    // number out of range, and a malformed key. Each one is named in the log and replaced by a
    // default for this run only.
    settings.SetString(AdManager::RESET_MULTIPLIER_DATE_KEY, "tomorrow-ish");
    settings.SetString(AdManager::ADS_REMAINING_KEY, "many");
    settings.SetInt(AdManager::INTERNAL_PROFIT_MUL_KEY, -4);
    settings.SetString(AdManager::AD_APP_KEY, "NOT-A-KEY");
    Load();
    EXPECT_TRUE(log.Contains("resetMultiplierDate holds \"tomorrow-ish\", which is not a date"));
    EXPECT_TRUE(log.Contains("adsRemaining holds a text where a count belongs"));
    EXPECT_TRUE(log.Contains("InternalprofitMul holds -4; it reads as 1."));
    EXPECT_TRUE(log.Contains("AD_APP_KEY holds \"NOT-A-KEY\""));
    EXPECT_EQ(ads->AdsRemaining, 6);
    EXPECT_EQ(gameManager->InternalProfitMultiplier, 1);
    EXPECT_EQ(video->AppKey(), AdManager::DefaultAppKey);
    // Nothing stored is lost by reading it: a value of the wrong type waits under a backup key.
    EXPECT_EQ(settings.GetString(std::string(AdManager::ADS_REMAINING_KEY) + ".damaged"), "many");
    // The date and the key are texts as expected, just unusable, so they stay under their own
    // names. Only the count, whose type was wrong, is moved aside.
    EXPECT_EQ(settings.GetString(AdManager::RESET_MULTIPLIER_DATE_KEY), "tomorrow-ish");
    EXPECT_EQ(settings.GetString(AdManager::AD_APP_KEY), "NOT-A-KEY");
}

TEST_F(AdManagerTest, AStoredApplicationKeyReachesThePlayer) {
    // Three runs of sixteen lower-case hex digits make the required 48, so this key is used in
    // place of the default.
    const std::string key = "0123456789abcdef0123456789abcdef0123456789abcdef";
    settings.SetString(AdManager::AD_APP_KEY, key);
    Load();
    EXPECT_EQ(video->AppKey(), key);
}

TEST_F(AdManagerTest, WithoutAnAdPlayerEveryRequestShowsTheNoAdsScreen) {
    // Dropping the locator loses everything SetUp registered, so the game service has to be
    // registered again while the video player is left out. This must happen before Load, since the
    // ad manager looks for its player when the scene starts.
    ServiceLocator::SetInstance(nullptr);
    ServiceLocator::Instance().Register<IGameService>(ServiceLocator::NoFactory(),
                                                      std::make_shared<MockGameService>(clock));
    Load();
    EXPECT_TRUE(log.Contains("AdManager: no rewarded video player"));
    auto reward = ads->WatchAd([] {});
    EXPECT_TRUE(noAds->ActiveSelf());
    EXPECT_FALSE(reward.Connected());
}

}  // namespace
}  // namespace fe
