/*
 * Checks how LocalData maps its properties to storage: the key and type each is written with, the
 * default read when nothing is stored, and the treatment of values that cannot be read. Tests set
 * through the property and look at the raw key, or plant a raw value and read the property. The
 * money properties go to a linked PlayerData instead of the settings. Tables carry the properties
 * that follow the same pattern, and a captured log shows that a bad value is reported once however
 * often it is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/Currencies.h"
#include "economy/Currency.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/SqliteSettings.h"
#include "support/TestLog.h"

namespace fe {
namespace {

using engine::DateTime;

// local is given the settings, the record and the log, so it is declared after them and destroyed
// first.
class LocalDataTest : public ::testing::Test {
protected:
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    PlayerData pdata;
    LocalData local{settings, &pdata, &log};
};

// The accessors are std::function because those of a flag use bool and those of a number use int;
// plain member pointers would have two types and could not share a row.
struct IntProperty {
    const char* key;
    int defaultValue;
    std::function<int(const LocalData&)> get;
    std::function<void(LocalData&, int)> set;
};

// Booleans are read and written as ints 0/1, so they share the table.
std::vector<IntProperty> IntProperties() {
    auto flag = [](bool (LocalData::*get)() const, void (LocalData::*set)(bool)) {
        // Wraps the bool accessors so that true reads as 1, false as 0, and any number but 0 is
        // set as true.
        return std::pair{std::function<int(const LocalData&)>([get](const LocalData& l) { return (l.*get)() ? 1 : 0; }),
                         std::function<void(LocalData&, int)>([set](LocalData& l, int v) { (l.*set)(v != 0); })};
    };
    auto number = [](int (LocalData::*get)() const, void (LocalData::*set)(int)) {
        return std::pair{std::function<int(const LocalData&)>([get](const LocalData& l) { return (l.*get)(); }),
                         std::function<void(LocalData&, int)>([set](LocalData& l, int v) { (l.*set)(v); })};
    };
    std::vector<IntProperty> rows;
    // accessors is the pair made by flag or number: first reads, second writes.
    auto add = [&rows](const char* key, int def, auto accessors) {
        rows.push_back({key, def, accessors.first, accessors.second});
    };
    add("FirstTimeRun", 1, flag(&LocalData::IsFirstTimeLaunch, &LocalData::SetIsFirstTimeLaunch));
    add("resets", 0, number(&LocalData::Resets, &LocalData::SetResets));
    add("CurrentTutorialStep", 0, number(&LocalData::CurrentTutorialStep, &LocalData::SetCurrentTutorialStep));
    add("TutorialIntroComplete", 0, flag(&LocalData::TutorialIntroComplete, &LocalData::SetTutorialIntroComplete));
    add("TutorialManagersComplete", 0,
        flag(&LocalData::TutorialManagersComplete, &LocalData::SetTutorialManagersComplete));
    add("TutorialUpgradesComplete", 0,
        flag(&LocalData::TutorialUpgradesComplete, &LocalData::SetTutorialUpgradesComplete));
    add("TutorialInvestorsComplete", 0,
        flag(&LocalData::TutorialInvestorsComplete, &LocalData::SetTutorialInvestorsComplete));
    add("FreeGameTries", 0, number(&LocalData::FreeGameTries, &LocalData::SetFreeGameTries));
    add("AdvertisementMultiplier", 2,
        number(&LocalData::AdvertisementMultiplier, &LocalData::SetAdvertisementMultiplier));
    add("Gender", 1, number(&LocalData::Gender, &LocalData::SetGender));
    return rows;
}

TEST_F(LocalDataTest, IntAndFlagPropertiesHaveTheirDefaultsAndKeys) {
    for (const auto& p : IntProperties()) {
        SCOPED_TRACE(p.key);
        // Read before anything is written, so this is the default for an absent key.
        EXPECT_EQ(p.get(local), p.defaultValue);
        // Picks a value that differs from the default: 1 for a default of 0, and 0 for a default
        // of 1 or 2. With an equal value, a setter that stores nothing would go unnoticed.
        const int other = p.defaultValue == 0 ? 1 : 0;
        p.set(local, other);
        EXPECT_EQ(settings.TypeOf(p.key), engine::ISettings::ValueType::Int);
        // The fallback -1 is neither 0 nor 1, so an absent key cannot pass for the written value.
        EXPECT_EQ(settings.GetInt(p.key, -1), other);
        EXPECT_EQ(p.get(local), other);
    }
    // Neither an absent key nor a well-typed value is worth a log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalDataTest, FirstLaunchIsTrueUntilStoredOtherwise) {
    EXPECT_TRUE(local.IsFirstTimeLaunch());
    local.SetIsFirstTimeLaunch(false);
    EXPECT_FALSE(local.IsFirstTimeLaunch());
    // The stored flag is tested against 0, not compared with 1.
    settings.SetInt("FirstTimeRun", 7);
    EXPECT_TRUE(local.IsFirstTimeLaunch());
}

TEST_F(LocalDataTest, AnyNonZeroIntIsTrue) {
    settings.SetInt("TutorialIntroComplete", -3);
    EXPECT_TRUE(local.TutorialIntroComplete());
}

TEST_F(LocalDataTest, TextPropertiesHaveTheirDefaultsAndKeys) {
    // Both defaults must be read before the setters below store something else.
    EXPECT_EQ(local.StoredBalanceString(), "4");
    EXPECT_EQ(local.StoredCurrencyString(), "$");
    local.SetStoredBalanceString("12");
    local.SetStoredCurrencyString("€");
    EXPECT_EQ(settings.GetString("BIGINT_BALANCE"), "12");
    EXPECT_EQ(settings.GetString("STRING_CURRENCY"), "€");
    EXPECT_EQ(local.StoredCurrencyString(), "€");
}

// The date accessors share one signature, so plain member pointers are enough here.
struct DateProperty {
    const char* key;
    DateTime (LocalData::*get)() const;
    void (LocalData::*set)(const DateTime&);
};

const DateProperty DateProperties[] = {
    {"DATE_LAST_UPDATE_BALLANCE", &LocalData::LastUpdateBalance, &LocalData::SetLastUpdateBalance},
    {"LAST_PAUSE", &LocalData::LastPauseTime, &LocalData::SetLastPauseTime},
    {"TriesRefundDate", &LocalData::TriesRefundDate, &LocalData::SetTriesRefundDate},
    {"NextEventTime", &LocalData::NextEventTime, &LocalData::SetNextEventTime},
};

TEST_F(LocalDataTest, DatesAreNeverSetUntilStoredAndKeepWholeSeconds) {
    // The fraction of a second and the last argument leave no trace in the stored text. The date
    // read back therefore equals the same civil time built without them.
    const DateTime moment = DateTime::FromCivil(2026, 12, 23, 13, 5, 9, 4'000'000, 60);
    for (const auto& p : DateProperties) {
        SCOPED_TRACE(p.key);
        const DateTime before = (local.*p.get)();
        EXPECT_TRUE(LocalData::IsNeverSet(before));
        EXPECT_EQ(before, DateTime::FromCivil(1337, 3, 3));
        (local.*p.set)(moment);
        EXPECT_EQ(settings.GetString(p.key), "2026-12-23 13:05:09");
        const DateTime after = (local.*p.get)();
        EXPECT_EQ(after, DateTime::FromCivil(2026, 12, 23, 13, 5, 9));
        EXPECT_FALSE(LocalData::IsNeverSet(after));
    }
}

TEST_F(LocalDataTest, StoredDefaultTextsReadAsNeverSet) {
    // 1337/1/1 is another day than the 1337-03-03 that an absent key gives, so IsNeverSet cannot
    // be a plain comparison with that one date.
    for (const char* text : {"1337/3/3", "1337/1/1", "3/3/1337 12:00:00 AM"}) {
        settings.SetString("LAST_PAUSE", text);
        EXPECT_TRUE(LocalData::IsNeverSet(local.LastPauseTime())) << text;
    }
}

TEST_F(LocalDataTest, UnreadableDateCountsAsNeverSetAndIsLoggedOnce) {
    settings.SetString("NextEventTime", "next tuesday");
    EXPECT_EQ(local.NextEventTime(), LocalData::NeverSet());
    // The second read must give the same result without adding a second line.
    EXPECT_EQ(local.NextEventTime(), LocalData::NeverSet());
    EXPECT_EQ(log.Count("\"NextEventTime\" holds \"next tuesday\""), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LocalDataTest, WrongTypedValuesGiveTheDefaultAndOneLogLine) {
    settings.SetString("resets", "three");
    // A float is the wrong type even when it is whole: Gender reads as its default 1, not as 2.
    settings.SetFloat("Gender", 2.0f);
    settings.SetInt("STRING_CURRENCY", 5);
    settings.SetInt("LAST_PAUSE", 5);
    // Three rounds over four damaged keys make twelve reads but only four lines, one for each key.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(local.Resets(), 0);
        EXPECT_EQ(local.Gender(), 1);
        EXPECT_EQ(local.StoredCurrencyString(), "$");
        EXPECT_TRUE(LocalData::IsNeverSet(local.LastPauseTime()));
    }
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Count("\"resets\""), 1u);
    EXPECT_EQ(log.Count("\"Gender\""), 1u);
}

TEST_F(LocalDataTest, MoneyPropertiesAreFieldsOfThePlayerRecord) {
    local.SetStoredBalance(12.5);
    local.SetLifetimeSavings(100.0);
    local.SetLastPauseBalance(7.0);
    EXPECT_EQ(pdata.StoredBalance, 12.5);
    EXPECT_EQ(pdata.LifetimeEarnings, 100.0);
    EXPECT_EQ(pdata.LastPauseBalance, 7.0);
    // The link works both ways: a change made directly in the record shows through LocalData at
    // once.
    pdata.StoredBalance = 99.0;
    EXPECT_EQ(local.StoredBalance(), 99.0);
    EXPECT_FALSE(settings.HasKey("BIGINT_BALANCE"));
    EXPECT_FALSE(settings.HasKey("LIFETIME_SAVINGS"));
}

TEST_F(LocalDataTest, MoneyPropertiesWithoutARecordReadTheNewState) {
    // Without a record the setter has nowhere to write, so the 12.5 is dropped and the getter
    // gives the 4.0 of a new player.
    LocalData detached(settings, nullptr);
    detached.SetStoredBalance(12.5);
    EXPECT_EQ(detached.StoredBalance(), 4.0);
    EXPECT_EQ(detached.LifetimeSavings(), 0.0);
    EXPECT_EQ(detached.LastPauseBalance(), 0.0);
}

TEST_F(LocalDataTest, StoredCurrencyFollowsTheStoredSign) {
    EXPECT_EQ(local.StoredCurrency().CurrencySign(), "$");
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"RON", "RON"}, {"$", "$"}, {"Investors", "$"}, {"ron", "$"}, {"", "$"}};
    // The sign must match exactly: "ron" in small letters, the word "Investors" and an empty text
    // all fall back to "$".
    for (const auto& c : cases) {
        settings.SetString(LocalData::CurrencyPrefKey, c.stored);
        EXPECT_EQ(local.StoredCurrency().CurrencySign(), c.shown) << "stored: " << c.stored;
    }
    local.SetStoredCurrency(Currencies::RON());
    EXPECT_EQ(settings.GetString(LocalData::CurrencyPrefKey), "RON");
}

// A value of another type reads as the default, but is kept under a backup key first, so
// the next write of the key cannot lose it.
TEST_F(LocalDataTest, AValueOfTheWrongTypeIsKeptAside) {
    settings.SetString("resets", "5");
    settings.SetInt("LAST_PAUSE", 3);
    EXPECT_EQ(local.Resets(), 0);
    EXPECT_TRUE(LocalData::IsNeverSet(local.LastPauseTime()));
    // This write replaces the text "5" with the int 1. The backup made by the read above is then
    // the only place that still holds it.
    local.SetResets(1);
    EXPECT_EQ(settings.GetString("resets.damaged"), "5");
    EXPECT_EQ(settings.GetString("LAST_PAUSE.damaged"), "3");
    EXPECT_EQ(log.Count("\"resets.damaged\""), 1u);
    EXPECT_EQ(local.Resets(), 1);
}

}  // namespace
}  // namespace fe
