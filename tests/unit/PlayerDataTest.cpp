/*
 * Checks how the player's record travels between memory, its JSON document and the settings store.
 * Some tests use ToJson and FromJson on text alone; others go through Save and Load on an
 * in-memory database, where loading also takes over money from older keys, mends impossible
 * values, sets unreadable text aside under a backup key and logs what it did. The fixture's
 * settings and log are shared by the steps of a test, so loops over cases clear or replace the
 * stored data first. The last test keeps one record alive through a chain of changes and compares
 * each rewritten document with one written from a fresh copy.
 */
#include <gtest/gtest.h>

#include "support/PinnedTimeZone.h"
#include "support/TestLog.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "economy/OLD_LocalData.h"
#include "economy/PlayerData.h"
#include "engine/SqliteSettings.h"

namespace fe {
namespace {

// Infinity is a legal balance here; the document holds it as the text "Infinity", because JSON has
// no number for it.
constexpr double Inf = std::numeric_limits<double>::infinity();

// Compared as a whole string, so member order, number format and defaults are all pinned. A member
// added to the record, or a changed default, has to be entered here at the position where ToJson
// writes it. The "RandomState" value is the one that unseeded records share.
const std::string NewStateDocument =
    R"({"ResearchedGenerators":{"0":true,"1":true,"2":true,"3":true,"4":true,"5":true,"6":true,"7":true,"8":true},)"
    R"("OwnedGenerators":{},"EnhancedGenerators":[],"TimeMultipliers":{},"ProfitMultipliers":{},)"
    R"("PermanentTimeMultipliers":{},"PermanentProfitMultipliers":{},"HiredManagers":{},"HiredManagerType":{},)"
    R"("Efficiencies":{},"Speeds":{},"CompletedAchievements":[],"EarnedBadges":[],"BoughtUpgrades":[],)"
    R"("ProfitUpgradeLevel":{},"SpeedUpgradeLevel":{},"AchiPoints":0,"Investors":0.0,"GlobalProfitMultiplier":1.0,)"
    R"("GlobalSpeedMultiplier":1.0,"PermanentProfitMultiplier":1.0,"PermanentSpeedMultiplier":1.0,"Level":1,)"
    R"("CurrentXP":0,"XPLevelLimit":2000,"IsQuickBuyResearched":false,"ConsecutiveDaysEntered":0,)"
    R"("CurrentOfferExpires":"0001-01-01T00:00:00","DailyBonusGathered":false,)"
    R"("DateOfferClicked":"0001-01-01T00:00:00","WatchAdStarted":"0001-01-01T00:00:00",)"
    R"("InvestorEffectiveness":0.01,"AvailableRewards":0,"MaxTries":3,"HasMicromanager":false,"SessionCount":0,)"
    R"("UserRated":false,"CurrentPromotionIndex":0,"CurrentFlashSale":null,"FreeCoinsFB":false,"FreeCoinsTW":false,)"
    R"("LifetimeEarnings":0.0,"StoredBalance":4.0,"LastPauseBalance":0.0,"LocalDataPorted":false,)"
    R"("TempMultiplier":1.0,"GameFinished":0,"RandomState":"5eedf00dcafe1234",)"
    R"("BalanceSavedAt":"0001-01-01T00:00:00"})";

// Replaces the first match only and returns the text unchanged when there is none. Callers pass
// "{" to slip members in behind the outermost brace: {"Level":5} with {"AchiPoints":3, becomes
// {"AchiPoints":3,"Level":5}.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A mid-game record with every kind of member filled, offsets and fractions included.
PlayerData FilledState() {
    PlayerData d;
    // A new record already has 0 to 8 researched, so this makes ten entries; a later test counts
    // them to show that the stored map was taken and not reset.
    d.ResearchedGenerators[9] = true;
    d.OwnedGenerators = {{0, 125}, {3, 7}};
    d.EnhancedGenerators = {2, 5};
    d.TimeMultipliers = {{0, 2.0}, {1, 0.1}};
    d.ProfitMultipliers = {{4, 3.5}};
    d.PermanentTimeMultipliers = {{2, 1.25}};
    d.PermanentProfitMultipliers = {{2, 1e300}};
    d.HiredManagers = {{0, true}, {1, false}};
    d.HiredManagerType = {{0, 2}};
    // 0.7 has no exact float form. It has to be written as the shortest text for a float, not as
    // the longer digits of the same value widened to double.
    d.Efficiencies = {{3, 0.7f}};
    d.Speeds = {{3, 1.3f}};
    d.CompletedAchievements = {1, 2, 3};
    d.EarnedBadges = {4};
    d.BoughtUpgrades = {10, 11, 400};
    d.ProfitUpgradeLevel = {{1, 3}};
    d.SpeedUpgradeLevel = {{1, 4}};
    d.AchiPoints = 120;
    d.Investors = 123456789.125;
    d.GlobalProfitMultiplier = 3.0;
    d.GlobalSpeedMultiplier = 2.5;
    d.PermanentProfitMultiplier = 6.0;
    d.PermanentSpeedMultiplier = 1.5;
    d.Level = 12;
    d.CurrentXP = 345;
    d.XPLevelLimit = 9000;
    d.IsQuickBuyResearched = true;
    d.ConsecutiveDaysEntered = 4;
    d.CurrentOfferExpires = engine::DateTime::FromCivil(2017, 5, 5, 0, 0, 0, 0, 120);
    d.DailyBonusGathered = true;
    // The last two arguments are the fraction in ticks, seven decimal digits of a second, and the
    // offset in minutes. This one is written as 2017-05-04T12:34:56.1234567+02:00.
    d.DateOfferClicked = engine::DateTime::FromCivil(2017, 5, 4, 12, 34, 56, 1234567, 120);
    d.WatchAdStarted = engine::DateTime::FromCivil(2017, 1, 4, 8, 0, 0, 5'000'000, 60);
    d.InvestorEffectiveness = 0.03f;
    d.AvailableRewards = 2;
    d.MaxTries = 5;
    d.HasMicromanager = true;
    d.SessionCount = 33;
    d.UserRated = true;
    d.CurrentPromotionIndex = 3;
    FlashSaleItem sale;
    StoreListing listing;
    listing.Price = 17.99;
    listing.Coins = 250;
    listing.HasBonus = true;
    listing.BonusType = RewardType::ProfitUpgrade;
    listing.BonusValue = 4;
    // The quotes and the backslash make the writer escape and the reader unescape.
    listing.StoreIdentifier = "promo \"quoted\" \\ id";
    listing.IsPromotion = true;
    listing.AmountSaved = 10.0f;
    sale.Listing = listing;
    sale.ShouldHide = true;
    sale.ExpirationDate = engine::DateTime::FromCivil(2017, 5, 5, 0, 34, 56, 0, 120);
    // Set here, with the picture below, only so that the round trip can show that neither is
    // stored.
    sale.ActiveOnScreen = true;
    sale.Picture = "profit";
    d.CurrentFlashSale = sale;
    d.FreeCoinsFB = true;
    d.FreeCoinsTW = true;
    d.LifetimeEarnings = 9.87e45;
    d.StoredBalance = 1.5e40;
    d.LastPauseBalance = 1.25e39;
    d.LocalDataPorted = true;
    // The document does carry this value, but Load puts it back to 1.0, so tests that compare
    // after a Load have to allow for that.
    d.TempMultiplier = 20.0;
    d.GameFinished = 1;
    return d;
}

// A failed parse is recorded as a test failure and a new record is returned, so the caller can go
// on without touching an empty optional. No fault list is passed, so members that were skipped do
// not show up here; tests about them call FromJson themselves.
PlayerData Read(const std::string& text) {
    std::string error;
    auto d = PlayerData::FromJson(text, error);
    EXPECT_TRUE(d.has_value()) << error;
    return d.value_or(PlayerData());
}

class PlayerDataTest : public ::testing::Test {
protected:
    // Date-times read back as local times, so the zone is pinned for exact comparisons.
    test::PinnedTimeZone _zone;

