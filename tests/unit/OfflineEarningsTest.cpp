#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/TransientData.h"
#include "economy/LocalData.h"
#include "economy/WelcomeBackView.h"
#include "engine/Label.h"
#include "monetization/AdManager.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

// One managed business of ten units earning 5 per unit every 4 seconds: 50 a cycle,
// 45000 an hour. The ad manager's boost window can be set.
class OfflineEarningsTest : public test::BalanceFixture {
protected:
    void SetUp() override {
        BalanceFixture::SetUp();
        seed = [this](PlayerData& pd) {
            pd.StoredBalance = 0.0;
            pd.OwnedGenerators[0] = 10;
            pd.HiredManagers[0] = true;
            if (moreSeed) {
                moreSeed(pd);
            }
        };
    }
    void StorePause(engine::DateTime at) { LocalData(settings, nullptr).SetLastPauseTime(at); }

    std::function<void(PlayerData&)> moreSeed;
};

// ---- The offline sum -------------------------------------------------------------------

struct OfflineCase {
    const char* name;
    double awaySeconds;
    // Relative to now; nullopt leaves the stored value unset (never stored).
    std::optional<double> windowEndFromNow;
    std::optional<double> pauseFromNow;
    std::optional<int> adMultiplier;
    double expected;
};

class OfflineSumTest : public OfflineEarningsTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineSumTest, WholeCyclesOfTheSpanPlusTheBoostedShare) {
    const auto& c = GetParam();
    if (c.adMultiplier) {
        settings.SetInt(LocalData::AdvertisementMultiplierKey, *c.adMultiplier);
    }
    Load();
    const auto now = clock.Now();
    ads->ResetMultiplierDate = c.windowEndFromNow ? now + Seconds(*c.windowEndFromNow) : LocalData::NeverSet();
    if (c.pauseFromNow) {
        StorePause(now + Seconds(*c.pauseFromNow));
    }
    EXPECT_DOUBLE_EQ(balance->GenerateOffline(Seconds(c.awaySeconds)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineSumTest,
    ::testing::Values(OfflineCase{"AnHourAfterTheWindowClosed", 3600, -86400, -3600, std::nullopt, 45000},
                      OfflineCase{"AnHourWithTheWindowOpen", 3600, 3600, -3600, std::nullopt, 90000},
                      OfflineCase{"AnHourWithTheWindowOpenAtThreeTimes", 3600, 3600, -3600, 3, 135000},
                      OfflineCase{"TheWindowClosingFifteenMinutesAfterThePause", 3600, -2700, -3600, std::nullopt,
                                  56250},
                      // A span shorter than the time since the pause (a booster's whole days are the other
                      // way round) boosts at most the span itself.
                      OfflineCase{"TheBoostedShareNeverExceedsTheSpan", 300, -2700, -3600, std::nullopt, 7500},
                      // Without a stored pause the window's share is unknown: not centuries of boost.
                      OfflineCase{"APauseNeverStoredBoostsNothing", 3600, -1800, std::nullopt, std::nullopt, 45000},
                      OfflineCase{"AWindowNeverOpenedBoostsNothing", 3600, std::nullopt, -3600, std::nullopt, 45000},
                      // A damaged multiplier below 1 would make the boost take money away.
                      OfflineCase{"AMultiplierBelowOneBoostsNothing", 3600, 3600, -3600, 0, 45000},
                      OfflineCase{"AMultiplierOfOneBoostsNothing", 3600, 3600, -3600, 1, 45000},
                      OfflineCase{"NineAndANineTenthSecondsPayTwoCycles", 9.9, -86400, -9.9, std::nullopt, 100},
                      OfflineCase{"ANegativeSpanPaysNothing", -3600, 3600, -3600, std::nullopt, 0},
                      OfflineCase{"NoSpanPaysNothing", 0, 3600, -3600, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RecordShapeCase {
    const char* name;
    bool owned;
    bool hired;
    double expected;
};

class OfflineRecordShapeTest : public OfflineEarningsTest, public ::testing::WithParamInterface<RecordShapeCase> {};

TEST_P(OfflineRecordShapeTest, OnlyOwnedBusinessesWithAManagerEarnWhileAway) {
    const auto& c = GetParam();
    seed = [&c](PlayerData& pd) {
        if (c.owned) {
            pd.OwnedGenerators[0] = 10;
        }
        // Another business's manager keeps the sum from stopping at "nobody is hired".
        pd.HiredManagers[5] = true;
        if (c.hired) {
            pd.HiredManagers[0] = true;
        }
    };
    Load();
    EXPECT_EQ(balance->GenerateOffline(Hours(1)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OfflineRecordShapeTest,
                         ::testing::Values(RecordShapeCase{"OwnedAndManaged", true, true, 45000},
                                           RecordShapeCase{"OwnedWithoutManager", true, false, 0},
                                           RecordShapeCase{"ManagedButNotOwned", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineEarningsTest, MultipliersInvestorsAndTheControllersCycleTimeAllCount) {
    moreSeed = [](PlayerData& pd) {
        pd.ProfitMultipliers[0] = 3.0;
        pd.GlobalProfitMultiplier = 2.0;
        pd.PermanentProfitMultiplier = 1.5;
        pd.Investors = 100.0;         // 1 % each: twice the income
        pd.TimeMultipliers[0] = 2.0;  // a 2-second cycle
    };
    Load();
    ads->ResetMultiplierDate = clock.Now() - Hours(24);
    // 5 × 10 × 9 × 2 = 900 a cycle, 1800 cycles in the hour (the effectiveness of an investor
    // is a single-precision 1 %).
    EXPECT_NEAR(balance->GenerateOffline(Hours(1)), 1'620'000.0, 0.1);
}

TEST_F(OfflineEarningsTest, EachBusinessIsBoostedOnceWhateverTheirOrder) {
    businesses = {test::BusinessSetup{0, 4.0, 1.07, 5.0, 4.0f}, test::BusinessSetup{1, 60.0, 1.15, 7.0, 6.0f}};
    moreSeed = [](PlayerData& pd) {
        pd.OwnedGenerators[1] = 3;
        pd.HiredManagers[1] = true;
    };
    Load();
    ads->ResetMultiplierDate = clock.Now() + Hours(2);
    // 45000 and 600 cycles of 21, both doubled.
    EXPECT_DOUBLE_EQ(balance->GenerateOffline(Hours(1)), 2.0 * (45000.0 + 12600.0));
    std::swap(balance->Generators[0], balance->Generators[1]);
    EXPECT_DOUBLE_EQ(balance->GenerateOffline(Hours(1)), 2.0 * (45000.0 + 12600.0));
}

TEST_F(OfflineEarningsTest, AnIncomePastTheRangeStaysPayableAndEndsTheGame) {
    businesses = {test::BusinessSetup{0, 4.0, 1.07, 1e306, 4.0f}};
    Load();
    ads->ResetMultiplierDate = clock.Now() + Hours(2);
    const double sum = balance->GenerateOffline(Hours(1));
    EXPECT_TRUE(std::isfinite(sum));
    balance->SetBalance(1e308);
    balance->AddBalance(sum);
    EXPECT_TRUE(std::isinf(balance->Balance));
}

// ---- The boost at the start of the game --------------------------------------------------

struct StartBoostCase {
    const char* name;
    double awayHours;
    // When the stored window ended, in hours after the pause; nullopt: no video was ever watched.
    std::optional<double> windowEndAfterPause;
    double paidHours;
};

class StartBoostTest : public OfflineEarningsTest, public ::testing::WithParamInterface<StartBoostCase> {};

// The ad manager moves a closed window to a day before now as it starts; the start's payout
// must still boost exactly the part of the absence that the stored window covered.
TEST_P(StartBoostTest, TheStartPaysTheBoostOfTheWindowStoredAtThePause) {
    const auto& c = GetParam();
    const engine::DateTime pausedAt = clock.Now();
    StorePause(pausedAt);
    LocalData(settings, nullptr).SetLastUpdateBalance(pausedAt);
    if (c.windowEndAfterPause) {
        settings.SetString(AdManager::RESET_MULTIPLIER_DATE_KEY,
                           (pausedAt + Hours(*c.windowEndAfterPause)).ToSettingsText());
    }
    clock.Advance(c.awayHours * 3600.0);
    Load();
    EXPECT_DOUBLE_EQ(balance->OfflineBalance, c.paidHours * 45000.0);
    EXPECT_DOUBLE_EQ(balance->Balance, balance->OfflineBalance);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartBoostTest,
                         ::testing::Values(StartBoostCase{"Away23HoursNoVideo", 23, std::nullopt, 23},
                                           StartBoostCase{"Away23HoursWithAVideo", 23, 2.0, 25},
                                           StartBoostCase{"Away30HoursNoVideo", 30, std::nullopt, 30},
                                           StartBoostCase{"Away30HoursWithAVideo", 30, 2.0, 32},
                                           StartBoostCase{"Away72HoursNoVideo", 72, std::nullopt, 72},
                                           StartBoostCase{"Away72HoursWithAVideo", 72, 2.0, 74},
                                           StartBoostCase{"AnHourWithAWindowThatClosedAQuarterHourIn", 1, 0.25, 1.25},
                                           StartBoostCase{"AnHourWithTheWindowStillOpen", 1, 3.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The welcome-back panel ------------------------------------------------------------

class WelcomeBackTest : public OfflineEarningsTest {
protected:
    void SetUp() override {
        OfflineEarningsTest::SetUp();
        extra = [this](engine::Scene& s) {
            auto& obj = s.CreateObject("WelcomeBack");
            view = &obj.AddComponent<WelcomeBackView>();
            view->SetExecutionOrder(ViewOrder);
            view->BalanceManager = balance;
            content = &obj.CreateChild("Content");
            view->Content = content;
            view->OfflineTimeTextView = &content->CreateChild("Time").AddComponent<engine::Label>();
            view->OfflineBalanceTextView = &content->CreateChild("Amount").AddComponent<engine::Label>();
            view->OfflineBalanceWordTextView = &content->CreateChild("AmountWord").AddComponent<engine::Label>();
            view->DoubleBalanceTextView = &content->CreateChild("Double").AddComponent<engine::Label>();
            view->DoubleBalanceWordTextView = &content->CreateChild("DoubleWord").AddComponent<engine::Label>();
        };
    }
    // Pauses now, moves the clock and resumes; returns what the resume paid before any frame.
    double PauseFor(double seconds, std::optional<engine::DateTime> storedPause = std::nullopt) {
        engine.NotifyPause(true);
        StorePause(storedPause.value_or(clock.Now()));
        clock.Advance(seconds);
        const double before = balance->Balance;
        engine.NotifyPause(false);
        return balance->Balance - before;
    }
    std::string Text(engine::Label* l) const { return l->Text(); }
    std::vector<std::string> Parts(double amount) const { return balance->Currency.CreatePriceStringSeparated(amount); }
    std::string Part(double amount, std::size_t i) const {
        const auto parts = Parts(amount);
        return i < parts.size() ? parts[i] : "";
    }

    WelcomeBackView* view = nullptr;
    engine::GameObject* content = nullptr;
};

struct ResumeCase {
    const char* name;
    double awaySeconds;
    double paid;
    bool shown;
    const char* time;
};

class WelcomeBackResumeTest : public WelcomeBackTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(WelcomeBackResumeTest, AResumePaysThePauseAndShowsLongAbsences) {
    const auto& c = GetParam();
    Load();
    Frame();
    ads->ResetMultiplierDate = clock.Now() - Hours(24);
    EXPECT_EQ(PauseFor(c.awaySeconds), c.paid);
    EXPECT_EQ(balance->OfflineBalance, c.paid);
    EXPECT_EQ(content->ActiveSelf(), c.shown);
    EXPECT_TRUE(log.Contains("AddBalance from BalanceManager::GenerateSuspendedBalance -> " +
                             BalanceManager::FormatAmount(c.paid)));
    if (c.shown) {
        EXPECT_EQ(Text(view->OfflineTimeTextView), c.time);
        EXPECT_EQ(Text(view->OfflineBalanceTextView), Part(c.paid, 0));
        EXPECT_EQ(Text(view->OfflineBalanceWordTextView), Part(c.paid, 1));
        EXPECT_EQ(Text(view->DoubleBalanceTextView), Part(2 * c.paid, 0));
        EXPECT_EQ(Text(view->DoubleBalanceWordTextView), Part(2 * c.paid, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WelcomeBackResumeTest,
                         ::testing::Values(ResumeCase{"AnHour", 3600, 45000, true, "01:00:00"},
                                           ResumeCase{"NineMinutesPaysButShowsNothing", 540, 6750, false, ""},
                                           ResumeCase{"TenMinutesIsJustEnough", 600, 7500, true, "00:10:00"},
                                           ResumeCase{"MoreThanNinetyNineHours", 123 * 3600 + 4 * 60 + 5, 110761 * 50.0,
                                                      true, "123:04:05"},
                                           ResumeCase{"ThirtyDays", 86400 * 30.0, 648000 * 50.0, true, "720:00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExactPauseGapCase {
    const char* name;
    double clockMoves;
    // The stored stamp was written by this process's pause, or by another one a second earlier.
    bool ownStamp;
    double gap;
};

class ExactPauseGapTest : public WelcomeBackTest, public ::testing::WithParamInterface<ExactPauseGapCase> {};

// The stored stamp keeps whole seconds; a pause and resume within one process must count the
// time away to the tick, or every minimise pays up to a second more.
TEST_P(ExactPauseGapTest, AResumeInTheSameProcessMeasuresFromTheExactPause) {
    const auto& c = GetParam();
    businesses = {test::BusinessSetup{0, 4.0, 1.07, 5.0, 400.0f}};
    // The clock stands three quarters of a second past the whole second.
    Load(0.125);
    for (int f = 0; f < 5; ++f) {
        Frame(0.125);
    }
    const double before = balance->Balance;
    const float elapsed = timers[0]->Elapsed();
    const engine::DateTime pausedAt = clock.Now();
    for (int minimise = 0; minimise < 100; ++minimise) {
        engine.NotifyPause(true);
        // What the start-up does at a pause.
        StorePause(c.ownStamp ? pausedAt : pausedAt - Seconds(1));
        TransientData::PausedAt = pausedAt;
        clock.Set(pausedAt + Seconds(c.clockMoves));
        engine.NotifyPause(false);
        clock.Set(pausedAt);
    }
    EXPECT_EQ(balance->Balance, before);
    // Each restore adds the gap to the cycle saved at that pause.
    EXPECT_FLOAT_EQ(timers[0]->Elapsed(), elapsed + static_cast<float>(100 * c.gap));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactPauseGapTest,
    ::testing::Values(ExactPauseGapCase{"ClockStill", 0.0, true, 0.0},
                      ExactPauseGapCase{"TenSecondsAway", 10.0, true, 10.0},
                      // A stamp that is not this pause's own is measured as stored, to its whole second.
                      ExactPauseGapCase{"StampOfAnotherPause", 0.0, false, 1.75}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WelcomeBackTest, AResumeWithAPauseNeverStoredOrAClockMovedBackPaysNothing) {
    Load();
    Frame();
    content->SetActive(true);
    // The stored default means no pause was ever stored.
    EXPECT_EQ(PauseFor(3600, LocalData::NeverSet()), 0.0);
    EXPECT_FALSE(content->ActiveSelf());
    content->SetActive(true);
    // The clock was put back an hour behind the stored pause.
    EXPECT_EQ(PauseFor(-3600), 0.0);
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_GE(balance->Balance, 0.0);
    EXPECT_EQ(Record().LifetimeEarnings, 0.0);
}

TEST_F(WelcomeBackTest, WithoutAManagerNothingIsPaidAndThePanelIsNeverTouched) {
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 10; };
    LocalData(settings, nullptr).SetLastUpdateBalance(Noon - Hours(2));
    Load();
    Frame();
    EXPECT_TRUE(content->ActiveSelf());
    content->SetActive(false);
    EXPECT_EQ(PauseFor(3600), 0.0);
    EXPECT_FALSE(content->ActiveSelf());
    content->SetActive(true);
    EXPECT_EQ(PauseFor(3600), 0.0);
    EXPECT_TRUE(content->ActiveSelf());
}

TEST_F(WelcomeBackTest, OneFrameAfterTheStartThePanelShowsWhatTheStartPaid) {
    LocalData(settings, nullptr).SetLastUpdateBalance(Noon - Hours(2));
    Load();
    EXPECT_EQ(balance->Balance, 90000.0);
    EXPECT_EQ(Text(view->OfflineTimeTextView), "");
    Frame();
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_EQ(Text(view->OfflineTimeTextView), "02:00:00");
    EXPECT_EQ(Text(view->OfflineBalanceTextView), Part(90000, 0));
    EXPECT_EQ(Text(view->DoubleBalanceTextView), Part(180000, 0));
    // Showing the panel pays nothing more.
    EXPECT_EQ(balance->Balance, 90000.0);
}

TEST_F(WelcomeBackTest, AShortTimeAwayAtStartHidesThePanel) {
    LocalData(settings, nullptr).SetLastUpdateBalance(Noon - std::chrono::minutes(5));
    Load();
    Frame();
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(WelcomeBackTest, TheVideoDoublesOnlyWhenWatchedToTheEnd) {
    Load();
    Frame();
    ASSERT_EQ(PauseFor(3600), 45000.0);
    ASSERT_TRUE(content->ActiveSelf());

    view->WatchAd();
    ASSERT_EQ(video->shown, 1);
    video->CloseEarly();
    EXPECT_EQ(balance->Balance, 45000.0);
    EXPECT_TRUE(content->ActiveSelf());

    view->WatchAd();
    ASSERT_EQ(video->shown, 2);
    video->WatchToTheEnd();
    EXPECT_EQ(balance->Balance, 90000.0);
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_TRUE(
        log.Contains("AddBalance from SimpleGeneratorView::WatchAd::BalanceManager.AdManager.WatchAd -> 45000"));
}

TEST_F(WelcomeBackTest, ContinueHidesThePanel) {
    Load();
    Frame();
    PauseFor(3600);
    ASSERT_TRUE(content->ActiveSelf());
    view->Continue();
    EXPECT_FALSE(content->ActiveSelf());
}

TEST_F(WelcomeBackTest, ACycleRunningAtThePauseIsFinishedByItsTimerAfterTheWelcomePaysTheRest) {
    Load();
    // The manager starts a cycle at the first refresh; let it count one second.
    for (int i = 0; i < 600 && !(timers[0]->IsRunning() && timers[0]->Elapsed() >= 1.0f); ++i) {
        Frame();
    }
    ASSERT_TRUE(timers[0]->IsRunning());
    const double before = balance->Balance;
    // Ten seconds away: the welcome pays two whole cycles at once...
    EXPECT_EQ(PauseFor(10), 100.0);
    // ...and the restored cycle is paid by its timer on the next frame: three in all.
    Frame();
    EXPECT_EQ(balance->Balance - before, 150.0);
}

TEST(WelcomeBackFormatTest, HoursAreWholeAndMayHaveMoreThanTwoDigits) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const Case cases[] = {{0, "00:00:00"},      {59, "00:00:59"},      {3599, "00:59:59"},
                          {3600, "01:00:00"},   {86399, "23:59:59"},   {86400, "24:00:00"},
                          {359999, "99:59:59"}, {360000, "100:00:00"}, {443045, "123:04:05"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WelcomeBackView::FormatSpan(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
    }
    // Parts of a second do not round up.
    EXPECT_EQ(WelcomeBackView::FormatSpan(std::chrono::milliseconds(59'999)), "00:00:59");
}

}  // namespace
}  // namespace fe
