/*
 * Exercises the money side of the game: paying in, buying units, restoring a saved record at start
 * and paying for time away. A test fills `seed`, `businesses` or `settings` first and then calls
 * Load, which builds the running game from them, so that order matters. After acting on `balance`
 * it compares places that have to agree: the live Balance, the StoredBalance in the record and,
 * after a purchase, the record saved in `settings`. Refusals are recognised by unchanged state,
 * often together with a log line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "economy/Currencies.h"
#include "economy/LocalData.h"
#include "progression/Stats.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr int IntMax = std::numeric_limits<int>::max();

class BalanceManagerTest : public test::BalanceFixture {
protected:
    // The seed has to be in place before Load runs. It replaces any seed set earlier, so a test
    // that needs more than a balance writes its own seed and calls Load itself.
    void LoadWithBalance(double stored) {
        seed = [stored](PlayerData& pd) { pd.StoredBalance = stored; };
        Load();
    }
    // The collector is a shared instance, so tests read this before and after a purchase and
    // compare the difference, not the total.
    double UnitsBought() const { return StatsCollector::Instance().Get(Stats::UNITS_BOUGHT); }
    // The record as the device holds it after the last save.
    std::optional<PlayerData> Saved() const {
        // A missing key becomes nullopt, which lets a test tell "nothing was saved" apart from
        // "saved with unexpected contents".
        if (!settings.HasKey(PlayerData::KEY)) {
            return std::nullopt;
        }
        std::string error;
        return PlayerData::FromJson(settings.GetString(PlayerData::KEY), error);
    }
    // Called after Load and before the purchase under test. Each XP event adds one entry, so
    // comparing `awards` with a one-element vector checks the amount and also that a purchase of
    // many units raises a single event.
    void RecordAwards() {
        levels->GetGameObject().Keep(levels->AddXpEvent.Connect([this](int xp) { awards.push_back(xp); }));
    }
    std::vector<int> awards;
};

// ---- Paying in -------------------------------------------------------------------------

struct PayCase {
    const char* name;
    double tempMultiplier;
    double amount;
    // The amount times tempMultiplier, for example 50 * 400 = 20000.
    double balanceGain;
    // The amount without the multiplier; it is expected of both the lifetime and the session
    // earnings.
    double savingsGain;
};

// The rows run against one loaded game and their effects add up, so each row compares gains
// against values read just before its own pay-in. For the second row the balance grows by 100 * 20
// = 2000 while both earnings counters grow by 100.
TEST_F(BalanceManagerTest, AddBalanceAppliesTheShortLivedMultiplierToTheBalanceOnly) {
    const PayCase cases[] = {
        {"plain", 1.0, 100.0, 100.0, 100.0},
        {"micromanager press", 20.0, 100.0, 2000.0, 100.0},
        {"two overlapping presses", 400.0, 50.0, 20000.0, 50.0},
        {"nothing", 20.0, 0.0, 0.0, 0.0},
    };
    LoadWithBalance(10.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record().TempMultiplier = c.tempMultiplier;
        const double balanceBefore = balance->Balance;
        const double savingsBefore = Record().LifetimeEarnings;
        const double sessionBefore = balance->SessionEarnings;
        balance->AddBalance(c.amount);
        EXPECT_DOUBLE_EQ(balance->Balance - balanceBefore, c.balanceGain);
        EXPECT_DOUBLE_EQ(Record().LifetimeEarnings - savingsBefore, c.savingsGain);
        EXPECT_DOUBLE_EQ(balance->SessionEarnings - sessionBefore, c.savingsGain);
        EXPECT_EQ(Record().StoredBalance, balance->Balance);
    }
    // Paying in never saves by itself; the next purchase or pause does.
    EXPECT_FALSE(settings.HasKey(PlayerData::KEY));
}

// A refused amount must leave the balance, the record and both earnings counters alone. Negative
// amounts are refused here too, so taking money away has to go through SubtractBalance.
TEST_F(BalanceManagerTest, AddBalanceRefusesAmountsThatAreNotFiniteOrBelowZero) {
    const double refused[] = {NaN, Inf, -Inf, -1.0, -1e300};
    LoadWithBalance(1000.0);
    for (const double amount : refused) {
        SCOPED_TRACE(amount);
        balance->AddBalance(amount);
        EXPECT_EQ(balance->Balance, 1000.0);
        EXPECT_EQ(Record().StoredBalance, 1000.0);
        EXPECT_EQ(Record().LifetimeEarnings, 0.0);
        EXPECT_EQ(balance->SessionEarnings, 0.0);
    }
    // One log line per refused amount, five in all.
    EXPECT_EQ(log.Count("AddBalance refused"), std::size(refused));
    // The end of the game is noticed in a frame, not in AddBalance. Running one shows that the
    // refused infinity never reached the balance.
    Frame();
    EXPECT_FALSE(log.Contains("Balance is infinite: the end of the game"));
}

// The amount itself is finite and so is accepted, but 1.5e308 + 1.5e308 is above the largest
// double, about 1.8e308, and becomes infinity. That infinity is kept and mirrored into the record,
// not rolled back.
TEST_F(BalanceManagerTest, AFiniteSumPastTheTopOfTheRangeEndsTheGameOnce) {
    LoadWithBalance(1.5e308);
    balance->AddBalance(1.5e308);
    EXPECT_TRUE(std::isinf(balance->Balance));
    EXPECT_TRUE(std::isinf(Record().StoredBalance));
    EXPECT_FALSE(balance->IsBalanceFinite());
    // The balance stays infinite through all these frames, so a check without memory would report
    // the end five times.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(log.Count("Balance is infinite: the end of the game"), 1u);
}

// Here the product overflows before any sum: 1e307 * 400 is beyond the double range even though
// the starting balance is 0. Validating the amount alone cannot catch this.
TEST_F(BalanceManagerTest, TheShortLivedMultiplierOverflowingAFiniteAmountAlsoEndsTheGame) {
    LoadWithBalance(0.0);
    Record().TempMultiplier = 400.0;
    balance->AddBalance(1e307);
    EXPECT_TRUE(std::isinf(balance->Balance));
    Frame();
    EXPECT_TRUE(log.Contains("Balance is infinite: the end of the game"));
}

TEST_F(BalanceManagerTest, ABalanceThatIsNotANumberCountsAsTheEndOfTheGame) {
    // A damaged record is the only way in: nothing of the balance manager produces it.
    LoadWithBalance(NaN);
    // NaN is neither finite nor infinite, so a test for infinity alone would let such a balance go
    // on playing.
    EXPECT_FALSE(balance->IsBalanceFinite());
    Frame();
    Frame();
    EXPECT_EQ(log.Count("Balance is infinite: the end of the game"), 1u);
}

// SubtractBalance does not check that the money is there: 100 - 250 leaves -150. Checking that the
// balance covers a price is therefore the job of the buying code. NaN is refused by both calls and
// the last good value, 4, stays.
TEST_F(BalanceManagerTest, SubtractAndSetMirrorIntoTheRecordAndNothingClampsASubtraction) {
    LoadWithBalance(100.0);
    balance->SubtractBalance(250.0);
    EXPECT_EQ(balance->Balance, -150.0);
    EXPECT_EQ(Record().StoredBalance, -150.0);
    balance->SetBalance(4.0);
    EXPECT_EQ(balance->Balance, 4.0);
    EXPECT_EQ(Record().StoredBalance, 4.0);
    balance->SubtractBalance(NaN);
    balance->SetBalance(NaN);
    EXPECT_EQ(balance->Balance, 4.0);
    EXPECT_TRUE(log.Contains("SubtractBalance refused"));
    EXPECT_TRUE(log.Contains("SetBalance refused"));
}

// ---- Buying units ----------------------------------------------------------------------

struct SingleBuyCase {
    const char* name;
    std::optional<int> owned;  // nullopt: the business is not owned
    // A free unit skips the charge but still counts, awards XP and saves.
    bool free;
    double balance;
    double balanceAfter;
    int ownedAfter;
    // The first unit of a business gives 400 XP, a further one 65.
    int xp;
};

class SingleBuyTest : public BalanceManagerTest, public ::testing::WithParamInterface<SingleBuyCase> {};

TEST_P(SingleBuyTest, BuyingOneUnitChargesAwardsCountsAndSaves) {
    const auto& c = GetParam();
    // The row is captured by reference, which works because the parameter object outlives the test
    // body.
    seed = [&c](PlayerData& pd) {
        pd.StoredBalance = c.balance;
        if (c.owned) {
            pd.OwnedGenerators[0] = *c.owned;
        }
    };
    Load();
    RecordAwards();
    const double unitsBefore = UnitsBought();

    balance->BuyGenerator(*generators[0], c.free);

    // The tolerance absorbs rounding in the price, which comes from a power of 1.07. The record is
    // compared exactly on the next line because it must be a copy, not a second calculation.
    EXPECT_NEAR(balance->Balance, c.balanceAfter, 1e-12);
    EXPECT_EQ(Record().StoredBalance, balance->Balance);
    EXPECT_EQ(Record().OwnedGenerators[0], c.ownedAfter);
    EXPECT_EQ(awards, std::vector<int>{c.xp});
    EXPECT_EQ(UnitsBought() - unitsBefore, 1.0);
    // The purchase itself has to write the record; nothing in this test pauses or asks for a save.
    const auto saved = Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->OwnedGenerators.at(0), c.ownedAfter);
    EXPECT_EQ(saved->StoredBalance, balance->Balance);
    // The statistics are stored under their own key, so saving the player record alone would not
    // satisfy this check.
    EXPECT_NE(settings.GetString(StatsCollector::KEY).find(Stats::UNITS_BOUGHT), std::string::npos);
}

// The price of the unit bought with 5 owned.
const double Sixth = 4.0 * std::pow(1.07, 5);

// A balance equal to the price is enough: 4 - 4 leaves 0. The sixth unit costs 4 * 1.07^5, about
// 5.61, leaving about 94.39 of 100. The row names become test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleBuyTest,
    ::testing::Values(SingleBuyCase{"FirstUnitWithExactlyItsPrice", std::nullopt, false, 4.0, 0.0, 1, 400},
                      SingleBuyCase{"ResearchGivesTheFirstUnit", std::nullopt, true, 4.0, 4.0, 1, 400},
                      SingleBuyCase{"OneMoreUnit", 5, false, 100.0, 100.0 - Sixth, 6, 65},
                      SingleBuyCase{"OneMoreUnitForFree", 5, true, 100.0, 100.0, 6, 65}),
    [](const auto& info) { return std::string(info.param.name); });

// A balance of 1 covers neither the first unit at 4 nor the sixth at about 5.61.
TEST_F(BalanceManagerTest, AUnitTheBalanceDoesNotCoverIsRefusedAndChangesNothing) {
    LoadWithBalance(1.0);
    RecordAwards();
    const double unitsBefore = UnitsBought();
    // The order matters: 0 has to come first, because nothing in the loop takes units away again.
    for (const int owned : {0, 5}) {
        SCOPED_TRACE(owned == 0 ? "the first unit" : "a further unit");
        if (owned > 0) {
            Own(owned);
        }
        balance->BuyGenerator(*generators[0], false);
        EXPECT_EQ(balance->Balance, 1.0);
        // The entry is looked up with count and at because a business that is not owned has none,
        // and reading it with [] would create one and alter the record under test.
        EXPECT_EQ(Record().OwnedGenerators.count(0) ? Record().OwnedGenerators.at(0) : 0, owned);
    }
    EXPECT_TRUE(awards.empty());
    EXPECT_EQ(UnitsBought(), unitsBefore);
    EXPECT_FALSE(Saved().has_value());
    EXPECT_EQ(log.Count("BuyGenerator refused business 0: the balance 1 does not cover"), 2u);
}

struct MultiBuyCase {
    const char* name;
    std::optional<int> owned;
    int count;
    double balance;
    // The new total owned, not the number bought: 10 more on top of 5 returns 15. 0 means the
    // purchase was refused.
    int returned;
    double charged;  // with returned 0 nothing changes
    // Covers the whole purchase: ten further units give 10 * 65 = 650, the first ten give 10 * 400
    // = 4000.
    int xp;
};

// The sum of the prices of the units owned+1 ... owned+count, added one by one.
double PriceSum(int owned, int count) {
    double total = 0.0;
    // k is the number already owned when a unit is bought, so unit k + 1 costs 4 * 1.07^k.
    // PriceSum(5, 10) adds the powers 5 to 14 and comes to about 77.51.
    for (int k = owned; k < owned + count; ++k) {
        total += 4.0 * std::pow(1.07, k);
    }
    return total;
}

class MultiBuyTest : public BalanceManagerTest, public ::testing::WithParamInterface<MultiBuyCase> {};

TEST_P(MultiBuyTest, BuyingSeveralUnitsChargesTheSumOfTheirPricesOrChangesNothing) {
    const auto& c = GetParam();
    seed = [&c](PlayerData& pd) {
        pd.StoredBalance = c.balance;
        if (c.owned) {
            pd.OwnedGenerators[0] = *c.owned;
        }
    };
    Load();
    RecordAwards();
    const double unitsBefore = UnitsBought();

    EXPECT_EQ(balance->BuyGenerator(*generators[0], c.count, false), c.returned);

    // The tolerance scales with the balance, since a summed price may differ slightly from the one
    // the manager computes. It stays tight enough for the row that starts with a millionth more
    // than the price: the expected remainder is about 5.5e-5, the tolerance about 5.5e-8.
    EXPECT_NEAR(balance->Balance, c.balance - c.charged, 1e-9 * c.balance);
    EXPECT_EQ(Record().StoredBalance, balance->Balance);
    // A purchase is all or nothing. With too little money no part of the count is bought, no XP
    // event fires, the statistics stand still and nothing is saved.
    if (c.returned == 0) {
        const auto& owned = Record().OwnedGenerators;
        EXPECT_EQ(owned.count(0) ? owned.at(0) : 0, c.owned.value_or(0));
        EXPECT_TRUE(awards.empty());
        EXPECT_EQ(UnitsBought(), unitsBefore);
        EXPECT_FALSE(settings.HasKey(PlayerData::KEY));
    } else {
        EXPECT_EQ(Record().OwnedGenerators[0], c.returned);
        EXPECT_EQ(awards, std::vector<int>{c.xp});
        EXPECT_EQ(UnitsBought() - unitsBefore, c.count);
        const auto saved = Saved();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->OwnedGenerators.at(0), c.returned);
    }
}

// The second row is 0.1 percent short of about 77.51 and must fail. The last two rows separate two
// ways of pricing: the first ten units together cost about 55.27, the eleventh alone about 7.87,
// so a balance of 7.87 must be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiBuyTest,
    ::testing::Values(MultiBuyCase{"TenMoreWithEnoughMoney", 5, 10, 1000.0, 15, PriceSum(5, 10), 650},
                      MultiBuyCase{"TenMoreWithTooLittle", 5, 10, PriceSum(5, 10) * 0.999, 0, 0.0, 0},
                      // A business not owned yet sells its first ten units at their summed prices, not at
                      // the price of the eleventh unit alone.
                      MultiBuyCase{"FirstTenAtTheirSummedPrice", std::nullopt, 10, PriceSum(0, 10) * 1.000001, 10,
                                   PriceSum(0, 10), 4000},
                      MultiBuyCase{"FirstTenWithOnlyTheEleventhUnitsPrice", std::nullopt, 10, 4.0 * std::pow(1.07, 10),
                                   0, 0.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Shown and charged price have to match to the last bit. A slightly higher charge would be refused
// and a slightly lower one would leave a remainder.
TEST_F(BalanceManagerTest, AnOwnedBusinessIsChargedExactlyThePriceItsButtonShows) {
    seed = [](PlayerData& pd) {
        pd.StoredBalance = 1e6;
        pd.OwnedGenerators[0] = 37;
    };
    Load();
    Generator& gen = *generators[0];
    gen.State = GeneratorState::Active;
    for (const int count : {1, 10, 100}) {
        SCOPED_TRACE(count);
        // Recalculated on each pass because the earlier purchases raise the count: 37 owned, then
        // 38, then 48.
        const double shown = gen.CalculatePrice(count, Record().OwnedGenerators[0]);
        balance->SetBalance(shown);
        // An assertion that stops the test, since after a refusal the balance would still hold the
        // shown price and the next check would say nothing useful.
        ASSERT_GT(balance->BuyGenerator(gen, count, false), 0);
        EXPECT_EQ(balance->Balance, 0.0);
    }
}

// Both numbers pass the top of int, 2147483647. The count starts 5 below it, and the award would
// be 40,000,000 * 65 = 2.6 billion. Each has to stop at the top instead of wrapping to a negative
// value.
TEST_F(BalanceManagerTest, HugeFreeGrantsSaturateTheAwardAndTheCount) {
    seed = [](PlayerData& pd) { pd.OwnedGenerators[0] = IntMax - 5; };
    Load();
    RecordAwards();
    // 40 million units at 65 XP each is past the int range: the award stops at its top.
    EXPECT_EQ(balance->BuyGenerator(*generators[0], 40'000'000, true), IntMax);
    EXPECT_EQ(awards, std::vector<int>{IntMax});
    // A negative value here would mean the XP sum wrapped around while the huge award was turned
    // into levels.
    EXPECT_EQ(Record().CurrentXP >= 0, true);
    EXPECT_GE(Record().Level, 2);
}

// Counts of 0 and below buy nothing whatever the price. The last two calls use valid quantities
// and fail on the price instead. The balance of 1e9 rules out a lack of money as the reason.
TEST_F(BalanceManagerTest, NonsenseQuantitiesAndUnsoundPricesBuyNothing) {
    businesses = {test::BusinessSetup{0, 4.0, 1.0, 5.0, 4.0f}};  // a factor of 1 divides by zero
    seed = [](PlayerData& pd) {
        pd.StoredBalance = 1e9;
        pd.OwnedGenerators[0] = 3;
    };
    Load();
    EXPECT_EQ(balance->BuyGenerator(*generators[0], 0, false), 0);
    EXPECT_EQ(balance->BuyGenerator(*generators[0], -5, false), 0);
    EXPECT_EQ(balance->BuyGenerator(*generators[0], 2, false), 0);
    balance->BuyGenerator(*generators[0], false);
    EXPECT_EQ(balance->Balance, 1e9);
    EXPECT_EQ(Record().OwnedGenerators[0], 3);
    EXPECT_TRUE(log.Contains("is not a sound amount"));
}

// ---- Lookups and the reset preview -----------------------------------------------------

TEST_F(BalanceManagerTest, FindGeneratorFindsTheFirstBusinessWithTheIdOrNone) {
    // The ids differ from the positions 0 and 1, so a lookup by index would not pass.
    businesses = {test::BusinessSetup{3}, test::BusinessSetup{7}};
    Load();
    EXPECT_EQ(balance->FindGenerator(7), generators[1]);
    EXPECT_EQ(balance->FindGenerator(3), generators[0]);
    EXPECT_EQ(balance->FindGenerator(5), nullptr);
}

// The rows fit 150 * sqrt(savings / 1e15) - investors. For the first, sqrt(4) * 150 = 300, less
// the 100 already held, gives 200; for 1e13, sqrt(0.01) * 150 = 15.
TEST_F(BalanceManagerTest, CalcBonusPercentageIsTheInvestorsAResetWouldAdd) {
    struct Case {
        double savings;
        double investors;
        double expected;
    };
    const Case cases[] = {{4e15, 100.0, 200.0}, {1e15, 0.0, 150.0}, {0.0, 0.0, 0.0}, {1e13, 0.0, 15.0}};
    Load();
    for (const auto& c : cases) {
        Record().LifetimeEarnings = c.savings;
        Record().Investors = c.investors;
        EXPECT_DOUBLE_EQ(balance->CalcBonusPercentage(), c.expected) << c.savings;
    }
}

// ---- Start -----------------------------------------------------------------------------

TEST(BalanceManagerCurrencyTest, PricesHaveTheDefaultSignBeforeTheStartRestoresTheStoredOne) {
    // Constructed without the fixture, so no start has run and no settings have been read.
    BalanceManager notStarted;
    EXPECT_EQ(notStarted.Currency.CurrencySign(), Currencies::DefaultCurrency().CurrencySign());
    // Without this check, two empty signs would compare equal above and the test would pass for
    // nothing.
    EXPECT_FALSE(notStarted.Currency.CurrencySign().empty());
}

// Both businesses have stored event factors but only business 0 is owned. Its cycle time goes from
// 4 to 4 * 2 = 8 and its efficiency to 0.5; business 1 keeps 4 and 1 although the record holds 3
// and 0.25 for it.
TEST_F(BalanceManagerTest, StartRestoresBalanceCurrencyAndTheEventFactorsOfOwnedBusinessesOnly) {
    businesses = {test::BusinessSetup{0}, test::BusinessSetup{1}};
    settings.SetString(LocalData::CurrencyPrefKey, Currencies::RON().CurrencySign());
    seed = [](PlayerData& pd) {
        pd.StoredBalance = 1234.5;
        pd.LifetimeEarnings = 9e9;
        pd.OwnedGenerators[0] = 3;
        pd.Efficiencies[0] = 0.5f;
        pd.Speeds[0] = 2.0f;
        pd.Efficiencies[1] = 0.25f;
        pd.Speeds[1] = 3.0f;
    };
    Load();
    EXPECT_TRUE(balance->Initialized);
    EXPECT_EQ(balance->Balance, 1234.5);
    EXPECT_EQ(balance->LifeTimeSavings, 9e9);
    EXPECT_EQ(balance->Currency.CurrencySign(), Currencies::RON().CurrencySign());
    EXPECT_EQ(generators[0]->Efficency, 0.5f);
    EXPECT_EQ(generators[0]->TimeToGenerate, 8.0f);
    EXPECT_EQ(generators[1]->Efficency, 1.0f);
    EXPECT_EQ(generators[1]->TimeToGenerate, 4.0f);
    // Without a manager there is nothing to pay for the time away.
    EXPECT_FALSE(balance->WasOfflineBalanceGenerated);
    EXPECT_EQ(balance->OfflineBalance, 0.0);
    EXPECT_FALSE(log.Contains("AddBalance from BalanceManager::Start()"));
}

TEST_F(BalanceManagerTest, StartWithAManagerPaysTheTimeSinceTheLastUpdateBeforeTheFirstRefresh) {
    // Ten units of 5 per 4-second cycle, away two hours: 1800 cycles of 50.
    LocalData(settings, nullptr).SetLastUpdateBalance(Noon - Hours(2));
    seed = [](PlayerData& pd) {
        pd.StoredBalance = 100.0;
        pd.OwnedGenerators[0] = 10;
        pd.HiredManagers[0] = true;
    };
    Load();
    // The hired manager makes the difference: the start without one leaves this flag false.
    EXPECT_TRUE(balance->WasOfflineBalanceGenerated);
    EXPECT_EQ(balance->OfflineBalance, 90000.0);
    // The time away is a float in seconds, so it gets a small tolerance; the pay is expected to be
    // exactly 90000.
    EXPECT_NEAR(balance->OfflineTime, 7200.0f, 0.1f);
    EXPECT_EQ(balance->Balance, 90100.0);
    // Pay for time away counts as earnings, while the 100 already in the record does not.
    EXPECT_EQ(Record().LifetimeEarnings, 90000.0);
    EXPECT_TRUE(log.Contains("AddBalance from BalanceManager::Start() -> 90000"));
}

struct StampCase {
    const char* name;
    std::optional<std::string> stamp;  // nullopt: no stamp stored
};

class StartStampTest : public BalanceManagerTest, public ::testing::WithParamInterface<StampCase> {};

// The business and its manager are the same as in the test that pays 90000, so the stamp alone
// decides that nothing is paid.
TEST_P(StartStampTest, StartPaysNothingForAStampNeverStoredOrAClockMovedBack) {
    if (GetParam().stamp) {
        settings.SetString(LocalData::LastUpdateTimeKey, *GetParam().stamp);
    }
    seed = [](PlayerData& pd) {
        pd.StoredBalance = 100.0;
        pd.OwnedGenerators[0] = 10;
        pd.HiredManagers[0] = true;
    };
    Load();
    // The flag says that the calculation ran, not that it paid something.
    EXPECT_TRUE(balance->WasOfflineBalanceGenerated);
    // A stamp three hours ahead would give -10800 seconds by plain subtraction; the time away must
    // come out as 0, not negative.
    EXPECT_EQ(balance->OfflineTime, 0.0f);
    EXPECT_EQ(balance->OfflineBalance, 0.0);
    EXPECT_EQ(balance->Balance, 100.0);
    EXPECT_EQ(Record().LifetimeEarnings, 0.0);
}

// A stamp three hours after the clock: the clock was moved back behind it.
const std::string ThreeHoursAhead = (test::BalanceFixture::Noon + std::chrono::hours(3)).ToSettingsText();

// Both default texts stand for "never stored". Taken as real dates they would pay for an enormous
// absence.
INSTANTIATE_TEST_SUITE_P(Cases, StartStampTest,
                         ::testing::Values(StampCase{"NoStamp", std::nullopt},
                                           StampCase{"TheStoredDefault", std::string(LocalData::NeverSetText)},
                                           StampCase{"TheOlderDefault", std::string("1337/1/1")},
                                           StampCase{"AClockMovedBackThreeHours", ThreeHoursAhead}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pause has to take the balance as it is at that moment, 777 + 23 = 800, not the one the game
// started with.
TEST_F(BalanceManagerTest, PauseKeepsTheLastBalance) {
    LoadWithBalance(777.0);
    balance->AddBalance(23.0);
    engine.NotifyPause(true);
    EXPECT_EQ(Record().LastPauseBalance, 800.0);
}

}  // namespace
}  // namespace fe
