#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SqliteSettings.h"
#include "frontend/sim/Simulator.h"
#include "monetization/IAPManager.h"
#include "scenes/GameSession.h"
#include "support/SeededDataFolder.h"
#include "support/TempDir.h"
#include "support/TestLog.h"

namespace fe::sim {
namespace {

struct Run {
    nlohmann::json summary;
    std::string csv;
};

// prepare, if given, writes the stored state the run starts from.
Run Play(Simulator::Strategy strategy, double hours, unsigned seed, double checkEvery = 10.0,
         const std::function<void(const std::filesystem::path&)>& prepare = {}) {
    test::TempDir dir;
    if (prepare) {
        prepare(dir.Path());
    }
    Simulator::Options o;
    o.strategy = strategy;
    o.hours = hours;
    o.seed = seed;
    o.dataFolder = dir.Path();
    o.checkEveryMinutes = checkEvery;
    Simulator simulator(o);
    simulator.Run();
    std::ostringstream csv;
    simulator.Record().WriteCsv(csv);
    return {simulator.Record().Summary(simulator.SimulatedSeconds()), csv.str()};
}

// The cells of one CSV row.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) {
        cells.push_back(cell);
    }
    return cells;
}

struct Row {
    std::string line;
    std::vector<std::string> cells;
};

// The rows of a run's CSV after its header.
std::vector<Row> Rows(const std::string& csv) {
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    std::vector<Row> rows;
    while (std::getline(lines, line)) {
        rows.push_back({line, Cells(line)});
    }
    return rows;
}

// The opening a greedy player sees: every early promise of the table, in the first quarter hour.
TEST(Pacing, TheFirstFifteenMinutesOfGreedyPlayHoldTheEarlyTargets) {
    const auto run = Play(Simulator::Strategy::Greedy, 0.25, 1);
    const auto& s = run.summary;
    ASSERT_FALSE(s["time_to_unlock"][0].is_null()) << s.dump();
    // The first rickshaw is bought at once and its first cycle pays within the first ten seconds.
    EXPECT_LE(s["time_to_unlock"][0].get<double>(), 10.0 - 0.6) << s.dump();
    ASSERT_FALSE(s["time_to_unlock"][1].is_null()) << s.dump();
    EXPECT_LE(s["time_to_unlock"][1].get<double>(), 60.0) << s.dump();
    ASSERT_FALSE(s["time_to_first_manager"].is_null()) << s.dump();
    EXPECT_LE(s["time_to_first_manager"].get<double>(), 180.0) << s.dump();
    EXPECT_LE(s["longest_wait"].get<double>(), 60.0) << s.dump();
    EXPECT_LT(s["median_wait"].get<double>(), 15.0) << s.dump();
    EXPECT_NEAR(s["simulated_seconds"].get<double>(), 900.0, 1e-6);
}

// Two hours of greedy play go through many resets and keep every number finite. The
// investors' profit item once stood still at its last price: with a billion investors it
// doubled profit a hundred times over, and balance and income reached infinity before the
// second hour was out.
TEST(Pacing, TwoHoursOfGreedyPlayKeepBalanceIncomeAndInvestorsFinite) {
    const auto run = Play(Simulator::Strategy::Greedy, 2.0, 1);
    const auto rows = Rows(run.csv);
    int investorItems = 0;
    for (const auto& [line, cells] : rows) {
        ASSERT_GE(cells.size(), 17U) << line;
        investorItems += cells[1] == "investor_item" ? 1 : 0;
        // Balance, income per second and investors.
        for (const std::size_t column : {std::size_t{4}, std::size_t{5}, std::size_t{16}}) {
            ASSERT_TRUE(std::isfinite(std::stod(cells[column]))) << line;
        }
    }
    EXPECT_GT(rows.size(), 1000U);
    EXPECT_GE(run.summary["resets"].get<int>(), 2) << run.summary.dump();
    EXPECT_LT(investorItems, 300) << "each further level costs ten times the one before";
}

// A player who looks in every ten minutes for a short visit still gets a manager early,
// after which the game earns while closed.
TEST(Pacing, AnIdlePlayerCheckingEveryTenMinutesHiresTheFirstManagerWithinHalfAnHour) {
    const auto run = Play(Simulator::Strategy::Idle, 0.5, 1, 10.0);
    const auto& s = run.summary;
    ASSERT_FALSE(s["time_to_first_manager"].is_null()) << s.dump();
    EXPECT_LE(s["time_to_first_manager"].get<double>(), 1800.0) << s.dump();
}

