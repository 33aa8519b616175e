/*
 * Checks how upgrade lines of the form id|name|cost|type|amount become rows, how the rows are
 * sorted, and what the two built-in lists contain. Single lines go through
 * SerializedUpgrade::Parse, while the UpgradesDB tests load whole lists from literals, from a file
 * or from the built-in lines. Those lists are static and shared by the whole process, so the
 * fixture unloads them after each test. The order of rows matters as much as their content, since
 * saved games refer to upgrades by position.
 */
#include "upgrades/UpgradesDB.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fe {
namespace {

using UT = UpgradeType;

// The expected values of one row, with the amount as it stands after its fraction has been cut
// off.
struct Row {
    int id;
    std::string name;
    double cost;
    UT type;
    double amount;
};

void ExpectRow(const SerializedUpgrade& actual, const Row& expected) {
    EXPECT_EQ(actual.Id, expected.id);
    EXPECT_EQ(actual.Name, expected.name);
    // Costs reach 1e285, so they are compared with the few-ulp tolerance of DOUBLE_EQ. Amounts are
    // whole numbers after the cut and can be compared exactly.
    EXPECT_DOUBLE_EQ(actual.Cost, expected.cost);
    EXPECT_EQ(actual.Type, expected.type);
    EXPECT_EQ(actual.Ammount, expected.amount);
}

// Returns the first row with exactly this name, spaces included. A miss is recorded as a failure
// without stopping the test, so the remaining checks still report.
const SerializedUpgrade& Named(const std::vector<SerializedUpgrade>& list, const std::string& name) {
    for (const SerializedUpgrade& row : list) {
        if (row.Name == name) {
            return row;
        }
    }
    ADD_FAILURE() << "no row named \"" << name << "\"";
    // Static because a reference to it is returned and has to outlive the call.
    static const SerializedUpgrade none;
    return none;
}

TEST(UpgradesLineParse, ReadsTheFiveFields) {
    struct Case {
        const char* line;
        Row row;
    };
    // Blanks and tabs around the numbers are skipped, as is a trailing carriage return, but the
    // name is kept to the letter, even when empty. So "-1 | Bag of plenty | 10000 | 0 | 3" gives
    // id -1 and a name with a space at both ends. Plus signs, exponents and bare points such as
    // ".5" and "1." are accepted, and fields after the fifth are ignored.
    const Case cases[] = {
        {"0|Quality Sneakers|250000|0|3", {0, "Quality Sneakers", 250000, UT::Profit, 3}},
        {"-1 | Bag of plenty | 10000 | 0 | 3", {-1, " Bag of plenty ", 10000, UT::Profit, 3}},
        {"-1|Worldwide Renoun |5E+20|0|3", {-1, "Worldwide Renoun ", 5e20, UT::Profit, 3}},
        {"4|Pristine Limos  IX|1.2E+217|0|3", {4, "Pristine Limos  IX", 1.2e217, UT::Profit, 3}},
        {"-2|Business manuals|100000|2|2", {-2, "Business manuals", 1e5, UT::InvestorEffectiveness, 2}},
        {"1|Taxi Cascade|25000000000|3|100", {1, "Taxi Cascade", 2.5e10, UT::FreeGenerators, 100}},
        {"+3|Signed|+2.5e3|+7|+4", {3, "Signed", 2500, UT::Micromanager, 4}},
        {"\t2\t||.5|\t1 |1.\r", {2, "", 0.5, UT::Time, 1}},
        {"5|Extra fields|1|0|2|ignored|too", {5, "Extra fields", 1, UT::Profit, 2}},
        {"6|Tiny|1E-3|0|2", {6, "Tiny", 0.001, UT::Profit, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const std::optional<SerializedUpgrade> row = SerializedUpgrade::Parse(c.line, error);
        // Has to come before the dereference below, since a refused line gives an empty optional.
        ASSERT_TRUE(row) << error;
        ExpectRow(*row, c.row);
    }
}

TEST(UpgradesLineParse, CutsTheAmountTowardZero) {
    struct Case {
        const char* amount;
        double expected;
    };
    // The cut drops the fraction and neither rounds nor floors: 2.99792458 gives 2, and -2.5 gives
    // -2 where a floor would give -3. The exponent is applied first, so "1E+2" gives 100.
    const Case cases[] = {
        {"3.14", 3},  {"2.99792458", 2}, {"6.66", 6},   {"9.11", 9}, {"2.71828", 2},
        {"0.999", 0}, {"-2.5", -2},      {"1E+2", 100}, {"24", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        std::string error;
        const auto row = SerializedUpgrade::Parse(std::string("0|x|1|0|") + c.amount, error);
        ASSERT_TRUE(row) << error;
        EXPECT_EQ(row->Ammount, c.expected);
    }
}

TEST(UpgradesLineParse, RefusesMalformedLinesWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // An empty line counts as one empty field. Whole-number fields refuse points, hex and values
    // beyond int such as 9999999999. Costs refuse "inf" and "nan" as well as 1E+400, which is
    // beyond the largest double of about 1.8E+308. Type 8 is the first one refused, as 7 is still
    // read in the test above.
    const Case cases[] = {
        {"", "has 1 fields"},
        {"0|Four|1|0", "has 4 fields"},
        {"|Empty id|1|0|3", "business id"},
        {"1.0|Decimal id|1|0|3", "business id"},
        {"0x1|Hex id|1|0|3", "business id"},
        {"9999999999|Huge id|1|0|3", "business id"},
        {"0|No cost||0|3", "cost"},
        {"0|Comma|1,5|0|3", "cost"},
        {"0|Words|lots|0|3", "cost"},
        {"0|Infinite|inf|0|3", "cost"},
        {"0|Not a number|nan|0|3", "cost"},
        {"0|Too big|1E+400|0|3", "cost"},
        {"0|Double sign|+-5|0|3", "cost"},
        {"0|Half exponent|1E+|0|3", "cost"},
        {"0|Spaced digits|1 000|0|3", "cost"},
        {"0|Unknown type|1|8|3", "type"},
        {"0|Negative type|1|-1|3", "type"},
        {"0|Decimal type|1|1.5|3", "type"},
        {"0|No amount|1|0|", "amount"},
        {"0|Words amount|1|0|three", "amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(SerializedUpgrade::Parse(c.line, error));
        // Looks for a fragment of the message, so the wording around it may change as long as the
        // faulty field is named.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(UpgradesRowCompare, ComparesCostAlone) {
    // The cheaper row has the larger id and the later name, so a comparison that looked at either
    // would come out the other way round.
    SerializedUpgrade cheap{.Id = 9, .Name = "z", .Cost = 1.0};
    SerializedUpgrade dear{.Id = 0, .Name = "a", .Cost = 2.0};
    SerializedUpgrade same{.Id = 3, .Name = "m", .Cost = 1.0};
    EXPECT_LT(cheap.CompareTo(dear), 0);
    EXPECT_GT(dear.CompareTo(cheap), 0);
    // Equal prices must give 0 despite different ids and names; a stable sort then leaves such
    // rows in their line order.
    EXPECT_EQ(cheap.CompareTo(same), 0);
}

class UpgradesDBTest : public ::testing::Test {
protected:
    // The lists are static, so without this a test would begin with whatever the previous one had
    // loaded.
    void TearDown() override { UpgradesDB::Unload(); }
};

TEST_F(UpgradesDBTest, ListsAreAbsentUntilLoaded) {
    // Other tests in the same process may have loaded lists without this fixture, so the empty
    // state is made here and not assumed.
    UpgradesDB::Unload();
    EXPECT_EQ(UpgradesDB::Upgrades(), nullptr);
    EXPECT_EQ(UpgradesDB::InvestorUpgrades(), nullptr);
    UpgradesDB::LoadInternalString();
    EXPECT_NE(UpgradesDB::Upgrades(), nullptr);
    // Each list has its own loader; reading the cash lines must not bring in the investor lines.
    EXPECT_EQ(UpgradesDB::InvestorUpgrades(), nullptr);
}

// The built-in lists are kept from one start of the game scene to the next; a list loaded in
// their place in between must still give way to them at the next start.
TEST_F(UpgradesDBTest, BuiltInLinesComeBackAfterAnotherList) {
    const std::vector<std::string_view> few = {"0|a|1|0|1", "1|b|2|0|1"};
    // Function pointers let the same steps run against the cash list and the investor list.
    struct Catalogue {
        bool (*loadOther)(std::span<const std::string_view>, std::string&);
        void (*loadBuiltIn)();
        const std::vector<SerializedUpgrade>* (*list)();
        std::size_t count;
    };
    const Catalogue catalogues[] = {
        {UpgradesDB::LoadInternal, UpgradesDB::LoadInternalString, UpgradesDB::Upgrades, 429},
        {UpgradesDB::LoadInternalInvestors, UpgradesDB::LoadInvestorStrings, UpgradesDB::InvestorUpgrades, 194},
    };
    for (const Catalogue& c : catalogues) {
        // Loaded first so that there is a kept built-in list to fall back on. The two-row list
        // then replaces it, and the next built-in load has to notice the change and not take the
        // present list for its own.
        c.loadBuiltIn();
        std::string error;
        ASSERT_TRUE(c.loadOther(few, error)) << error;
        ASSERT_EQ(c.list()->size(), few.size());
        c.loadBuiltIn();
        EXPECT_EQ(c.list()->size(), c.count);
        // After an unload the built-in lines must be read afresh, and the list must not come back
        // empty or stay null.
        UpgradesDB::Unload();
        c.loadBuiltIn();
        ASSERT_NE(c.list(), nullptr);
        EXPECT_EQ(c.list()->size(), c.count);
    }
}

TEST_F(UpgradesDBTest, SortIsStableByCost) {
    // Costs are 5, 1, 5, 1, 3. Sorted they give a and d at 1, e at 3, then c and b at 5; c stays
    // before b because its line comes first, which makes "adecb".
    const std::vector<std::string_view> few = {"0|c|5|0|1", "1|a|1|0|1", "2|b|5|0|1", "3|d|1|0|1", "4|e|3|0|1"};
    std::string error;
    ASSERT_TRUE(UpgradesDB::LoadInternal(few, error)) << error;
    std::string order;
    for (const SerializedUpgrade& row : *UpgradesDB::Upgrades()) {
        order += row.Name;
    }
    EXPECT_EQ(order, "adecb");

    // Enough rows for a sort to leave its small-list path, with many equal prices.
    std::vector<std::string> text;
    for (int i = 0; i < 200; ++i) {
        // The name holds the line number, and (i * 7) % 5 spreads the 200 rows over the prices 0
        // to 4, forty rows to a price.
        text.push_back("0|" + std::to_string(i) + "|" + std::to_string((i * 7) % 5) + "|0|1");
    }
    // The views are made after the last push_back, because a growing vector moves its strings and
    // could leave earlier views dangling.
    const std::vector<std::string_view> many(text.begin(), text.end());
    ASSERT_TRUE(UpgradesDB::LoadInternal(many, error)) << error;
    const auto& list = *UpgradesDB::Upgrades();
    for (std::size_t i = 1; i < list.size(); ++i) {
        ASSERT_LE(list[i - 1].Cost, list[i].Cost);
        if (list[i - 1].Cost == list[i].Cost) {
            // Compared as numbers, since as text "10" would come before "9".
            ASSERT_LT(std::stoi(list[i - 1].Name), std::stoi(list[i].Name)) << "equal prices keep their line order";
        }
    }
}

TEST_F(UpgradesDBTest, AFaultyLineStopsTheLoadAndNamesIt) {
    // The first line is good, the second has a bad cost, and the third is good but comes after the
    // fault.
    const std::vector<std::string_view> lines = {"0|first|5|0|1", "1|second|oops|0|1", "2|third|1|0|1"};
    std::string error;
    EXPECT_FALSE(UpgradesDB::LoadInternalInvestors(lines, error));
    // Lines are counted from 1 in the message, which also quotes the text that could not be read.
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("\"oops\""), std::string::npos) << error;
    ASSERT_NE(UpgradesDB::InvestorUpgrades(), nullptr);
    // The row read before the fault stays in the list and the third is never reached, so a failed
    // load leaves a partial list and not a null one.
    ASSERT_EQ(UpgradesDB::InvestorUpgrades()->size(), 1U);
    EXPECT_EQ(UpgradesDB::InvestorUpgrades()->front().Name, "first");
}

TEST_F(UpgradesDBTest, BuiltInLinesAllParse) {
    for (const auto lines : {UpgradesDB::CashLines(), UpgradesDB::InvestorLines()}) {
        // Parses line by line and not through a load, which would stop at the first fault; this
        // way every bad line is reported in one run.
        for (const std::string_view line : lines) {
            std::string error;
            EXPECT_TRUE(SerializedUpgrade::Parse(line, error)) << error;
        }
    }
}

// Saves hold positions, so the sorted lists must come out the same on every start:
// the built-in lines are written in cost order and the sort leaves them in place.
TEST_F(UpgradesDBTest, SortedOrderIsTheWrittenOrderOnEveryLoad) {
    struct Catalogue {
        std::span<const std::string_view> lines;
        void (*load)();
        const std::vector<SerializedUpgrade>* (*list)();
        std::size_t count;
    };
    const Catalogue catalogues[] = {
        {UpgradesDB::CashLines(), UpgradesDB::LoadInternalString, UpgradesDB::Upgrades, 429},
        {UpgradesDB::InvestorLines(), UpgradesDB::LoadInvestorStrings, UpgradesDB::InvestorUpgrades, 194},
    };
    for (const Catalogue& c : catalogues) {
        ASSERT_EQ(c.lines.size(), c.count);
        c.load();
        // A copy, because the next load may replace or reuse the list; with a reference the second
        // list could end up being compared with itself.
        const std::vector<SerializedUpgrade> first = *c.list();
        c.load();
        const std::vector<SerializedUpgrade>& second = *c.list();
        // Sizes are asserted before the loop, which indexes both lists and the written lines with
        // the same i.
        ASSERT_EQ(first.size(), c.count);
        ASSERT_EQ(second.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            SCOPED_TRACE(c.lines[i]);
            std::string error;
            // The written line at position i must be the row at position i. A built-in line put in
            // out of cost order would be moved by the sort and fail here, and inserting one in the
            // middle shifts the positions that saves refer to.
            const auto written = SerializedUpgrade::Parse(c.lines[i], error);
            ASSERT_TRUE(written) << error;
            EXPECT_EQ(first[i].Name, written->Name);
            EXPECT_EQ(first[i].Id, written->Id);
            EXPECT_EQ(first[i].Cost, written->Cost);
            EXPECT_EQ(second[i].Name, first[i].Name);
            EXPECT_EQ(second[i].Cost, first[i].Cost);
        }
    }
}

TEST_F(UpgradesDBTest, CashListRows) {
    UpgradesDB::LoadInternalString();
    const auto& list = *UpgradesDB::Upgrades();
    ASSERT_EQ(list.size(), 429U);
    ExpectRow(list.front(), {0, "Quality Sneakers", 250000, UT::Profit, 3});
    // An id of -1 marks a row that applies to all businesses.
    ExpectRow(list[10], {-1, "Transport Mogul", 1e12, UT::Profit, 3});
    ExpectRow(list[32], {-1, "Worldwide Renoun ", 5e20, UT::Profit, 3});
    ExpectRow(list[85], {5, "PI in the sky", 1e73, UT::Profit, 3});
    ExpectRow(list[251], {7, "Pristine Space Shuttles V", 1e162, UT::Profit, 24});
    ExpectRow(list.back(), {7, "Led's Zeppelin", 1e285, UT::Profit, 13});
    // The last five rows share one price, so nothing but the stable sort fixes their order and
    // keeps "Led's Zeppelin" last.
    for (std::size_t i = 424; i < 429; ++i) {
        EXPECT_EQ(list[i].Cost, 1e285);
    }
    EXPECT_EQ(list[347].Id, 3);
    EXPECT_EQ(list[347].Cost, 5.66e236);
    EXPECT_EQ(list[354].Id, 0);
    EXPECT_EQ(list[354].Cost, 1e240);
    EXPECT_EQ(Named(list, "Number of the beast").Ammount, 6);
    EXPECT_EQ(Named(list, "E = mc2").Ammount, 2);
    EXPECT_EQ(Named(list, "Turtle souffle magnifique").Ammount, 2);
    EXPECT_EQ(Named(list, "Operator, may I help you?").Ammount, 9);
    EXPECT_EQ(Named(list, "Uber ").Id, 1);
    // The double space belongs to the name, just as the trailing one in "Uber " does; tidying
    // either would break the lookup.
    EXPECT_EQ(Named(list, "Pristine Limos  IX").Id, 4);
}

TEST_F(UpgradesDBTest, CashListMakeUp) {
    UpgradesDB::LoadInternalString();
    std::map<int, int> perBusiness;
    std::map<double, int> perFactor;
    for (const SerializedUpgrade& row : *UpgradesDB::Upgrades()) {
        EXPECT_EQ(row.Type, UT::Profit) << row.Name;
        ++perBusiness[row.Id];
        ++perFactor[row.Ammount];
    }
    // Both tables add up to the 429 rows of the list. Comparing whole maps also fails on an id or
    // factor that is not listed here, which separate lookups would miss.
    const std::map<int, int> businesses = {{-1, 47}, {0, 37}, {1, 38}, {2, 38}, {3, 37}, {4, 38},
                                           {5, 40},  {6, 40}, {7, 41}, {8, 36}, {9, 37}};
    // Amounts can serve as double keys because they are whole numbers, which a double holds
    // exactly.
    const std::map<double, int> factors = {{2, 66}, {3, 270}, {4, 1},  {5, 17},  {6, 1},  {7, 32},
                                           {8, 1},  {9, 14},  {10, 1}, {11, 11}, {12, 3}, {13, 6},
                                           {14, 1}, {15, 1},  {16, 1}, {20, 1},  {22, 1}, {24, 1}};
    EXPECT_EQ(perBusiness, businesses);
    EXPECT_EQ(perFactor, factors);
}

TEST_F(UpgradesDBTest, InvestorListRowsAndMakeUp) {
    UpgradesDB::LoadInvestorStrings();
    const auto& list = *UpgradesDB::InvestorUpgrades();
    ASSERT_EQ(list.size(), 194U);
    ExpectRow(list.front(), {-1, " Bag of plenty ", 10000, UT::Profit, 3});
    ExpectRow(list[1], {-2, "Business manuals", 100000, UT::InvestorEffectiveness, 2});
    ExpectRow(list[2], {1, "Taxi Influx", 25000000, UT::FreeGenerators, 10});
    ExpectRow(list[12], {1, "Taxi Cascade", 25000000000, UT::FreeGenerators, 100});
    ExpectRow(list[183], {-1, "Thunderstruck", 2e138, UT::Profit, 20});
    ExpectRow(list.back(), {7, "Zepplenius Maximus", 4e138, UT::FreeGenerators, 75});
    EXPECT_EQ(Named(list, "Pie in the sky makes me wonder why").Ammount, 3);

    std::map<double, int> profit;
    std::map<double, int> units;
    int profitForAll = 0;
    int effectiveness = 0;
    for (const SerializedUpgrade& row : list) {
        // Three kinds occur in this list, and any other lands in the default branch and fails. The
        // counts tie up as 109 profit rows, 81 unit grants and 4 effectiveness rows, 194 in all.
        switch (row.Type) {
            case UT::Profit:
                ++profit[row.Ammount];
                profitForAll += row.Id == SerializedUpgrade::AllBusinesses ? 1 : 0;
                break;
            case UT::FreeGenerators:
                ++units[row.Ammount];
                // Free units have to go to a particular business, so the negative ids for all or
                // none are not allowed here.
                EXPECT_GE(row.Id, 0) << row.Name;
                break;
            case UT::InvestorEffectiveness:
                ++effectiveness;
                // Effectiveness concerns the investors and not a business, so these rows carry the
                // id for none, which is -2.
                EXPECT_EQ(row.Id, SerializedUpgrade::NoBusiness);
                EXPECT_EQ(row.Ammount, 2);
                break;
            default:
                ADD_FAILURE() << row.Name;
        }
    }
    const std::map<double, int> profitFactors = {{3, 94}, {4, 2}, {5, 8}, {6, 1}, {7, 1}, {11, 1}, {15, 1}, {20, 1}};
    const std::map<double, int> unitGrants = {{10, 14}, {30, 25}, {35, 10}, {50, 6}, {75, 20}, {100, 6}};
    EXPECT_EQ(profit, profitFactors);
    // 19 of the 109 profit rows apply to all businesses; the others name one.
    EXPECT_EQ(profitForAll, 19);
    EXPECT_EQ(units, unitGrants);
    EXPECT_EQ(effectiveness, 4);
}

TEST_F(UpgradesDBTest, LoadReadsAFileInPlaceOfTheBuiltInLines) {
    // Named after the process, since other builds may run this test at the same time.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("fe_upgrades_" + std::to_string(::getpid()) + ".txt");
    {
        // Binary mode writes the \r\n endings as they stand on every platform. The enclosing block
        // closes the file, so its content is flushed before the load reads it.
        std::ofstream file(path, std::ios::binary);
        // The dearer row comes first so that the sort has something to do, and its 2.5 is to be
        // cut to 2 although a carriage return follows it.
        file << "3|Late|1E+9|0|2.5\r\n0|Early|10|0|3\r\n";
    }
    std::string error;
    const bool loaded = UpgradesDB::Load(path.string(), error);
    // Removed before the assertion, which would otherwise leave the file behind when the load
    // fails.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << error;
    const auto& list = *UpgradesDB::Upgrades();
    ASSERT_EQ(list.size(), 2U);
    ExpectRow(list[0], {0, "Early", 10, UT::Profit, 3});
    ExpectRow(list[1], {3, "Late", 1e9, UT::Profit, 2});
}

TEST_F(UpgradesDBTest, AMissingFileKeepsTheLoadedList) {
    UpgradesDB::LoadInternalString();
    std::string error;
    // A file that cannot be opened fails before the present list is touched, unlike a faulty line,
    // which leaves a partly filled list.
    EXPECT_FALSE(UpgradesDB::Load("/nonexistent/dir/upgrades.txt", error));
    EXPECT_NE(error.find("/nonexistent/dir/upgrades.txt"), std::string::npos) << error;
    ASSERT_NE(UpgradesDB::Upgrades(), nullptr);
    EXPECT_EQ(UpgradesDB::Upgrades()->size(), 429U);
}

}  // namespace
}  // namespace fe