    // Does what a restart of the game would do: a new record, bound to the same store, knows only
    // what was saved. Whatever a test finds in the result has therefore been through the settings.
    PlayerData LoadStored() {
        PlayerData d(settings, log);
        d.Load();
        return d;
    }

    // The log has to be declared before the settings, which are constructed with it. The
    // ":memory:" name gives each test a private SQLite database that ends with the fixture.
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
};

// An unbound record is used on purpose: it has the default generator state, whereas a bound one
// starts a sequence of its own and would not match the fixed text.
TEST_F(PlayerDataTest, NewStateWritesTheGoldenDocument) { EXPECT_EQ(PlayerData().ToJson(), NewStateDocument); }

TEST_F(PlayerDataTest, NewDeviceLoadsNewStateAndFirstSaveWritesIt) {
    PlayerData d = LoadStored();
    // Set even though there were no older keys to take over, so that the takeover is not tried
    // again once this record is saved.
    EXPECT_TRUE(d.LocalDataPorted);
    EXPECT_EQ(d.StoredBalance, 4.0);
    EXPECT_EQ(d.LifetimeEarnings, 0.0);
    EXPECT_EQ(d.LastPauseBalance, 0.0);
    EXPECT_EQ(d.Level, 1);
    // Read after the load, so that the comparison below covers the flushes of the one Save alone.
    const auto flushes = settings.FlushCount();
    d.Save();
    EXPECT_EQ(settings.FlushCount(), flushes + 1);
    // A new device draws from a sequence of its own, not from the state unseeded records share.
    EXPECT_NE(d.Random.State(), engine::GameRandom::DEFAULT_STATE);
    // Only the takeover flag and the generator state may differ from the golden text.
    // "BalanceSavedAt" keeps its default, so Save itself must not stamp it.
    const std::string expected = Replace(
        Replace(NewStateDocument, R"("LocalDataPorted":false)", R"("LocalDataPorted":true)"),
        R"("RandomState":"5eedf00dcafe1234")", R"("RandomState":")" + d.Random.StateText() + "\"");
    EXPECT_EQ(settings.GetString(PlayerData::KEY), expected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerDataTest, FilledStateRoundTripsThroughTheDocument) {
    const PlayerData original = FilledState();
    const std::string text = original.ToJson();
    const PlayerData back = Read(text);
    // Equal text alone would not notice a member that is never written, because it would be
    // missing from both sides. The comparisons of fields below cover that for a few members of
    // different kinds.
    EXPECT_EQ(back.ToJson(), text);
    EXPECT_EQ(back.OwnedGenerators, original.OwnedGenerators);
    EXPECT_EQ(back.Efficiencies, original.Efficiencies);
    EXPECT_EQ(back.DateOfferClicked, original.DateOfferClicked);
    // Checked apart from the line above because two date-times can compare equal and still carry
    // different offsets.
    EXPECT_EQ(back.DateOfferClicked.OffsetMinutes(), 120);
    ASSERT_TRUE(back.CurrentFlashSale.has_value());
    EXPECT_TRUE(back.CurrentFlashSale->SameStoredState(*original.CurrentFlashSale));
    // The screen-only fields of the flash sale are not part of the record.
    EXPECT_FALSE(back.CurrentFlashSale->ActiveOnScreen);
    EXPECT_TRUE(back.CurrentFlashSale->Picture.empty());
    EXPECT_EQ(text.find("ActiveOnScreen"), std::string::npos);
    EXPECT_NE(text.find(R"("DateOfferClicked":"2017-05-04T12:34:56.1234567+02:00")"), std::string::npos);
    EXPECT_NE(text.find(R"("CurrentFlashSale":{"Listing":{"Price":17.99,"Coins":250,"HasBonus":true,"BonusType":1,)"
                        R"("BonusValue":4,"StoreIdentifier":"promo \"quoted\" \\ id","IsPromotion":true,)"
                        R"("AmountSaved":10.0},"ShouldHide":true,"ExpirationDate":"2017-05-05T00:34:56+02:00"})"),
              std::string::npos);
}

TEST_F(PlayerDataTest, FlashSaleWithoutListingRoundTrips) {
    PlayerData d;
    // A sale without a listing is a different state from no sale: the first writes an object with
    // a null "Listing", the second writes null for the whole member.
    d.CurrentFlashSale = FlashSaleItem{};
    const std::string text = d.ToJson();
    EXPECT_NE(text.find(R"("CurrentFlashSale":{"Listing":null,"ShouldHide":false,)"
                        R"("ExpirationDate":"0001-01-01T00:00:00"})"),
              std::string::npos);
    const PlayerData back = Read(text);
    ASSERT_TRUE(back.CurrentFlashSale.has_value());
    EXPECT_FALSE(back.CurrentFlashSale->Listing.has_value());
}

TEST_F(PlayerDataTest, NumbersUseTheShortestTextThatReadsBack) {
    PlayerData d;
    d.Investors = 0.1;
    d.StoredBalance = 1e300;
    // 5e-324 is the smallest positive double. A reader that flushes such tiny values to zero would
    // lose it.
    d.LastPauseBalance = 5e-324;
    d.LifetimeEarnings = -0.0;
    d.InvestorEffectiveness = 0.3f;
    const std::string text = d.ToJson();
    EXPECT_NE(text.find(R"("Investors":0.1,)"), std::string::npos);
    EXPECT_NE(text.find(R"("StoredBalance":1e+300,)"), std::string::npos);
    EXPECT_NE(text.find(R"("InvestorEffectiveness":0.3,)"), std::string::npos);
    EXPECT_NE(text.find(R"("LifetimeEarnings":-0.0,)"), std::string::npos);
    const PlayerData back = Read(text);
    EXPECT_EQ(back.LastPauseBalance, 5e-324);
    // Minus zero compares equal to zero, so only the sign bit can show that it survived.
    EXPECT_TRUE(std::signbit(back.LifetimeEarnings));
}

TEST_F(PlayerDataTest, EveryFloatComesBackBitForBit) {
    // The fixed seed makes a failure repeat on the next run. The distribution's default range is
    // the whole of 32 bits, so any float pattern can come up, very small ones included.
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::uint32_t> bits;
    PlayerData d;
    // Its shortest text read as a double lies so close to a midpoint between floats that
    // a plain narrowing of that double picks the neighbour.
    d.Efficiencies[-1] = 7.038531e-26f;
    // Keys 0 to 4999 are used here, so the special value at key -1 is not overwritten. Patterns
    // for infinity and NaN are skipped: they are written as words, which cannot carry the bits of
    // a particular NaN, and they have a test of their own.
    for (int i = 0; i < 5000; ++i) {
        float value = std::bit_cast<float>(bits(random));
        if (!std::isfinite(value)) {
            continue;
        }
        d.Efficiencies[i] = value;
    }
    const PlayerData back = Read(d.ToJson());
    ASSERT_EQ(back.Efficiencies.size(), d.Efficiencies.size());
    for (const auto& [id, value] : d.Efficiencies) {
        // Comparing bits and not values also tells -0.0 from 0.0. The assertion ends the test at
        // the first mismatch, which avoids thousands of repeated failures.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.Efficiencies.at(id)), std::bit_cast<std::uint32_t>(value)) << value;
    }
}

TEST_F(PlayerDataTest, NonFiniteValuesAreWrittenAsTextAndReadBack) {
    PlayerData d;
    d.StoredBalance = Inf;
    d.LifetimeEarnings = -Inf;
    d.Investors = std::numeric_limits<double>::quiet_NaN();
    d.Speeds[1] = std::numeric_limits<float>::infinity();
    const std::string text = d.ToJson();
    EXPECT_NE(text.find(R"("StoredBalance":"Infinity")"), std::string::npos);
    EXPECT_NE(text.find(R"("LifetimeEarnings":"-Infinity")"), std::string::npos);
    EXPECT_NE(text.find(R"("Investors":"NaN")"), std::string::npos);
    EXPECT_NE(text.find(R"("Speeds":{"1":"Infinity"})"), std::string::npos);
    const PlayerData back = Read(text);
    EXPECT_EQ(back.StoredBalance, Inf);
    EXPECT_EQ(back.LifetimeEarnings, -Inf);
    // NaN is not equal even to itself, so the usual equality check could not pass here.
    EXPECT_TRUE(std::isnan(back.Investors));
    EXPECT_EQ(back.Speeds.at(1), std::numeric_limits<float>::infinity());
}

TEST_F(PlayerDataTest, InfiniteBalanceSurvivesSaveAndLoad) {
    PlayerData d(settings, log);
    d.StoredBalance = Inf;
    // Needed for the test to mean anything: for a record not yet marked as ported, Load takes the
    // money from the older keys, and with none present the balance would come back as the starting
    // 4.0.
    d.LocalDataPorted = true;
    d.Save();
    EXPECT_EQ(LoadStored().StoredBalance, Inf);
}

TEST_F(PlayerDataTest, MissingMembersKeepNewStateAndUnknownOnesAreIgnored) {
    const PlayerData d = Read(R"({"Level":5,"Bogus":[1,{"x":null}],"Other":"text","OwnedGenerators":{"2":9}})");
    EXPECT_EQ(d.Level, 5);
    EXPECT_EQ(d.OwnedGenerators, (std::map<int, int>{{2, 9}}));
    // The expected record is a new one with the same two changes. Comparing whole documents then
    // covers the members that the text left out, without naming them.
    PlayerData expected;
    expected.Level = 5;
    expected.OwnedGenerators = {{2, 9}};
    EXPECT_EQ(d.ToJson(), expected.ToJson());
}

TEST_F(PlayerDataTest, IntegralNumbersAreAcceptedWhereverTheyFit) {
    // What counts is the value, not the spelling: 3.0 is a whole number and fits an int, and 7
    // fits a double. A value such as 2.5 for "Level" is a fault, as the next table shows.
    const PlayerData d = Read(R"({"Investors":7,"Level":3.0,"Efficiencies":{"-1":2},"BoughtUpgrades":[1,2.0]})");
    EXPECT_EQ(d.Investors, 7.0);
    EXPECT_EQ(d.Level, 3);
    EXPECT_EQ(d.Efficiencies.at(-1), 2.0f);
    EXPECT_EQ(d.BoughtUpgrades, (std::vector<int>{1, 2}));
}

// The member is the path as the fault message prints it. Nested members and map keys follow a dot,
// list positions stand in brackets. A bad key is blamed on the map itself, so {"a":1} gives
// "OwnedGenerators", while a bad value under a good key gives "HiredManagers.1".
struct WrongType {
    std::string document;
    std::string member;
};

// One member that cannot be read costs that member alone: it keeps the new-state value
// (a date counts as never set) and the fault names it, while the rest of the record loads.
TEST_F(PlayerDataTest, AnUnreadableMemberCostsOnlyThatMember) {
    // Some rows look nearly right. The key "03" is refused although it could be read as 3,
    // February has no day 30, 1e12 is a whole number but too large for an int, and 1e300 is finite
    // as a double but not as a float. A generator state has to be exactly 16 hex digits: one row
    // has 15, another ends in "g".
    const WrongType cases[] = {
        {R"({"Level":"5"})", "Level"},
        {R"({"Level":2.5})", "Level"},
        {R"({"Level":1e12})", "Level"},
        {R"({"Level":null})", "Level"},
        {R"({"IsQuickBuyResearched":1})", "IsQuickBuyResearched"},
        {R"({"StoredBalance":"lots"})", "StoredBalance"},
        {R"({"StoredBalance":true})", "StoredBalance"},
        {R"({"OwnedGenerators":[1]})", "OwnedGenerators"},
        {R"({"OwnedGenerators":{"a":1}})", "OwnedGenerators"},
        {R"({"OwnedGenerators":{"1x":1}})", "OwnedGenerators"},
        {R"({"OwnedGenerators":{"03":1}})", "OwnedGenerators"},
        {R"({"HiredManagers":{"1":"yes"}})", "HiredManagers.1"},
        {R"({"BoughtUpgrades":[1,"2"]})", "BoughtUpgrades[1]"},
        {R"({"EarnedBadges":{}})", "EarnedBadges"},
        {R"({"WatchAdStarted":"yesterday"})", "WatchAdStarted"},
        {R"({"WatchAdStarted":5})", "WatchAdStarted"},
        {R"({"WatchAdStarted":"10000-01-01T00:00:00"})", "WatchAdStarted"},
        {R"({"DateOfferClicked":"2017-02-30T00:00:00"})", "DateOfferClicked"},
        {R"({"InvestorEffectiveness":1e300})", "InvestorEffectiveness"},
        {R"({"CurrentFlashSale":5})", "CurrentFlashSale"},
        {R"({"CurrentFlashSale":{"ShouldHide":"no"}})", "CurrentFlashSale.ShouldHide"},
        {R"({"CurrentFlashSale":{"Listing":[]}})", "CurrentFlashSale.Listing"},
        {R"({"CurrentFlashSale":{"Listing":{"Coins":"x"}}})", "CurrentFlashSale.Listing.Coins"},
        {R"({"CurrentFlashSale":{"Listing":{"BonusType":9}}})", "CurrentFlashSale.Listing.BonusType"},
        {R"({"CurrentFlashSale":{"Listing":{"StoreIdentifier":3}}})", "CurrentFlashSale.Listing.StoreIdentifier"},
        {R"({"CurrentFlashSale":{"ExpirationDate":"99999-01-01T00:00:00"}})", "CurrentFlashSale.ExpirationDate"},
        {R"({"RandomState":12})", "RandomState"},
        {R"({"RandomState":"5eedf00dcafe123"})", "RandomState"},
        {R"({"RandomState":"5eedf00dcafe123g"})", "RandomState"},
    };
    const PlayerData fresh;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // Puts two good members in front of the bad one, so that the checks below can see that the
        // rest of the record was still read.
        const std::string document = Replace(c.document, "{", R"({"AchiPoints":3,"SessionCount":8,)");
        std::string error;
        std::vector<std::string> faults;
        const auto d = PlayerData::FromJson(document, error, &faults);
        ASSERT_TRUE(d.has_value()) << error;
        ASSERT_EQ(faults.size(), 1u);
        // The path is searched with its quotes, so that a message naming only the parent or a
        // longer path does not match by accident.
        EXPECT_NE(faults[0].find("\"" + c.member + "\""), std::string::npos) << faults[0];
        EXPECT_EQ(d->AchiPoints, 3);
        EXPECT_EQ(d->SessionCount, 8);
        EXPECT_EQ(d->Level, fresh.Level);
        EXPECT_TRUE(d->WatchAdStarted.IsDefault());
        EXPECT_TRUE(d->DateOfferClicked.IsDefault());
        EXPECT_TRUE(d->OwnedGenerators.empty());
    }
}