// An idle player who comes back over two calendar days claims the daily bonus on each of them:
// the game opened again on the new day offers the next day's box.
TEST(Pacing, AnIdlePlayerClaimsTheDailyBonusOnEachDay) {
    const auto run = Play(Simulator::Strategy::Idle, 26.0, 1, 120.0);
    const auto& s = run.summary;
    EXPECT_GE(s["lootboxes_opened"].get<double>(), 2.0) << s.dump();
    EXPECT_NE(run.csv.find("lootbox"), std::string::npos);
}

// The coin purchases of a run, as "event,target,cost" of each CSV row that spent coins.
std::vector<std::string> CoinPurchases(const std::string& csv) {
    std::vector<std::string> out;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find(',');
        if (first == std::string::npos) {
            continue;
        }
        const std::string rest = line.substr(first + 1);
        if (rest.rfind("shop", 0) == 0 || rest.rfind("enhance", 0) == 0) {
            const auto cost = rest.find(',', rest.find(',') + 1);
            out.push_back(rest.substr(0, rest.find(',', cost + 1)));
        }
    }
    return out;
}

// Coins go to what outlives the run: the greedy player's ten starting coins buy no run-only
// booster (so the opening keeps its pacing), while 130 coins buy, at once, the two lasting
// boosters that pay back soonest, for the one line that earns anything yet.
TEST(Pacing, TheGreedyPlayerSpendsCoinsOnlyOnLastingBoostersThatPayBackSoonest) {
    EXPECT_TRUE(CoinPurchases(Play(Simulator::Strategy::Greedy, 0.05, 1).csv).empty());

    test::TempDir dir;
    {
        test::TestLog log;
        engine::SqliteSettings settings((dir.Path() / GameSession::SettingsFileName).string(), log);
        settings.SetInt(IAPManager::COINS_KEY, 130);
        settings.Flush();
    }
    Simulator::Options o;
    o.hours = 0.05;
    o.dataFolder = dir.Path();
    Simulator simulator(o);
    simulator.Run();
    std::ostringstream csv;
    simulator.Record().WriteCsv(csv);
    // Coins won later in the run (lootboxes, prizes) may buy more; the first two come at once.
    const auto bought = CoinPurchases(csv.str());
    ASSERT_GE(bought.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(bought.begin(), bought.begin() + 2),
              (std::vector<std::string>{"shop9,0,60", "shop2,-1,60"}));
}

// The record is a pure outcome of the game and the seed: the same run writes the same bytes,
// and another seed moves the idle player's visits.
TEST(Pacing, TheSameSeedWritesTheSameCsv) {
    const auto greedyA = Play(Simulator::Strategy::Greedy, 0.1, 3);
    const auto greedyB = Play(Simulator::Strategy::Greedy, 0.1, 3);
    EXPECT_EQ(greedyA.csv, greedyB.csv);
    EXPECT_GT(greedyA.summary["purchases"].get<int>(), 10);

    const auto idleA = Play(Simulator::Strategy::Idle, 0.5, 5, 5.0);
    const auto idleB = Play(Simulator::Strategy::Idle, 0.5, 5, 5.0);
    const auto idleOther = Play(Simulator::Strategy::Idle, 0.5, 6, 5.0);
    EXPECT_EQ(idleA.csv, idleB.csv);
    EXPECT_NE(idleA.csv, idleOther.csv);
}

// Past a million of lifetime savings the game's random events come into simulated runs as they
// come to a player: the first at once, the next 45 to 60 minutes later; the record shows them
// apart from the purchases.
TEST(Pacing, PastAMillionRandomEventsComeIntoSimulatedRuns) {
    const auto pastAMillion = [](const std::filesystem::path& folder) {
        test::SeedDataFolder(folder, [](PlayerData& record, LocalData&) {
            record.LifetimeEarnings = 2e6;
            record.StoredBalance = 1e4;
        });
    };
    for (const auto strategy : {Simulator::Strategy::Greedy, Simulator::Strategy::Idle}) {
        // The first event is due 45 to 60 minutes in; with seed 2 the greedy player's is no
        // drill that starts nothing. The idle player's first passes without a record, so it
        // plays on, closed most of the time, to the next, which it sees at a visit.
        const bool idle = strategy == Simulator::Strategy::Idle;
        const auto run = Play(strategy, idle ? 2.2 : 1.3, 2, 10.0, pastAMillion);
        EXPECT_GE(run.summary["random_events"].get<int>(), 1) << run.summary.dump();
        EXPECT_NE(run.csv.find(",event:"), std::string::npos);
    }
}

