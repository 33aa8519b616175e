/*
 * Checks one business of the game: its taps and purchases, its pay, its labels and what it keeps
 * over pauses and restarts. A case first sets configure for the numbers of the business and seed
 * for the player record, then calls Load, which applies them and runs a first frame. After that
 * Frames lets time pass in steps of Dt, 0.125 s, and Refresh brings the card up to date.
 * EndProcess followed by another Load plays a restart on the same settings. Tables of cases run in
 * small fixtures derived from SimpleGeneratorViewTest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/GameInitializer.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "support/BusinessFixture.h"

namespace fe {
namespace {

using test::BusinessFixture;

constexpr double Inf = std::numeric_limits<double>::infinity();

// Goes through ticks so that parts of a second count, as Seconds(Dt) needs; what is smaller than a
// tick is dropped.
engine::TimeSpan Seconds(double s) {
    return engine::TimeSpan(static_cast<std::int64_t>(s * engine::DateTime::TicksPerSecond));
}

class SimpleGeneratorViewTest : public BusinessFixture {
protected:
    // Formats through the game's own currency code, so the checks follow its wording. Element 0 is
    // the number that the labels are compared with.
    std::vector<std::string> Split(double amount) const { return balance->Currency.CreatePriceStringSeparated(amount); }

    // Ten managed units on a two-second cycle, paused with a cycle running (saved) and resumed,
    // stamped as the start-up stamps a pause: where the kill tests begin.
    void PauseAndResumeAManagedBusiness() {
        configure = [](Generator& g) { g.TimeToGenerate = 2.0f; };
        seed = [](PlayerData& pd) {
            pd.OwnedGenerators[0] = 10;
            pd.HiredManagers[0] = true;
            pd.StoredBalance = 0.0;
        };
        Load();
        // Gives the manager time to start a cycle, so that the pause has a running one to save.
        // The assertion on the stored flag below makes sure of it.
        Frames(3);
        const engine::DateTime pausedAt = clock.Now();
        // The last pause, the last balance update and PausedAt all get this same moment, and the
        // clock does not move before the resume, so no time counts as spent away.
        StampPause(pausedAt);
        Local().SetLastUpdateBalance(pausedAt);
        TransientData::PausedAt = pausedAt;
        engine.NotifyPause(true);
        // A fatal failure only leaves this helper, which is why its callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(settings.GetInt("timer_isRunning_0", 0), 1);
        engine.NotifyPause(false);
    }
};

// --- Manual production ---------------------------------------------------------------------

TEST_F(SimpleGeneratorViewTest, ATapRunsOneCycleThatPaysOnceWithTheAdMultiplier) {
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 10;
        // Starting from 0 makes the balance equal to what the cycles have paid.
        pd.StoredBalance = 0.0;
    };
    Load();
    gameManager->InternalProfitMultiplier = 2;
    view->Generate();
    ASSERT_TRUE(timer->IsRunning());

    // Three seconds are 24 frames; a second tap halfway changes nothing.
    Frames(12);
    view->Generate();
    // Exact comparison is fine here: 12 * 0.125 = 1.5, and both numbers have an exact binary form.
    EXPECT_EQ(timer->Elapsed(), 1.5f);
    Refresh();
    // Halfway through the three seconds the label gives whole seconds and drops the fraction.
    EXPECT_EQ(view->GeneratorTimeView->Text(), "00:00:01");
    Frames(11);
    EXPECT_EQ(balance->Balance, 0.0);

    // The first frame after the three seconds pays one cycle: 10 units x 1 x ad multiplier 2.
    Frame();
    EXPECT_DOUBLE_EQ(balance->Balance, 20.0);
    EXPECT_FALSE(timer->IsRunning());
    // A manual business waits for the next tap.
    Frames(40);
    EXPECT_DOUBLE_EQ(balance->Balance, 20.0);
}

TEST_F(SimpleGeneratorViewTest, BuyingDuringACyclePaysTheFinishedPartDropsTheCycleAndAddsTheUnits) {
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 10;
        pd.StoredBalance = 1000.0;
    };
    Load();
    Refresh();
    ASSERT_EQ(view->CurMultiplier(), 1);
    // The price of one more unit with ten owned. It is taken before the purchase, since growth
    // makes the next unit dearer.
    const double price = generator->CalculatePrice(1, 10);
    view->Generate();
    Frames(12);  // half of the three seconds
    view->BuyGenerator();
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(Record().OwnedGenerators[0], 11);
    // Half a cycle of ten units is 5. Had the new unit been counted first it would be 5.5, so the
    // finished part must be paid before the unit is added.
    EXPECT_DOUBLE_EQ(balance->Balance, 1000.0 + 0.5 * 10.0 - price);
    // The dropped cycle pays nothing more.
    Frames(40);
    EXPECT_DOUBLE_EQ(balance->Balance, 1000.0 + 0.5 * 10.0 - price);
}

// --- Buy button ----------------------------------------------------------------------------

struct QuantityCase {
    const char* name;
    // 0 asks for as many units as the balance covers; other values are a fixed quantity.
    int buyMultiplier;
    double balance;
    const char* shown;
    // What the button stands for, and the quantity its price is worked out for. It does not fall
    // below 1: a balance that covers nothing still offers one unit, on a button that is off.
    int units;
    bool interactable;
    const char* word;
};

// Adds the parameter in a class of its own, so that the plain TEST_F cases of the shared fixture
// stay free of it. The later tables do the same.
class BuyQuantityTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(BuyQuantityTest, TheButtonShowsTheQuantityAndItsPriceAndIsPressableWhenAffordable) {
    const auto& c = GetParam();
    // The cases' balances are set for this price factor, whatever the business table says.
    configure = [](Generator& g) { g.IncrementFactor = 1.07; };
    // The parameter lives as long as the test, so holding it by reference is fine even though seed
    // is called later, by Load.
    seed = [&c](PlayerData& pd) {
        pd.OwnedGenerators[0] = 10;
        pd.StoredBalance = c.balance;
    };
    Load();
    gameManager->BuyMultiplier = c.buyMultiplier;
    Refresh();
    const double price = generator->CalculatePrice(c.units, 10);
    const auto parts = Split(price);
    EXPECT_EQ(view->MultiplierText->Text(), c.shown);
    EXPECT_EQ(view->CurMultiplier(), c.units);
    EXPECT_EQ(view->MultiplierButtonCostNumber->Text(), parts[0]);
    EXPECT_EQ(view->MultiplierButtonCostWord->Text(), c.word);
    EXPECT_EQ(view->BuyButton->Interactable(), c.interactable);
}

// With a first unit at 4 and growth 1.07, the eleventh costs 4 * 1.07^10, about 7.87. Five more
// come to about 45.3 and six to about 56.3, so a balance of 50 buys five and a balance of 1 none.
// A hundred more come to about 97,400, which is why the word turns to THOUSAND.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyQuantityTest,
    ::testing::Values(QuantityCase{"TenWithTooLittleMoney", 10, 1.0, "10", 10, false, "DOLLARS"},
                      QuantityCase{"AsManyAsPossibleAffordsNone", 0, 1.0, "1", 1, false, "DOLLARS"},
                      QuantityCase{"AsManyAsPossibleAffordsFive", 0, 50.0, "5", 5, true, "DOLLARS"},
                      QuantityCase{"OneAffordable", 1, 1000.0, "1", 1, true, "DOLLARS"},
                      // An endless balance buys more units than an int counts: the count saturates
                      // and the button offers one.
                      QuantityCase{"AsManyAsPossibleWithAnEndlessBalance", 0, Inf, "1", 1, true, "DOLLARS"},
                      QuantityCase{"HundredAtAPriceInThousands", 100, 1e12, "100", 100, true, "THOUSAND"}),
    [](const auto& info) { return std::string(info.param.name); });

// The button's price is worked out again only when one of its terms moved: each term alone must
// move it.
struct PriceTermCase {
    const char* name;
    // Must move one term and leave the others alone, or the case would not show that this term is
    // watched by itself.
    std::function<void(Generator&, PlayerData&, GameManager&)> change;
};

class PriceTermTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<PriceTermCase> {};

TEST_P(PriceTermTest, TheButtonPriceFollowsEachOfItsTerms) {
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 10;
        pd.StoredBalance = 0.0;
    };
    Load();
    Refresh();
    const std::string before = view->MultiplierButtonCostNumber->Text();
    // The first price is checked too; otherwise a label that was wrong from the start could pass
    // just by changing.
    ASSERT_EQ(before, Split(generator->CalculatePrice(1, 10))[0]);
    GetParam().change(*generator, Record(), *gameManager);
    Refresh();
    // Quantity and units are read after the change, because two of the cases alter exactly these.
    const double price = generator->CalculatePrice(view->CurMultiplier(), Record().OwnedGenerators[0]);
    // Guards the case itself: if the new price had the same text as the old one, a label that did
    // not move would pass.
    ASSERT_NE(Split(price)[0], before);
    EXPECT_EQ(view->MultiplierButtonCostNumber->Text(), Split(price)[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PriceTermTest,
    ::testing::Values(
        PriceTermCase{"UnitsOwned", [](Generator&, PlayerData& pd, GameManager&) { pd.OwnedGenerators[0] = 40; }},
        PriceTermCase{"Quantity", [](Generator&, PlayerData&, GameManager& gm) { gm.BuyMultiplier = 10; }},
        PriceTermCase{"GrowthFactor", [](Generator& g, PlayerData&, GameManager&) { g.IncrementFactor *= 3.0; }},
        PriceTermCase{"BaseCost", [](Generator& g, PlayerData&, GameManager&) { g.BaseCost *= 7.0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Cycle time ----------------------------------------------------------------------------

TEST_F(SimpleGeneratorViewTest, OwningTwentyFiveUnitsHalvesTheCycleTimeShownAtOnce) {
    configure = [](Generator& g) { g.TimeToGenerate = 120.0f; };
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 24;
        pd.StoredBalance = 1000.0;
    };
    Load();
    Refresh();
    EXPECT_EQ(view->GeneratorTimeView->Text(), "00:02:00");
    // Buys one unit, which brings 24 to 25, where the 120 s are halved to 60. No frame runs before
    // the label is read, so the purchase must update the card by itself.
    view->BuyGenerator();
    ASSERT_EQ(Record().OwnedGenerators[0], 25);
    // The card follows the purchase in the same frame.
    EXPECT_EQ(view->GeneratorTimeView->Text(), "00:01:00");
    EXPECT_DOUBLE_EQ(view->ActualTimeToGenerate(), 60.0);
}

struct TimeLabelCase {
    const char* name;
    float cycle;
    // Divides the cycle: 3725 s at a factor of 5 are 745 s, shown as 00:12:25.
    double timeMultiplier;
    const char* shown;
};

class CycleTimeLabelTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<TimeLabelCase> {};

TEST_P(CycleTimeLabelTest, TheLabelShowsHoursMinutesAndSecondsWithinTheDay) {
    const auto& c = GetParam();
    configure = [&c](Generator& g) { g.TimeToGenerate = c.cycle; };
    seed = [&c](PlayerData& pd) {
        pd.OwnedGenerators[0] = 1;
        pd.TimeMultipliers[0] = c.timeMultiplier;
    };
    Load();
    Refresh();
    EXPECT_EQ(view->GeneratorTimeView->Text(), c.shown);
}

// 3725 s are 1 hour, 2 minutes and 5 seconds. 90000 s are 25 hours, and as whole days are left out
// the label says 01:00:00. Dividing 3 s by 1e-300 gives more than a span can count, so it stays at
// the longest span, whose part within the day is 02:48:05.
INSTANTIATE_TEST_SUITE_P(Cases, CycleTimeLabelTest,
                         ::testing::Values(TimeLabelCase{"Seconds", 3.0f, 1.0, "00:00:03"},
                                           TimeLabelCase{"AllThree", 3725.0f, 1.0, "01:02:05"},
                                           TimeLabelCase{"DaysAreNotShown", 90000.0f, 1.0, "01:00:00"},
                                           TimeLabelCase{"SpeedUpsDivide", 3725.0f, 5.0, "00:12:25"},
                                           // A cycle beyond every span saturates instead of overflowing the conversion.
                                           TimeLabelCase{"BeyondAnySpan", 3.0f, 1e-300, "02:48:05"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Managed production --------------------------------------------------------------------

struct FastCycleCase {
    const char* name;
    float cycle;
    // The bar stands full with the particle effect on, because the cycle is too short to be
    // followed by eye.
    bool fullBarWithEffect;
    // False when a cycle fits into one frame: then there are no single cycles, and each frame pays
    // for its own time.
    bool timerRuns;
};

class ManagedFastCycleTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<FastCycleCase> {};

TEST_P(ManagedFastCycleTest, ShortCyclesShowAFullBarAndCyclesWithinAFramePayContinuously) {
    const auto& c = GetParam();
    configure = [&c](Generator& g) { g.TimeToGenerate = c.cycle; };
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 1;
        pd.HiredManagers[0] = true;
        pd.StoredBalance = 0.0;
    };
    // The first frame and the next gather 0.25 s; the third refreshes, the fourth ends half a second.
    Load();
    Frames(2);
    EXPECT_EQ(timer->IsRunning(), c.timerRuns);
    EXPECT_EQ(view->AutoGenerateParticleFX->ActiveSelf(), c.fullBarWithEffect);
    Frame();
    if (c.fullBarWithEffect) {
        EXPECT_EQ(view->ProgressBar->FillAmount(), 1.0f);
    } else {
        EXPECT_LT(view->ProgressBar->FillAmount(), 1.0f);
    }
    // Four frames make 0.5 s. One unit on a 0.1 s cycle earns about 10 a second, so about 5 must
    // have come in.
    if (!c.timerRuns) {
        // Every frame from the first one on is paid, not only those up to a refresh.
        EXPECT_DOUBLE_EQ(balance->Balance, view->IncomePerSecond() * 0.5);
        EXPECT_EQ(view->GeneratorAmmountWord->Text(), "DOLLARS / SEC");
    }
}

// A frame lasts 0.125 s and the full bar begins at 0.2 s. So 0.5 s is above both limits, 0.2 s
// lies on the threshold and still runs the timer, and 0.1 s is shorter than a frame and pays
// continuously.
INSTANTIATE_TEST_SUITE_P(Cases, ManagedFastCycleTest,
                         ::testing::Values(FastCycleCase{"HalfASecondFillsTheBar", 0.5f, false, true},
                                           FastCycleCase{"AtTheThresholdFullBar", 0.2f, true, true},
                                           FastCycleCase{"WithinOneFramePaysPerSecond", 0.1f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleGeneratorViewTest, ACycleThatShrinksIntoOneFrameTurnsIntoContinuousPayFromThatFrameOn) {
    configure = [](Generator& g) { g.TimeToGenerate = 0.5f; };
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 1;
        pd.HiredManagers[0] = true;
        pd.StoredBalance = 0.0;
    };
    Load();
    Frames(3);
    // Four frames of 0.125 s make one whole cycle, paid in the frame it completes.
    ASSERT_TRUE(timer->IsRunning());
    EXPECT_DOUBLE_EQ(balance->Balance, 1.0);
    Record().TimeMultipliers[0] = 10.0;  // 0.05 s: shorter than a frame
    // The changed multiplier counts from the refresh on, which must also stop the timer, or the
    // running cycle would be paid on top of the continuous pay.
    Refresh();
    EXPECT_FALSE(timer->IsRunning());
    const double ips = view->IncomePerSecond();
    // 1 / 0.05 s gives 20 a second, so a frame of 0.125 s pays 2.5.
    EXPECT_DOUBLE_EQ(ips, 1.0 / static_cast<double>(0.5f / 10.0));
    // The frames before were paid in cycles; from this frame on each frame pays its own time.
    const double first = 1.0 + ips * Dt;
    EXPECT_NEAR(balance->Balance, first, first * 1e-6);
    Frames(3);
    EXPECT_NEAR(balance->Balance, first + ips * 3 * Dt, first * 1e-6);
}

// --- Income labels -------------------------------------------------------------------------

struct IncomeLabelCase {
    const char* name;
    bool managed;
    float cycle;
    double baseGeneration;
    // Set only for a managed business on a short cycle, 0.5 s here. A business run by hand keeps
    // the income per cycle even at 0.5 s.
    bool perSecond;
    const char* word;
};

class IncomeLabelTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<IncomeLabelCase> {};

TEST_P(IncomeLabelTest, FastManagedBusinessesShowIncomePerSecondOthersPerCycle) {
    const auto& c = GetParam();
    configure = [&c](Generator& g) {
        g.TimeToGenerate = c.cycle;
        g.BaseGeneration = c.baseGeneration;
    };
    seed = [&c](PlayerData& pd) {
        pd.OwnedGenerators[0] = 10;
        if (c.managed) {
            pd.HiredManagers[0] = true;
        }
    };
    Load();
    Refresh();
    // Both amounts come from the view; the case only says which of them the label has to show.
    const double amount = c.perSecond ? view->IncomePerSecond() : view->Income();
    EXPECT_EQ(view->GeneratorAmmountNumber->Text(), Split(amount)[0]);
    EXPECT_EQ(view->GeneratorAmmountWord->Text(), c.word);
}

// Ten units at 1e6 make ten million a cycle, and at 0.5 s twenty million a second. Both read
// MILLION, and the second form adds " / SEC" to the word.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncomeLabelTest,
    ::testing::Values(IncomeLabelCase{"ManualPerCycle", false, 3.0f, 1.0, false, "DOLLARS"},
                      IncomeLabelCase{"ManualNamedPerCycle", false, 0.5f, 1e6, false, "MILLION"},
                      IncomeLabelCase{"ManagedSlowPerCycle", true, 3.0f, 1.0, false, "DOLLARS"},
                      IncomeLabelCase{"ManagedFastPerSecond", true, 0.5f, 1.0, true, "DOLLARS / SEC"},
                      IncomeLabelCase{"ManagedFastNamedPerSecond", true, 0.5f, 1e6, true, "MILLION / SEC"}),
    [](const auto& info) { return std::string(info.param.name); });

// Money beyond the double range must still leave every label readable.
struct ExtremeCase {
    const char* name;
    // This and seed may be null, where the fixture's own values will do.
    std::function<void(Generator&)> configure;
    std::function<void(PlayerData&)> seed;
    bool infiniteBalance;
    int buyMultiplier;
};

class ExtremeMoneyTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(ExtremeMoneyTest, EveryMoneyLabelHasText) {
    const auto& c = GetParam();
    configure = c.configure;
    seed = c.seed;
    Load();
    if (c.infiniteBalance) {
        balance->Balance = Inf;
    }
    gameManager->BuyMultiplier = c.buyMultiplier;
    Refresh();
    for (const auto* label : {view->MultiplierText, view->MultiplierButtonCostNumber, view->MultiplierButtonCostWord,
                              view->GeneratorAmmountNumber, view->GeneratorAmmountWord, view->CountView,
                              view->GeneratorTimeView, view->LockedPriceNumber}) {
        EXPECT_FALSE(label->Text().empty()) << label->GetGameObject().Name();
    }
    // Infinity minus infinity or infinity divided by itself gives NaN. The log must hold no word
    // of one.
    EXPECT_FALSE(log.Contains("not a number"));
}

// Growth of 1e10 with 100 units owned asks for a price near 1e1000, and ten units at 1e308 would
// earn 1e309. Both are past the largest double, about 1.8e308, and turn into infinity inside the
// code under test, while the other two cases start from infinity.
INSTANTIATE_TEST_SUITE_P(Cases, ExtremeMoneyTest,
                         ::testing::Values(ExtremeCase{"InfiniteBalanceAsManyAsPossible", nullptr,
                                                       [](PlayerData& pd) { pd.OwnedGenerators[0] = 10; }, true, 0},
                                           ExtremeCase{"InfinitePrice", [](Generator& g) { g.IncrementFactor = 1e10; },
                                                       [](PlayerData& pd) { pd.OwnedGenerators[0] = 100; }, false, 1},
                                           ExtremeCase{"InfiniteIncome", [](Generator& g) { g.BaseGeneration = 1e308; },
                                                       [](PlayerData& pd) {
                                                           pd.OwnedGenerators[0] = 10;
                                                           pd.HiredManagers[0] = true;
                                                       },
                                                       false, 1},
                                           ExtremeCase{"InfiniteUnlockPrice", [](Generator& g) { g.BaseCost = Inf; },
                                                       nullptr, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleGeneratorViewTest, AnInfiniteIncomeShowsTheWordInfinity) {
    configure = [](Generator& g) { g.BaseGeneration = 1e308; };
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 10; };
    Load();
    Refresh();
    EXPECT_NE(view->GeneratorAmmountNumber->Text().find("Infinity"), std::string::npos);
}

// --- Milestone bar -------------------------------------------------------------------------

struct MilestoneCase {
    const char* name;
    int previous;
    int next;
    int owned;
    float fill;
};

class MilestoneBarTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneBarTest, TheBarShowsTheShareOfTheWayToTheNextMilestone) {
    const auto& c = GetParam();
    seed = [&c](PlayerData& pd) { pd.OwnedGenerators[0] = c.owned; };
    Load();
    // Written to the view after Load, so the case does not depend on which milestones the game has
    // for this number of units.
    view->PrevLevelProgThreshold = c.previous;
    view->LevelProgThreshold = c.next;
    Refresh();
    EXPECT_FLOAT_EQ(view->LevelProgressBar->FillAmount(), c.fill);
    // Equal thresholds leave a way of length 0, and a plain 0 / 0 would give NaN for the bar.
    EXPECT_FALSE(log.Contains("not a number"));
}

// The share is (owned - previous) / (next - previous): 5 of 10 gives 0.5. Past the next milestone
// only the fraction counts, so 30 / 25 = 1.2 shows 0.2 and 50 / 25 = 2 shows an empty bar.
INSTANTIATE_TEST_SUITE_P(Cases, MilestoneBarTest,
                         ::testing::Values(MilestoneCase{"Halfway", 10, 20, 15, 0.5f},
                                           MilestoneCase{"PastTheNextWrapsAround", 0, 25, 30, 0.2f},
                                           MilestoneCase{"ExactlyTwiceIsEmpty", 0, 25, 50, 0.0f},
                                           MilestoneCase{"EqualThresholdsAreEmpty", 20, 20, 20, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- State and panels ----------------------------------------------------------------------

struct StateCase {
    const char* name;
    std::function<void(Generator&)> configure;
    std::function<void(PlayerData&)> seed;
    GeneratorState state;
    // Looked at only for Locked and Unlockable, the two states that show the unlock button;
    // elsewhere it is just left false.
    bool unlockInteractable;
};

class BusinessStateTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(BusinessStateTest, EachStateShowsItsPanel) {
    const auto& c = GetParam();
    configure = c.configure;
    seed = c.seed;
    Load();
    Refresh();
    EXPECT_EQ(view->LastState(), c.state);
    EXPECT_EQ(generator->State, c.state);
    EXPECT_EQ(view->UnlockedContainer->ActiveSelf(), c.state == GeneratorState::Active);
    // Locked and Unlockable share a panel and differ in whether its button can be pressed.
    EXPECT_EQ(view->LockedContainer->ActiveSelf(),
              c.state == GeneratorState::Locked || c.state == GeneratorState::Unlockable);
    EXPECT_EQ(view->ResearchContainer->ActiveSelf(), c.state == GeneratorState::Researchable);
    if (c.state == GeneratorState::Locked || c.state == GeneratorState::Unlockable) {
        EXPECT_EQ(view->UnlockButton->Interactable(), c.unlockInteractable);
    }
}

// The first unit costs 4, so 3 is too little and 10 is enough. A dependent business stays Locked
// in spite of the 10 until a unit of the required business, here number 5, is owned. Business 0
// counts as researched from the start, so the first case has to erase it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusinessStateTest,
    ::testing::Values(
        StateCase{"NotResearched", nullptr, [](PlayerData& pd) { pd.ResearchedGenerators.erase(0); },
                  GeneratorState::Researchable, false},
        StateCase{"Owned", nullptr, [](PlayerData& pd) { pd.OwnedGenerators[0] = 1; }, GeneratorState::Active, false},
        StateCase{"TooPoor", nullptr, [](PlayerData& pd) { pd.StoredBalance = 3.0; }, GeneratorState::Locked, false},
        StateCase{"Affordable", nullptr, [](PlayerData& pd) { pd.StoredBalance = 10.0; }, GeneratorState::Unlockable,
                  true},
        StateCase{"RequiredBusinessMissing",
                  [](Generator& g) {
                      g.IsDependent = true;
                      g.RequiredOwnedGenerator = 5;
                  },
                  [](PlayerData& pd) { pd.StoredBalance = 10.0; }, GeneratorState::Locked, false},
        StateCase{"RequiredBusinessOwned",
                  [](Generator& g) {
                      g.IsDependent = true;
                      g.RequiredOwnedGenerator = 5;
                  },
                  [](PlayerData& pd) {
                      pd.StoredBalance = 10.0;
                      pd.OwnedGenerators[5] = 1;
                  },
                  GeneratorState::Unlockable, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleGeneratorViewTest, TheLockedPanelShowsTheFirstUnitsPriceAndTheName) {
    Load();
    // 4.0 is the price of the first unit. No Refresh is called here: the panel must be filled by
    // what Load runs.
    EXPECT_EQ(view->LockedPriceNumber->Text(), balance->Currency.CreatePriceString(4.0, false, " ", false));
    EXPECT_EQ(view->LockedPriceWord->Text(), "Rickshaws");
}

struct UnlockCase {
    const char* name;
    double balance;
    bool unlocked;
};

class UnlockTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, UnlockBuysTheFirstUnitOnlyWhenTheBalanceCoversIt) {
    const auto& c = GetParam();
    seed = [&c](PlayerData& pd) { pd.StoredBalance = c.balance; };
    Load();
    Refresh();
    // Called directly: the button's state is up to a refresh old.
    view->Unlock();
    // Counts the entry instead of reading it with operator[], which would insert a missing one and
    // so alter the record being checked.
    EXPECT_EQ(Record().OwnedGenerators.count(0), c.unlocked ? 1u : 0u);
    EXPECT_DOUBLE_EQ(balance->Balance, c.unlocked ? c.balance - 4.0 : c.balance);
    EXPECT_EQ(transition->PlayCount(), c.unlocked ? 1 : 0);
    Refresh();
    EXPECT_EQ(view->LastState(), c.unlocked ? GeneratorState::Active : GeneratorState::Locked);
}

// The price is 4, and a balance of exactly that must do: it leaves 0, 10 leaves 6, and 3 stays as
// it is.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockTest,
                         ::testing::Values(UnlockCase{"Covered", 10.0, true}, UnlockCase{"ExactlyCovered", 4.0, true},
                                           UnlockCase{"NotCovered", 3.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Research ------------------------------------------------------------------------------

struct ResearchCase {
    const char* name;
    int coins;
    // Makes business 0 depend on number 5, which the record does not own.
    bool dependentMissing;
    bool researched;
    bool notEnoughCoinsShown;
    bool dependentPopupShown;
};

class ResearchTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<ResearchCase> {};

TEST_P(ResearchTest, ResearchCostsCoinsAndGivesTheFirstUnit) {
    const auto& c = GetParam();
    // The required business is set in each case, but it only matters while IsDependent is true:
    // the other cases succeed without owning it.
    configure = [&c](Generator& g) {
        g.IsDependent = c.dependentMissing;
        g.RequiredOwnedGenerator = 5;
    };
    seed = [](PlayerData& pd) { pd.ResearchedGenerators.erase(0); };
    // The coins have to be in the settings before Load, so that the game starts up with them.
    settings.SetInt(IAPManager::COINS_KEY, c.coins);
    Load();
    Refresh();
    ASSERT_EQ(view->LastState(), GeneratorState::Researchable);
    view->Research();
    Refresh();

    // Research costs 25 coins: 30 leave 5, 25 leave 0, and 24 are refused and kept.
    EXPECT_EQ(iap->Coins(), c.researched ? c.coins - 25 : c.coins);
    EXPECT_EQ(Record().ResearchedGenerators.count(0), c.researched ? 1u : 0u);
    EXPECT_EQ(view->GeneratorsOwned(), c.researched ? 1 : 0);
    EXPECT_EQ(view->LastState(), c.researched ? GeneratorState::Active : GeneratorState::Researchable);
    EXPECT_EQ(view->NotEnoughCoinsPopup->ActiveSelf(), c.notEnoughCoinsShown);
    EXPECT_EQ(view->DependentGeneratorMissingPopup->ActiveSelf(), c.dependentPopupShown);
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "researchZeppelin"), c.researched ? 1 : 0);
    // The first unit is free.
    EXPECT_DOUBLE_EQ(balance->Balance, 4.0);

    // Researching again never takes the coins twice.
    view->Research();
    EXPECT_EQ(iap->Coins(), c.researched ? c.coins - 25 : c.coins);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResearchTest,
                         ::testing::Values(ResearchCase{"EnoughCoins", 30, false, true, false, false},
                                           ResearchCase{"ExactlyEnough", 25, false, true, false, false},
                                           ResearchCase{"OneCoinShort", 24, false, false, true, false},
                                           ResearchCase{"RequiredBusinessMissing", 30, true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Pause, resume, quit and the next start ------------------------------------------------

struct PauseGapCase {
    const char* name;
    // Null for a game that has not been paused before, so there is no stamp at all.
    std::function<void(LocalData&)> stamp;
    // Seconds that the time away must add to the stored cycle.
    float gap;
};

class PauseGapTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<PauseGapCase> {};

TEST_P(PauseGapTest, TheStoredCycleGoesOnWithTheTimeAwayButNeverLessThanNothing) {
    const auto& c = GetParam();
    // What a pause would have stored for business 0: a cycle that is running, with 5 of its 1000
    // seconds done. The long duration keeps it from finishing during the minute away, so the
    // elapsed time can be read off directly.
    settings.SetFloat("timer_currentTime_0", 5.0f);
    settings.SetFloat("timer_duration_0", 1000.0f);
    settings.SetInt("timer_isRunning_0", 1);
    // The pause stamp is kept in the settings, so a LocalData without a player record is enough to
    // write it before the game starts.
    LocalData local(settings, nullptr, &log);
    if (c.stamp) {
        c.stamp(local);
    }
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 1; };
    Load();
    ASSERT_TRUE(timer->IsRunning());
    // Restored at the start, then counted by the first frame.
    EXPECT_FLOAT_EQ(timer->Elapsed(), 5.0f + c.gap + static_cast<float>(Dt));
}

// A stamp that was not set and one that lies ahead of the clock both have to count as no time
// away. Taken as they are, the first would add centuries and the second would take back an hour.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseGapTest,
    ::testing::Values(
        PauseGapCase{"NeverPaused", nullptr, 0.0f},
        PauseGapCase{"StampOfTheYear1337", [](LocalData& l) { l.SetLastPauseTime(LocalData::NeverSet()); }, 0.0f},
        PauseGapCase{"ClockMovedBack", [](LocalData& l) { l.SetLastPauseTime(BusinessFixture::Noon + Seconds(3600)); },
                     0.0f},
        // The start's frame moves the clock by one frame past the stamp.
        PauseGapCase{"SixtySecondsAway", [](LocalData& l) { l.SetLastPauseTime(BusinessFixture::Noon - Seconds(60)); },
                     60.0f + static_cast<float>(BusinessFixture::Dt)}),
    [](const auto& info) { return std::string(info.param.name); });

struct RestartCase {
    const char* name;
    bool managed;
    // Cycles paid in all after the second start, at ten units each.
    double cycles;
};

class RestartTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, ACycleSavedAtPauseCountsEveryWholeCycleOfTheTimeAwayAtTheNextStart) {
    const auto& c = GetParam();
    configure = [](Generator& g) { g.TimeToGenerate = 2.0f; };
    seed = [&c](PlayerData& pd) {
        pd.OwnedGenerators[0] = 10;
        pd.StoredBalance = 0.0;
        if (c.managed) {
            pd.HiredManagers[0] = true;
        }
    };
    Load();
    if (!c.managed) {
        view->Generate();
    }
    // Runs to one second into a cycle, wherever the cycle began: a manager starts it by himself, a
    // manual one starts with the tap above. The limit of 100 frames ends the loop if no cycle
    // starts, and the assertion after it then reports that.
    for (int i = 0; i < 100 && !(timer->IsRunning() && timer->Elapsed() >= 1.0f); ++i) {
        Frame();
    }
    ASSERT_EQ(timer->Elapsed(), 1.0f);
    ASSERT_EQ(balance->Balance, 0.0);

    const engine::DateTime pausedAt = Noon + Seconds(10);
    StampPause(pausedAt);
    Local().SetLastUpdateBalance(pausedAt);
    // The pause is what writes the running cycle to the settings. The process ends without a quit
    // notice, which would clear it.
    engine.NotifyPause(true);
    EndProcess();

    // The next start 60 seconds after the pause: 1 + 60 counted seconds are 30 whole cycles.
    clock.Set(pausedAt + Seconds(60) - Seconds(Dt));
    // The seed is applied again, so this start begins with a balance of 0 and shows only what the
    // time away has paid.
    Load();
    // 61 s hold 30 whole cycles of 2 s, so the manual business gets 300. With a manager the
    // offline payout comes on top and makes it 600.
    EXPECT_DOUBLE_EQ(balance->Balance, c.cycles * 10.0);
    // A managed business goes straight on with its next cycle.
    EXPECT_EQ(timer->IsRunning(), c.managed);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartTest,
                         ::testing::Values(RestartCase{"Manual", false, 30.0},
                                           // The offline payout adds the same 30 cycles.
                                           RestartCase{"ManagedWithOfflinePayout", true, 60.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimpleGeneratorViewTest, AResumeInTheSameProcessPaysOneCycleWhateverTheTimeAway) {
    configure = [](Generator& g) { g.TimeToGenerate = 2.0f; };
    seed = [](PlayerData& pd) {
        pd.OwnedGenerators[0] = 10;
        pd.StoredBalance = 0.0;
    };
    Load();
    view->Generate();
    // Eight frames, which is one second of the two-second cycle.
    Frames(8);
    StampPause(Noon);
    clock.Set(Noon);
    engine.NotifyPause(true);
    clock.Set(Noon + Seconds(60));
    engine.NotifyPause(false);
    EXPECT_EQ(timer->Elapsed(), 61.0f);
    Frame();
    // The timer stands at 61 s, enough for 30 cycles, yet a resume pays just one, 10. Only a new
    // start pays for each whole cycle, as RestartTest shows.
    EXPECT_DOUBLE_EQ(balance->Balance, 10.0);
}

struct QuitCase {
    const char* name;
    // The value given to GameInitializer::NO_PREF_SAVE for the time of the quit.
    bool developerFlag;
    bool engineNotice;  // false: only the lifecycle fan-out
    // 1 means that the flag written at the pause outlives the quit, and the next start must then
    // take up the cycle again.
    int storedRunning;
};

class QuitTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, AQuitClearsTheStoredRunningFlagUnlessOnlyTheFanOutRunsUnderTheDeveloperFlag) {
    const auto& c = GetParam();
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 10; };
    Load();
    view->Generate();
    Frames(4);
    // The pause stores the flag as 1 first; without it there would be nothing for the quit to
    // clear, and a 0 would prove nothing.
    engine.NotifyPause(true);
    ASSERT_EQ(settings.GetInt("timer_isRunning_0"), 1);
    GameInitializer::NO_PREF_SAVE = c.developerFlag;
    if (c.engineNotice) {
        engine.NotifyQuit();
    } else {
        handler->OnApplicationQuit();
    }
    EXPECT_EQ(settings.GetInt("timer_isRunning_0"), c.storedRunning);

    EndProcess();
    // The flag is static and would carry over into the next start and into other tests, so it is
    // set back here.
    GameInitializer::NO_PREF_SAVE = false;
    Load();
    EXPECT_EQ(timer->IsRunning(), c.storedRunning == 1);
}

// Only the fan-out heeds the developer flag: with it set, the stored 1 stays. The engine's own
// notice clears the value whether the flag is set or not.
INSTANTIATE_TEST_SUITE_P(Cases, QuitTest,
                         ::testing::Values(QuitCase{"QuitNotice", false, true, 0}, QuitCase{"FanOut", false, false, 0},
                                           QuitCase{"FanOutUnderTheDeveloperFlag", true, false, 1},
                                           QuitCase{"EngineNoticeUnderTheDeveloperFlag", true, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The row's buttons ---------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    std::function<void(PlayerData&)> seed;
    // Path below the row of this business, Businesses/Rickshaws.
    const char* path;
    // This and the next two give the state after the press; together they also show that a button
    // does nothing beyond its own action.
    bool running;
    int owned;
    int coins;
};

class RowButtonTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<ButtonCase> {};

// A press on the button the player sees reaches the controller's action, as the game wires it.
TEST_P(RowButtonTest, APressRunsItsAction) {
    const auto& c = GetParam();
    seed = c.seed;
    settings.SetInt(IAPManager::COINS_KEY, 100);
    Load();
    Refresh();
    auto* button = engine.Find(std::string("Businesses/Rickshaws/") + c.path);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(timer->IsRunning(), c.running);
    EXPECT_EQ(view->GeneratorsOwned(), c.owned);
    EXPECT_EQ(iap->Coins(), c.coins);
}

// Only the icon starts the timer, and only research takes coins, 100 - 25 = 75. Buying leaves the
// timer off, as no cycle was running.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowButtonTest,
    ::testing::Values(ButtonCase{"IconRunsACycle", [](PlayerData& pd) { pd.OwnedGenerators[0] = 10; }, "Unlocked/Icon",
                                 true, 10, 100},
                      ButtonCase{"BuyButtonBuys",
                                 [](PlayerData& pd) {
                                     pd.OwnedGenerators[0] = 10;
                                     pd.StoredBalance = 1000.0;
                                 },
                                 "Unlocked/BuyButton", false, 11, 100},
                      ButtonCase{"UnlockButtonBuysTheFirstUnit", [](PlayerData& pd) { pd.StoredBalance = 10.0; },
                                 "Locked/UnlockButton", false, 1, 100},
                      ButtonCase{"ResearchButtonSpendsTheCoins",
                                 [](PlayerData& pd) { pd.ResearchedGenerators.erase(0); }, "Research/ResearchButton",
                                 false, 1, 75}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The refresh gate ----------------------------------------------------------------------

TEST_F(SimpleGeneratorViewTest, TheDisplayShowsAtOnceThenRefreshesAfterAFifthOfASecondHasGathered) {
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = 7; };
    Load();  // the first frame refreshes: the card is right from the start
    EXPECT_EQ(view->CountView->Text(), "7");
    // Written past the view, which therefore learns of it only at a refresh. A purchase made
    // through the view updates the card by itself.
    Record().OwnedGenerators[0] = 8;
    Frame();  // 0.125 s gathered
    EXPECT_EQ(view->CountView->Text(), "7");
    Frame();  // 0.25 s gathered
    EXPECT_EQ(view->CountView->Text(), "7");
    // The gate looks at the time gathered before this frame. The 0.25 s reached in the last frame
    // are past the limit of 0.2 s, but they open it only now.
    Frame();  // refresh
    EXPECT_EQ(view->CountView->Text(), "8");
}

}  // namespace
}  // namespace fe

namespace fe {
namespace {

// --- Quick taps ----------------------------------------------------------------------------

enum class Purchase { Unlock, Units, Research };

struct QuickTapCase {
    const char* name;
    Purchase purchase;
    // Taps between frames: all three in one frame, or one per frame.
    bool oneFrameApart;
};

class QuickTapTest : public SimpleGeneratorViewTest, public ::testing::WithParamInterface<QuickTapCase> {};

// Money (or coins) for one purchase and three taps before the gate refreshes the card: one
// purchase, the rest refused, and the card shows the new state in the frame of the purchase.
TEST_P(QuickTapTest, ThreeTapsWithMoneyForOneBuyOnce) {
    const auto& c = GetParam();
    const double unitPrice = 4.0 * 1.07 * 1.07;  // the third unit, with two owned
    configure = [](Generator& g) {
        g.BaseCost = 4.0;
        g.IncrementFactor = 1.07;
    };
    seed = [&c, unitPrice](PlayerData& pd) {
        // Money for exactly one purchase: 4.0 for the first unit, or about 4.58 for the third. In
        // the research case it lies there only to show that research does not touch it.
        pd.StoredBalance = c.purchase == Purchase::Unlock ? 4.0 : unitPrice;
        if (c.purchase == Purchase::Units) {
            pd.OwnedGenerators[0] = 2;
        }
        if (c.purchase == Purchase::Research) {
            pd.ResearchedGenerators.erase(0);
        }
    };
    Load();
    Refresh();
    // Coins for exactly one research. The other two purchases must leave them alone, which the
    // check at the end compares.
    iap->SetCoins(generator->CoinPrice);
    engine::Button* button = c.purchase == Purchase::Unlock  ? view->UnlockButton
                             : c.purchase == Purchase::Units ? view->BuyButton
                                                             : view->ResearchButton;
    // The taps only mean something if the button could be pressed and seen at the start.
    ASSERT_TRUE(button->Interactable() && button->GetGameObject().ActiveInHierarchy());
    int clicked = 0;
    for (int tap = 0; tap < 3; ++tap) {
        // Click tells whether the button took the press, so this counts the taps that got through.
        clicked += button->Click() ? 1 : 0;
        if (tap == 0) {
            // The card follows the purchase at once, before any refresh.
            EXPECT_TRUE(!button->Interactable() || !button->GetGameObject().ActiveInHierarchy());
        }
        if (c.oneFrameApart) {
            Frame();
        }
    }
    EXPECT_EQ(clicked, 1);
    const int expectedOwned = c.purchase == Purchase::Units ? 3 : 1;
    EXPECT_EQ(Record().OwnedGenerators[0], expectedOwned);
    // The price is multiplied out above and may differ from the game's own sum in the last digits,
    // hence the small tolerance.
    EXPECT_NEAR(balance->Balance, c.purchase == Purchase::Research ? unitPrice : 0.0, 1e-12);
    EXPECT_EQ(iap->Coins(), c.purchase == Purchase::Research ? 0 : generator->CoinPrice);
    EXPECT_EQ(view->CountView->Text(), std::to_string(expectedOwned));
    EXPECT_EQ(view->LastState(), GeneratorState::Active);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickTapTest,
                         ::testing::Values(QuickTapCase{"UnlockInOneFrame", Purchase::Unlock, false},
                                           QuickTapCase{"UnlockInThreeFrames", Purchase::Unlock, true},
                                           QuickTapCase{"UnitsInOneFrame", Purchase::Units, false},
                                           QuickTapCase{"UnitsInThreeFrames", Purchase::Units, true},
                                           QuickTapCase{"ResearchInOneFrame", Purchase::Research, false},
                                           QuickTapCase{"ResearchInThreeFrames", Purchase::Research, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kill after the cycle saved at a pause has been completed on the screen: the next start
// pays the time away once, through the offline payout, and restores no stale cycle on top.
TEST_F(SimpleGeneratorViewTest, AKillAfterAResumeDoesNotPayTheSavedCycleAgainAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(PauseAndResumeAManagedBusiness());
    // Sixteen frames are two seconds, the length of one cycle.
    Frames(16);  // the saved cycle completes on the screen
    EndProcess();

    clock.Advance(60.0);
    // The seed sets the stored balance back to 0 for this start, so the balance must equal the
    // offline payout alone. The saved cycle, if taken up again, would show as an extra amount.
    Load();
    ASSERT_GT(balance->OfflineBalance, 0.0);
    EXPECT_EQ(balance->Balance, balance->OfflineBalance);
}

// A kill some time after a resume: what was earned up to the last save is in the stored balance,
// so the next start pays the absence from that save, not from the pause before it.
TEST_F(SimpleGeneratorViewTest, AKillPaysTheAbsenceFromTheLastSaveNotFromThePauseBeforeIt) {
    ASSERT_NO_FATAL_FAILURE(PauseAndResumeAManagedBusiness());
    Frames(800);  // a hundred seconds of play, paid on the screen
    // The stored balance now includes the hundred seconds of play, and the absence has to be
    // counted from here.
    Record().Save();
    const double saved = balance->Balance;
    ASSERT_GT(saved, 0.0);
    EndProcess();

    clock.Advance(60.0);
    // Without this, the seed would set the stored balance back to 0 and wipe out the money just
    // saved.
    seed = nullptr;
    Load();
    // One minute away at ten units a cycle of two seconds, not the minute plus the hundred
    // seconds already paid; the cycle running at the kill may add one more.
    constexpr double PerSecond = 10.0 / 2.0;
    // 60 s at 5 a second are 300, with room for one cycle of 10. Counted from the pause, 160 s
    // would give about 800 and pay the time of play twice.
    EXPECT_NEAR(balance->OfflineBalance, 60.0 * PerSecond, 2.0 * PerSecond);
    EXPECT_NEAR(balance->Balance, saved + balance->OfflineBalance, 1e-9);
}

// A tap on a button the card has not yet disabled changes nothing when the money is gone.
TEST_F(SimpleGeneratorViewTest, ATapTheBalanceNoLongerCoversKeepsTheRunningCycle) {
    seed = [](PlayerData& pd) {
        pd.StoredBalance = 100.0;
        pd.OwnedGenerators[0] = 2;
    };
    Load();
    Refresh();
    view->Generate();
    Frames(4);
    ASSERT_TRUE(view->BuyButton->Interactable());
    // No frame runs between this and the click, so the button still shows what the 100 allowed.
    balance->SetBalance(1.0);
    const float elapsed = timer->Elapsed();
    view->BuyButton->Click();
    // A purchase pays the finished part of the cycle and drops it, so the refusal has to come
    // before either: the balance stays at exactly 1 and the timer runs on from the same moment.
    EXPECT_EQ(Record().OwnedGenerators[0], 2);
    EXPECT_EQ(balance->Balance, 1.0);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->Elapsed(), elapsed);
    // The refused tap itself brings the button up to date, with no frame in between.
    EXPECT_FALSE(view->BuyButton->Interactable());
}

}  // namespace
}  // namespace fe