TEST_F(PlayerDataTest, AnUnreadableEntryCostsOnlyThatEntry) {
    std::string error;
    std::vector<std::string> faults;
    // Three faults are planted: the key "x", the value "many" and the list item "2". Good
    // neighbours stay, and the list closes up to 1 and 3 without leaving a gap.
    const auto d = PlayerData::FromJson(
        R"({"OwnedGenerators":{"0":5,"x":1,"2":"many","3":7},"BoughtUpgrades":[1,"2",3]})", error, &faults);
    ASSERT_TRUE(d.has_value()) << error;
    EXPECT_EQ(d->OwnedGenerators, (std::map<int, int>{{0, 5}, {3, 7}}));
    EXPECT_EQ(d->BoughtUpgrades, (std::vector<int>{1, 3}));
    EXPECT_EQ(faults.size(), 3u);

    // However many entries are bad, the log gets a bounded number of lines.
    std::string many = R"({"Level":4,"RandomState":"5eedf00dcafe1234","OwnedGenerators":{)";
    // The keys k0 to k999 are all unusable. The text began with a valid "RandomState" so that no
    // line about a missing one joins the count.
    for (int i = 0; i < 1000; ++i) {
        many += (i > 0 ? "," : "") + ("\"k" + std::to_string(i) + "\":1");
    }
    settings.SetString(PlayerData::KEY, many + "}}");
    EXPECT_EQ(LoadStored().Level, 4);
    // Twenty faults are named one by one and a closing line sums up the other 1000 - 20 = 980,
    // which makes 21 lines.
    EXPECT_EQ(log.Lines().size(), 21u);
    EXPECT_EQ(log.Count("980 more members or entries"), 1u);
}