// A rich player's purchases are all on the record, however small a price is beside the balance:
// a unit below the balance's rounding step leaves the balance as it was, which once ended the
// look without a row while the unit was bought. The units up to a milestone go in one press.
TEST(Pacing, EveryPurchaseOfARichPlayerIsOnTheRecordAndRunsOfUnitsGoInOnePress) {
    const auto run = Play(Simulator::Strategy::Greedy, 0.01, 1, 10.0, [](const std::filesystem::path& folder) {
        test::SeedDataFolder(folder, [](PlayerData& record, LocalData&) {
            // More investors than these earnings make: no claim starts the run over.
            record.StoredBalance = 1e30;
            record.LifetimeEarnings = 1e30;
            record.Investors = 5e9;
            record.OwnedGenerators[0] = 10;
        });
    });
    std::istringstream lines(run.csv);
    std::string line;
    std::getline(lines, line);
    const auto header = Cells(line);
    const auto first = std::find(header.begin(), header.end(), "units_0") - header.begin();
    ASSERT_LT(first + 10, static_cast<long>(header.size()));
    std::vector<std::string> last;
    int presses = 0;
    // The most units owned at once: a claim may start the run over on the way.
    long long most = 0;
    while (std::getline(lines, line)) {
        const auto cells = Cells(line);
        ASSERT_GT(static_cast<long>(cells.size()), first + 10) << line;
        const std::vector<std::string> units(cells.begin() + first, cells.begin() + first + 10);
        if (cells[1] == "sample" && !last.empty()) {
            EXPECT_EQ(units, last) << "units bought without a row before " << line;
        }
        presses += cells[1] == "unit" ? 1 : 0;
        long long owned = 0;
        for (const auto& u : units) {
            owned += std::stoll(u);
        }
        most = std::max(most, owned);
        // A claim starts the run over: the next rows count from nothing.
        last = cells[1] == "claim" ? std::vector<std::string>{} : units;
    }
    EXPECT_GE(most, 1000) << "the balance covers a thousand units";
    EXPECT_LT(presses * 10, most) << "runs of units up to a milestone go in one press";
}

// While the greedy player saves for a dear purchase (the first upgrade for every business, some
// half hour in, which no unit then comes near), it keeps buying the small things that pay back
// well, and once it has bought nothing for a while it takes the best of what it can pay for, as
// a person does; the dear purchase still comes. A player that only waited sat for ten minutes
// there, and one that bought only small things for four.
TEST(Pacing, WhileSavingForADearPurchaseTheGreedyPlayerKeepsBuyingSmallOnes) {
    const auto run = Play(Simulator::Strategy::Greedy, 0.75, 1);
    double saved = -1.0;
    for (const auto& [line, cells] : Rows(run.csv)) {
        ASSERT_GE(cells.size(), 3u) << line;
        if (cells[1] == "upgrade" && cells[2] == "-1" && saved < 0.0) {
            saved = std::stod(cells[0]);
        }
    }
    EXPECT_LE(run.summary["longest_wait"].get<double>(), 60.0) << "the player buys while it saves";
    EXPECT_GT(saved, 0.0) << "the dear purchase still comes within 45 minutes";
}

// A game whose balance has run out of numbers shows its end screen: the greedy player confirms
// it and plays the new game, instead of buying forever at prices an infinite balance covers.
TEST(Pacing, AnInfiniteBalanceIsConfirmedAsTheEndOfTheGameAndPlayStartsOver) {
    const auto run = Play(Simulator::Strategy::Greedy, 0.02, 1, 10.0, [](const std::filesystem::path& folder) {
        test::SeedDataFolder(folder, [](PlayerData& record, LocalData&) {
            record.StoredBalance = std::numeric_limits<double>::infinity();
            record.LifetimeEarnings = std::numeric_limits<double>::infinity();
            record.OwnedGenerators[0] = 10;
        });
    });
    std::istringstream lines(run.csv);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> events;
    while (std::getline(lines, line)) {
        const auto cells = Cells(line);
        ASSERT_GE(cells.size(), 5U) << line;
        if (cells[1] == "sample") {
            continue;
        }
        // Only the end itself still sees the infinite balance.
        EXPECT_EQ(std::isfinite(std::stod(cells[4])), !events.empty()) << line;
        events.push_back(cells[1]);
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), RunRecord::GameEndEvent);
    EXPECT_EQ(std::count(events.begin(), events.end(), RunRecord::GameEndEvent), 1);
    EXPECT_GE(std::count(events.begin(), events.end(), "unlock"), 2) << "the new game is played";
}

}  // namespace
}  // namespace fe::sim
