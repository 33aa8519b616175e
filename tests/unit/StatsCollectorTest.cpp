/*
 * Runs the process-wide stats collector against an in-memory settings store. Counters change
 * through Set, Add or CollectCustom, each change is expected in the text under StatsCollector::KEY
 * straight away, and Load turns that text back into counters. The fixture replaces the shared
 * instance around each test and binds it to the test's own settings and log, so nothing counted in
 * one test reaches the next. The later tests give Load content it can't use in full and look for
 * the kept copy under the STATS_COLLECTOR.damaged keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/SqliteSettings.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "support/TestLog.h"

namespace fe {
namespace {

class StatsCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        StatsCollector::ResetInstance();
        StatsCollector::Instance().Bind(settings, log);
    }
    // Runs before the fixture's members are destroyed, so the shared collector is dropped while
    // the settings and log it was bound to still exist.
    void TearDown() override { StatsCollector::ResetInstance(); }
    StatsCollector& Stats() { return StatsCollector::Instance(); }

    // Must stay above settings: members are built in declaration order and destroyed in reverse,
    // so the log outlives the store constructed with it.
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
};

TEST_F(StatsCollectorTest, CountersStartAtZeroAndEveryChangeIsWrittenAtOnce) {
    Stats().Load();
    EXPECT_EQ(Stats()[Stats::COINS_AQUIRED], 0.0);
    EXPECT_FALSE(settings.HasKey(StatsCollector::KEY));  // reading adds nothing
    Stats().Add(Stats::UNITS_BOUGHT, 10);
    EXPECT_EQ(settings.GetString(StatsCollector::KEY), "{\"Stats\":{\"unitsBought\":10.0}}");
    // CollectCustom counts one more, so the 10 added above becomes 11.
    Stats().CollectCustom(Stats::UNITS_BOUGHT);
    EXPECT_EQ(Stats()[Stats::UNITS_BOUGHT], 11.0);
}

// A save keeps the texts of the counters that did not move and of the names of those that did:
// whatever moved, the document must be the one a collector writes afresh.
TEST_F(StatsCollectorTest, ADocumentWrittenAgainIsTheDocumentOfAFreshSave) {
    // The steps alternate between names so that a moved counter sits beside unmoved ones. They
    // include a name that needs escaping in JSON, and infinity and NaN, which JSON numbers can't
    // express; the last step returns from NaN to a plain 4.
    const std::vector<std::pair<std::string, double>> steps = {
        {Stats::UNITS_BOUGHT, 1},  {Stats::UNITS_BOUGHT, 12.5},
        {Stats::MONEY_SPENT, 3},   {Stats::UNITS_BOUGHT, HUGE_VAL},
        {"a \"quoted\" name", 2},  {Stats::MONEY_SPENT, 1e300},
        {"a \"quoted\" name", -1}, {Stats::UNITS_BOUGHT, std::nan("")},
        {Stats::UNITS_BOUGHT, 4},
    };
    for (const auto& [name, value] : steps) {
        Stats().Set(name, value);
        // This collector is never bound and receives only the counter values, so its text is built
        // from them alone.
        StatsCollector fresh;
        fresh.Stats = Stats().All();
        EXPECT_EQ(settings.GetString(StatsCollector::KEY), fresh.ToJson()) << name << " set to " << value;
    }
}

TEST_F(StatsCollectorTest, LoadReadsWhatSaveWroteIncludingNonFiniteCounters) {
    Stats().Set(Stats::TIME_PLAYED, 90000.5);
    Stats().Set(Stats::MONEY_SPENT, HUGE_VAL);
    // Throws away the counters in memory; what Load finds below can only have come from the
    // settings.
    StatsCollector::ResetInstance();
    StatsCollector::Instance().Bind(settings, log);
    Stats().Load();
    EXPECT_EQ(Stats()[Stats::TIME_PLAYED], 90000.5);
    EXPECT_TRUE(std::isinf(Stats()[Stats::MONEY_SPENT]));
}

TEST_F(StatsCollectorTest, DamagedDocumentsStartEmptyKeepTheirTextAndNeverOverwriteABackup) {
    const char* damaged[] = {
        "not json at all",
        "{\"Stats\": {\"coinsAQ\": \"lots\"}}",
        "[1, 2, 3]",
        "{\"Counters\": {}}",
    };
    for (const char* text : damaged) {
        settings.SetString(StatsCollector::KEY, text);
        Stats().Load();
        EXPECT_TRUE(Stats().All().empty()) << text;
    }
    // The first text sits under the bare key and the fourth under suffix 3, so no later copy
    // replaced an earlier one.
    EXPECT_EQ(settings.GetString("STATS_COLLECTOR.damaged"), damaged[0]);
    EXPECT_EQ(settings.GetString("STATS_COLLECTOR.damaged.3"), damaged[3]);
    EXPECT_EQ(log.Count("are damaged"), 4u);
    // Loading the same damaged text again keeps one copy, not a new one.
    settings.SetString(StatsCollector::KEY, damaged[1]);
    Stats().Load();
    // The loop used the bare key and suffixes up to 3, so a needless fifth copy would have landed
    // under suffix 4.
    EXPECT_FALSE(settings.HasKey("STATS_COLLECTOR.damaged.4"));
}

TEST_F(StatsCollectorTest, AStoredValueThatIsNotTextIsKeptAside) {
    settings.SetInt(StatsCollector::KEY, 12);
    Stats().Load();
    EXPECT_TRUE(Stats().All().empty());
    EXPECT_EQ(settings.GetString("STATS_COLLECTOR.damaged"), "12");
    EXPECT_EQ(log.Count("\"STATS_COLLECTOR.damaged\""), 1u);
    // This write puts a proper document under KEY in place of the number; the copy set aside must
    // survive it.
    Stats().Add(Stats::UNITS_BOUGHT, 1);
    EXPECT_EQ(settings.GetString("STATS_COLLECTOR.damaged"), "12");
}

// The table of names is bounded, so a write costs the same whatever was counted before.
TEST_F(StatsCollectorTest, TheNameTableIsCappedWithOneLineAndNothingLost) {
    // With unitsBought added after the loop, the document holds exactly 500 names more than the
    // cap.
    const std::size_t stored = StatsCollector::MaxNames + 500;
    nlohmann::json names = nlohmann::json::object();
    for (std::size_t i = 0; i < stored - 1; ++i) {
        names["custom" + std::to_string(i)] = 1.0;
    }
    // Sorted last, the game's own counter must still be among those kept.
    names[Stats::UNITS_BOUGHT] = 42.0;
    const std::string text = nlohmann::json{{"Stats", names}}.dump();
    settings.SetString(StatsCollector::KEY, text);
    Stats().Load();
    EXPECT_EQ(Stats().All().size(), StatsCollector::MaxNames);
    EXPECT_EQ(Stats()[Stats::UNITS_BOUGHT], 42.0);
    // The whole original text is kept, so the names that did not fit can still be read there.
    EXPECT_EQ(settings.GetString("STATS_COLLECTOR.damaged"), text);
    EXPECT_EQ(log.Count("names, more than the"), 1u);

    Stats().Add(Stats::UNITS_BOUGHT, 1);
    // The table is full now. A known name still counts, 42 to 43, while both new names are refused
    // and share a single log line.
    Stats().CollectCustom("brandNew");
    Stats().CollectCustom("another");
    EXPECT_EQ(Stats()[Stats::UNITS_BOUGHT], 43.0);
    EXPECT_EQ(Stats()["brandNew"], 0.0);
    EXPECT_EQ(log.Count("further new name"), 1u);
    const auto saved = nlohmann::json::parse(settings.GetString(StatsCollector::KEY));
    EXPECT_EQ(saved["Stats"].size(), StatsCollector::MaxNames);
    EXPECT_FALSE(saved["Stats"].contains("brandNew"));
}

TEST_F(StatsCollectorTest, FirstUseFromManyThreadsMakesOneCollector) {
    StatsCollector::ResetInstance();
    std::vector<StatsCollector*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes only its own element of a vector sized beforehand, so no lock is
        // needed; i is captured by value because the loop goes on changing it.
        threads.emplace_back([&seen, i] { seen[i] = &StatsCollector::Instance(); });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (auto* p : seen) {
        EXPECT_EQ(p, seen[0]);
    }
}

}  // namespace
}  // namespace fe