TEST_F(PlayerDataTest, TextThatIsNoObjectFails) {
    // "[]", "42" and "null" are valid JSON but not objects, and a complete object followed by a
    // stray character is refused too. This is the case where FromJson returns nothing, in contrast
    // to a single bad member.
    for (const char* text : {"", "{", "[]", "42", "null", R"({"Level":1}x)", "not json"}) {
        std::string error;
        EXPECT_FALSE(PlayerData::FromJson(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// An empty optional means that the key is not stored at all. That differs from a stored empty
// document, which the table tries as well. The three expected values are those after Load.
struct LegacyCase {
    const char* name;
    std::optional<std::string> document;
    std::optional<std::string> balance, lifetime, pauseBalance;
    double expectedBalance, expectedLifetime, expectedPauseBalance;
};

TEST_F(PlayerDataTest, MoneyIsTakenOverFromTheOlderKeysOnce) {
    // The document's own amounts of 99, 98 and 97 are markers. If one of them appears, the money
    // came from the document, which is right only once the record is marked as ported.
    const std::string unported = R"({"Level":7,"StoredBalance":99.0,"LifetimeEarnings":98.0,"LastPauseBalance":97.0})";
    const std::string ported = Replace(unported, "{", R"({"LocalDataPorted":true,)");
    // Unreadable text leaves the starting value, so "lots" gives 4.0 for the balance, while a
    // readable but impossible "-5" is mended to 0.0. Surrounding spaces, a leading plus sign and a
    // decimal comma are all accepted.
    const LegacyCase cases[] = {
        {"no document, no keys", std::nullopt, {}, {}, {}, 4.0, 0.0, 0.0},
        {"no document, keys", std::nullopt, "1500", "2.5e10", "12", 1500.0, 2.5e10, 12.0},
        {"empty document, keys", "", "1500", {}, {}, 1500.0, 0.0, 0.0},
        {"unported document, balance key", unported, "1500", {}, {}, 1500.0, 0.0, 0.0},
        {"unported document, no keys", unported, {}, {}, {}, 4.0, 0.0, 0.0},
        {"ported document, keys ignored", ported, "1500", "1", "2", 99.0, 98.0, 97.0},
        {"key not a number", std::nullopt, "lots", " 3 ", "1e", 4.0, 3.0, 0.0},
        {"infinite key", std::nullopt, "Infinity", "Infinity", {}, Inf, Inf, 0.0},
        // The older keys pass the same range checks as the document.
        {"below-zero keys", std::nullopt, "-5", "-Infinity", "NaN", 0.0, 0.0, 0.0},
        {"decimal comma", std::nullopt, "1500,5", "+7", {}, 1500.5, 7.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows use the same store, so keys left by the row before would otherwise count as
        // this row's older keys.
        settings.DeleteAll();
        if (c.document) {
            settings.SetString(PlayerData::KEY, *c.document);
        }
        if (c.balance) {
            settings.SetString("BIGINT_BALANCE", *c.balance);
        }
        if (c.lifetime) {
            settings.SetString("LIFETIME_SAVINGS", *c.lifetime);
        }
        if (c.pauseBalance) {
            settings.SetString("LastPauseBalance", *c.pauseBalance);
        }
        const PlayerData d = LoadStored();
        EXPECT_TRUE(d.LocalDataPorted);
        EXPECT_EQ(d.StoredBalance, c.expectedBalance);
        EXPECT_EQ(d.LifetimeEarnings, c.expectedLifetime);
        EXPECT_EQ(d.LastPauseBalance, c.expectedPauseBalance);
        // The level comes from the document even when its money does not: the takeover replaces
        // the three amounts and leaves the other members alone.
        EXPECT_EQ(d.Level, c.document && !c.document->empty() ? 7 : 1);
        // The older keys stay until something else deletes them.
        EXPECT_EQ(settings.HasKey("BIGINT_BALANCE"), c.balance.has_value());
    }
}

TEST_F(PlayerDataTest, UnreadableOlderKeyIsLogged) {
    settings.SetString("BIGINT_BALANCE", "lots");
    LoadStored();
    EXPECT_EQ(log.Count("\"BIGINT_BALANCE\" holds \"lots\""), 1u);
}

struct Repair {
    const char* name;
    std::string document;
    std::string check;
};

TEST_F(PlayerDataTest, LoadRepairsWhatOlderBuildsCouldStore) {
    PlayerData fresh;
    // Each document damages or leaves out one thing, yet the loop checks all four repaired
    // members, so a repair that disturbs a neighbour is noticed too. A missing map of researched
    // generators and an empty one both end as the new-state map.
    const Repair cases[] = {
        {"temporary multiplier", R"({"TempMultiplier":20.0})", "TempMultiplier"},
        {"zero permanent speed", R"({"PermanentSpeedMultiplier":0.0})", "PermanentSpeedMultiplier"},
        {"zero permanent profit", R"({"PermanentProfitMultiplier":0})", "PermanentProfitMultiplier"},
        {"empty researched", R"({"ResearchedGenerators":{}})", "ResearchedGenerators"},
        {"missing researched", R"({"Level":2})", "ResearchedGenerators"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.SetString(PlayerData::KEY, c.document);
        const PlayerData d = LoadStored();
        EXPECT_EQ(d.TempMultiplier, 1.0);
        EXPECT_EQ(d.PermanentSpeedMultiplier, 1.0);
        EXPECT_EQ(d.PermanentProfitMultiplier, 1.0);
        EXPECT_EQ(d.ResearchedGenerators, fresh.ResearchedGenerators);
    }
}

TEST_F(PlayerDataTest, LoadTakesEveryStoredFieldButTheTemporaryMultiplier) {
    // This record is already marked as ported, so Load keeps its three amounts instead of looking
    // for older keys.
    PlayerData original = FilledState();
    settings.SetString(PlayerData::KEY, original.ToJson());
    const PlayerData d = LoadStored();
    // The one difference that Load is allowed to make, applied by hand before the two documents
    // are compared.
    original.TempMultiplier = 1.0;
    EXPECT_EQ(d.ToJson(), original.ToJson());
    EXPECT_EQ(d.ResearchedGenerators.size(), 10u);
}

// A stored generator state is taken however the document spaces it; a document without one
// draws from the record's own new sequence and says so once.
TEST_F(PlayerDataTest, LoadTakesAStoredGeneratorStateAndNamesAMissingOne) {
    const std::string missingLine =
        "PlayerData: the stored document holds no \"RandomState\"; draws go on from a new sequence.";
    struct Case {
        const char* document;
        bool stored;
    };
    // The third row has the member's name and colon inside a string value. A plain search of the
    // text would find it there, so the answer has to come from the parsed members.
    const Case cases[] = {
        {R"({"Level":2,"RandomState":"00000000000000ab"})", true},
        {R"({"Level":2, "RandomState" : "00000000000000ab"})", true},
        {R"({"Level":2,"Note":"\"RandomState\":"})", false},
        {R"({"Level":2})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // Drops the lines of earlier rows, so that the count at the end of the loop belongs to
        // this row.
        log.TakeNew();
        settings.SetString(PlayerData::KEY, c.document);
        PlayerData d(settings, log);
        // Taken before Load, which may replace it. With no stored state the record must go on from
        // exactly this sequence and not start yet another one.
        const auto own = d.Random.State();
        d.Load();
        EXPECT_EQ(d.Level, 2);
        EXPECT_EQ(d.Random.State(), c.stored ? 0xabu : own);
        const auto lines = log.TakeNew();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), missingLine), c.stored ? 0 : 1);
    }
}

TEST_F(PlayerDataTest, SaveAfterLoadKeepsTheStoredRecord) {
    const PlayerData original = FilledState();
    // Bound while the store is still empty. The document is written afterwards, so this also shows
    // that the store is read by Load and not by the constructor.
    PlayerData bound(settings, log);
    settings.SetString(PlayerData::KEY, original.ToJson());
    bound.Load();
    bound.Level = 13;
    bound.Save();
    EXPECT_EQ(LoadStored().Level, 13);
    EXPECT_EQ(LoadStored().BoughtUpgrades, original.BoughtUpgrades);
}

TEST_F(PlayerDataTest, DamagedDocumentIsKeptAndPlayStartsFromANewRecord) {
    const std::string damaged = R"({"Level":)";
    settings.SetString(PlayerData::KEY, damaged);
    settings.SetString("BIGINT_BALANCE", "1500");
    PlayerData d(settings, log);
    // A leftover in memory, to show that a failed load resets the record to a new one and does not
    // leave it as it was.
    d.Level = 40;
    d.Load();

    EXPECT_EQ(d.Level, 1);
    // The new record counts as not yet ported, so the older key is still used and the player keeps
    // that money although the document is lost.
    EXPECT_EQ(d.StoredBalance, 1500.0);
    EXPECT_TRUE(d.LocalDataPorted);
    EXPECT_EQ(settings.GetString("playerData.damaged"), damaged);
    const auto lines = log.Lines();
    // One line has to carry the whole story: the key that failed, the key that holds the copy and
    // the parser's reason.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"playerData\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"playerData.damaged\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("parse error"), std::string::npos) << lines[0];

    // Two saves, because the first replaces the damaged text under the main key; neither may touch
    // the copy.
    d.Save();
    d.Save();
    EXPECT_EQ(settings.GetString("playerData.damaged"), damaged);
    EXPECT_EQ(LoadStored().StoredBalance, 1500.0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The session count tells the two outcomes apart: 3 means that the record was read and lost one
// member, 0 means that play started from a new record.
struct Unreadable {
    const char* document;
    int sessionCount;
    const char* line;
};

// The text is kept under the backup key before anything of it is dropped. Text that cannot
// be read whole (numbers past the double range included) starts a new record, never half of
// one; a member that cannot be read costs that member alone.
TEST_F(PlayerDataTest, UnreadableTextIsKeptAsideBeforeAnythingIsDropped) {
    // 1e999 is well-formed JSON but beyond the largest double, about 1.8e308, and it fails the
    // text as a whole. A string where a number belongs fails only its own member.
    const Unreadable cases[] = {
        {R"({"Level":"five","SessionCount":3})", 3, "\"Level\""},
        {R"({"SessionCount":3,"Investors":1e999})", 0, "could not be read"},
        {R"({"SessionCount":3,"StoredBalance":-1e999})", 0, "could not be read"},
        {R"({"SessionCount":3,"OwnedGenerators":{"0":1e400}})", 0, "could not be read"},
        {R"({"SessionCount":3)", 0, "could not be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        settings.DeleteAll();
        // A log for this row alone. LoadStored writes to the fixture's log, so loading again
        // further down cannot change the counts taken here.
        test::TestLog lines;
        settings.SetString(PlayerData::KEY, c.document);
        PlayerData d(settings, lines);
        d.Load();
        EXPECT_EQ(d.Level, 1);
        EXPECT_EQ(d.Investors, 0.0);
        EXPECT_EQ(d.SessionCount, c.sessionCount);
        EXPECT_EQ(settings.GetString("playerData.damaged"), c.document);
        EXPECT_EQ(lines.Count(c.line), 1u);
        // The main key now holds a readable document, so the load after it gives the same session
        // count, and the copy still holds the text as it was first found.
        d.Save();
        EXPECT_EQ(LoadStored().SessionCount, c.sessionCount);
        EXPECT_EQ(settings.GetString("playerData.damaged"), c.document);
    }
}

// The stored value is raw JSON, so text values bring their own quotes. The getter returns double
// for every member, which widens counts and floats so that one comparison serves all rows.
struct Mend {
    std::string member;
    std::string stored;
    std::function<double(const PlayerData&)> field;
    double mended;
};

// Values no play can make are mended as they are loaded, one line each, and the mended
// value is what the next save writes.
TEST_F(PlayerDataTest, OutOfRangeValuesAreMendedOnceAndSavedMended) {
    // Counts and amounts of money are mended to 0, while factors go to 1, which leaves a product
    // unchanged. The last row expects 0.01f widened to double, because the getter widens the float
    // in the same way and a plain 0.01 would not be equal.
    const Mend cases[] = {
        {"OwnedGenerators", R"({"3":-4})", [](const PlayerData& d) { return d.OwnedGenerators.at(3); }, 0.0},
        {"StoredBalance", "-12.5", [](const PlayerData& d) { return d.StoredBalance; }, 0.0},
        {"StoredBalance", "\"NaN\"", [](const PlayerData& d) { return d.StoredBalance; }, 0.0},
        {"StoredBalance", "\"-Infinity\"", [](const PlayerData& d) { return d.StoredBalance; }, 0.0},
        {"LifetimeEarnings", "\"NaN\"", [](const PlayerData& d) { return d.LifetimeEarnings; }, 0.0},
        {"Investors", "-3.0", [](const PlayerData& d) { return d.Investors; }, 0.0},
        {"GlobalProfitMultiplier", "\"NaN\"", [](const PlayerData& d) { return d.GlobalProfitMultiplier; }, 1.0},
        {"GlobalSpeedMultiplier", "\"Infinity\"", [](const PlayerData& d) { return d.GlobalSpeedMultiplier; }, 1.0},
        {"PermanentSpeedMultiplier", "0.0", [](const PlayerData& d) { return d.PermanentSpeedMultiplier; }, 1.0},
        {"PermanentProfitMultiplier", "-2.0", [](const PlayerData& d) { return d.PermanentProfitMultiplier; }, 1.0},
        {"ProfitMultipliers", R"({"4":0.0})", [](const PlayerData& d) { return d.ProfitMultipliers.at(4); }, 1.0},
        {"TimeMultipliers", R"({"1":"-Infinity"})", [](const PlayerData& d) { return d.TimeMultipliers.at(1); }, 1.0},
        {"Speeds", R"({"2":-1.0})", [](const PlayerData& d) { return d.Speeds.at(2); }, 1.0},
        {"InvestorEffectiveness", "\"NaN\"", [](const PlayerData& d) { return d.InvestorEffectiveness; },
         static_cast<double>(0.01f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member + " " + c.stored);
        settings.DeleteAll();
        test::TestLog lines;
        // The first two members keep other work out of the way: the takeover of older money, which
        // would replace "StoredBalance", and the line about a missing generator state. The single
        // line expected below is then the one about the mended value.
        settings.SetString(PlayerData::KEY,
                           "{\"LocalDataPorted\":true,\"RandomState\":\"5eedf00dcafe1234\",\"Level\":6,\"" + c.member +
                               "\":" + c.stored + "}");
        PlayerData d(settings, lines);
        d.Load();
        EXPECT_EQ(c.field(d), c.mended);
        EXPECT_EQ(d.Level, 6);
        ASSERT_EQ(lines.Lines().size(), 1u);
        EXPECT_NE(lines.Lines()[0].find(c.member), std::string::npos) << lines.Lines()[0];
        // A value out of range was still readable, so no copy of the document is set aside, unlike
        // a member of the wrong type.
        EXPECT_FALSE(settings.HasKey("playerData.damaged"));
        d.Save();
        // Loads again through the store, which shows that the save wrote the mended value and not
        // the one first found.
        EXPECT_EQ(c.field(LoadStored()), c.mended);
    }
    // An infinite balance is the end of the game, not damage.
    settings.SetString(PlayerData::KEY, R"({"LocalDataPorted":true,"StoredBalance":"Infinity"})");
    EXPECT_EQ(LoadStored().StoredBalance, Inf);
}

TEST_F(PlayerDataTest, DocumentStoredAsANumberIsKept) {
    // The key exists but holds an integer, not text. It is treated like damaged text: its digits
    // are kept as "17" and play starts from a new record.
    settings.SetInt(PlayerData::KEY, 17);
    const PlayerData d = LoadStored();
    EXPECT_EQ(d.Level, 1);
    EXPECT_TRUE(d.LocalDataPorted);
    EXPECT_EQ(settings.GetString("playerData.damaged"), "17");
    EXPECT_EQ(log.Count("\"playerData.damaged\""), 1u);
}

TEST_F(PlayerDataTest, EarlierBackupsAreNeverOverwritten) {
    settings.SetString("playerData.damaged", "first");
    // This name holds a number, and it still counts as taken. A backup name is free only when its
    // key is absent, whatever type the stored value has, so the next copy goes to the name ending
    // in ".2".
    settings.SetInt("playerData.damaged.1", 5);
    settings.SetString(PlayerData::KEY, "second");
    LoadStored();
    EXPECT_EQ(settings.GetString("playerData.damaged"), "first");
    EXPECT_EQ(settings.GetInt("playerData.damaged.1"), 5);
    EXPECT_EQ(settings.GetString("playerData.damaged.2"), "second");
    EXPECT_EQ(log.Count("\"playerData.damaged.2\""), 1u);

    // Loading the same damaged text again, before any save replaced it, adds no copy.
    LoadStored();
    // The copy already made is recognised by its text and used again. The log names it a second
    // time, so the count goes to 2 while the number of copies stays the same.
    EXPECT_FALSE(settings.HasKey("playerData.damaged.3"));
    EXPECT_EQ(log.Count("\"playerData.damaged.2\""), 2u);
}

TEST_F(PlayerDataTest, UnboundRecordNeitherReadsNorWrites) {
    settings.SetString(PlayerData::KEY, R"({"Level":9})");
    // Built without settings, so Load and Save have nothing to work on. The takeover flag stays
    // false as well, which shows that Load leaves before that step.
    PlayerData unbound;
    unbound.Load();
    EXPECT_EQ(unbound.Level, 1);
    EXPECT_FALSE(unbound.LocalDataPorted);
    unbound.Save();
    EXPECT_EQ(settings.GetString(PlayerData::KEY), R"({"Level":9})");
}

}  // namespace
}  // namespace fe

namespace fe {
namespace {

// The change is applied to the record left by the rows before it, not to a fresh one.
struct LaterChange {
    const char* name;
    std::function<void(PlayerData&)> change;
};

// A save writes again only the members whose value changed since the last one: one record
// written after each change must give the document a fresh copy of it writes in full, also
// where equal numbers or dates have different texts.
TEST_F(PlayerDataTest, ADocumentWrittenAgainAfterAChangeIsTheDocumentOfTheChangedRecord) {
    // Row order matters, because the changes add up. The rows for the sale's price and identity
    // need the sale still present, and "its neighbour too" multiplies an entry that must still
    // exist. Neighbouring rows such as 0.0 and -0.0 differ in text although the values compare
    // equal, so a comparison by value alone would miss the change. A row inserted or moved must
    // still alter the document at its place.
    const std::vector<LaterChange> changes = {
        {"a unit bought", [](PlayerData& d) { ++d.OwnedGenerators[0]; }},
        {"a business added", [](PlayerData& d) { d.OwnedGenerators[5] = 1; }},
        {"the middle business's count", [](PlayerData& d) { d.OwnedGenerators[3] = 1000000; }},
        {"a business before the others", [](PlayerData& d) { d.OwnedGenerators[-1] = 2; }},
        {"a business gone", [](PlayerData& d) { d.OwnedGenerators.erase(3); }},
        {"one multiplier of several",
         [](PlayerData& d) {
             // The map holds key 4, so these two land before and after it in one step, and the
             // unchanged entry ends up in the middle.
             d.ProfitMultipliers[1] = 1.0;
             d.ProfitMultipliers[7] = 1e22;
         }},
        {"its neighbour too", [](PlayerData& d) { d.ProfitMultipliers[4] *= 3.0; }},
        {"all multipliers gone", [](PlayerData& d) { d.ProfitMultipliers.clear(); }},
        {"a multiplier back", [](PlayerData& d) { d.ProfitMultipliers[4] = 3.5; }},
        {"a manager let go", [](PlayerData& d) { d.HiredManagers[0] = false; }},
        {"zero balance", [](PlayerData& d) { d.StoredBalance = 0.0; }},
        {"negative zero balance", [](PlayerData& d) { d.StoredBalance = -0.0; }},
        {"negative zero multiplier", [](PlayerData& d) { d.TimeMultipliers[0] = -0.0; }},
        {"zero multiplier", [](PlayerData& d) { d.TimeMultipliers[0] = 0.0; }},
        {"not a number", [](PlayerData& d) { d.LifetimeEarnings = std::nan(""); }},
        {"a number again", [](PlayerData& d) { d.LifetimeEarnings = 2.5; }},
        {"negative zero float", [](PlayerData& d) { d.Efficiencies[3] = -0.0f; }},
        {"a save time with an offset",
         [](PlayerData& d) { d.BalanceSavedAt = engine::DateTime::FromCivil(2020, 1, 1, 10, 0, 0, 0, 60); }},
        {"the same ticks without one",
         [](PlayerData& d) { d.BalanceSavedAt = engine::DateTime(d.BalanceSavedAt.Ticks()); }},
        {"an upgrade bought", [](PlayerData& d) { d.BoughtUpgrades.push_back(12); }},
        {"two more bought at once",
         [](PlayerData& d) {
             // The list grows by two between writes, so taking only its last item as new would
             // lose the 13.
             d.BoughtUpgrades.insert(d.BoughtUpgrades.end(), {13, 14});
         }},
        {"an earlier one replaced as another is bought",
         [](PlayerData& d) {
             // The list grows by one, as in a plain purchase, but its first item changes from 10
             // to 40 as well. Treating any longer list as the old text plus a tail would leave the
             // 10 in the document.
             d.BoughtUpgrades.front() = 40;
             d.BoughtUpgrades.push_back(15);
         }},
        {"the list cut short", [](PlayerData& d) { d.BoughtUpgrades.resize(1); }},
        {"a draw", [](PlayerData& d) { (void)d.Random.Uniform01(); }},
        {"the sale's price", [](PlayerData& d) { d.CurrentFlashSale->Listing->Price = 19.99; }},
        {"the sale's store identity", [](PlayerData& d) { d.CurrentFlashSale->Listing->StoreIdentifier = "other"; }},
        {"the sale shown", [](PlayerData& d) { d.CurrentFlashSale->ShouldHide = false; }},
        {"the sale's end in another zone",
         [](PlayerData& d) {
             auto& end = d.CurrentFlashSale->ExpirationDate;
             // The ticks stay the same and only the offset goes from 120 minutes to 0, so the
             // date's text changes although its ticks do not.
             end = engine::DateTime(end.Ticks(), 0);
         }},
        {"the sale gone", [](PlayerData& d) { d.CurrentFlashSale.reset(); }},
        {"a sale without listing", [](PlayerData& d) { d.CurrentFlashSale = FlashSaleItem{}; }},
        {"a listing for it", [](PlayerData& d) { d.CurrentFlashSale->Listing = StoreListing{}; }},
        {"the level", [](PlayerData& d) { d.Level = 99; }},
        {"the run cleared", [](PlayerData& d) { d.Reset(); }},
        {"the first upgrade of the new run", [](PlayerData& d) { d.BoughtUpgrades.push_back(3); }},
        {"its second", [](PlayerData& d) { d.BoughtUpgrades.push_back(4); }},
    };
    // One record is kept for the whole loop, since what is tested is a later write of the same
    // object. A new record for each row would have no earlier write to build on.
    PlayerData record = FilledState();
    ASSERT_EQ(record.ToJson(), PlayerData(record).ToJson());
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        // More than a value to compare with: this write brings the record up to date just before
        // the change, so that the next one has only this row's change to pick up.
        const std::string before = record.ToJson();
        c.change(record);
        const std::string after = record.ToJson();
        // The copy is made after the change and written at once, so its text is the reference for
        // what the record should give.
        EXPECT_EQ(after, PlayerData(record).ToJson());
        // Guards the table itself: a row that sets a value already present would pass the
        // comparison above without testing anything.
        EXPECT_NE(after, before);
    }
}

}  // namespace
}  // namespace fe
