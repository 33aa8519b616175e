/*
 * Checks how an amount is shortened to a number and the name of a power of a thousand, such as
 * 1.23 Million. The same conversion is reached in three ways: as a whole text, appended to the
 * caller's text, or split into number and name. Tables of cases feed one parameterised test for
 * the whole text, and the later tests cover the names, the limits between them and the agreement
 * of the split form with the joined one. Throughout, an amount equal to a power of a thousand
 * still belongs to the name below it.
 */
#include "economy/NumberMinifier.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace fe {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
// NaN fails every ordered comparison, so a plain test for "below zero" would not catch it; the
// table expects it to be refused like a negative.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The four fields after the label are the arguments of MinifyBigInt in its own order.
struct MinifyCase {
    const char* label;
    double value;
    // When set, a line break (\r\n) stands between number and name and customSep is ignored.
    bool endlOnWord;
    const char* customSep;
    // False asks for a whole number, but this only takes effect once there is a name: 5 still
    // gives "5.00", while 1234567 gives "1 Million".
    bool useDecimals;
    // nullopt means that the value has no short form, as for negatives and NaN. It is not the same
    // as an empty text.
    std::optional<std::string> expected;
};

// GoogleTest finds this function through the namespace of MinifyCase, so it must stay in the same
// one. Failures then show the label instead of the raw bytes of the struct.
void PrintTo(const MinifyCase& c, std::ostream* os) { *os << c.label; }

// Shared by the three tables below, so a new table needs only another instantiation with its own
// prefix.
class MinifyBigIntTest : public ::testing::TestWithParam<MinifyCase> {};

TEST_P(MinifyBigIntTest, WritesTheShortForm) {
    const MinifyCase& c = GetParam();
    // Both sides may be empty: a refused value passes only where nullopt is expected.
    EXPECT_EQ(NumberMinifier::MinifyBigInt(c.value, c.endlOnWord, c.customSep, c.useDecimals), c.expected);
}

// The amounts sit on both sides of each limit. 1000 has no name, yet 1000.5 is divided by 1000 and
// reads "1.00 Thousand". At the top, the largest double is about 1.7977e308, which over 1e306
// gives "179.77 Uncentillion"; infinity keeps that last name. The generated names use the index
// because GoogleTest does not accept the spaces and punctuation of the labels.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, MinifyBigIntTest,
    ::testing::Values(MinifyCase{"zero", 0.0, false, " ", true, "0.00"},
                      MinifyCase{"negative zero reads as zero", -0.0, false, " ", true, "0.00"},
                      MinifyCase{"a tiny amount", 1e-300, false, " ", true, "0.00"},
                      MinifyCase{"half", 0.5, false, " ", true, "0.50"},
                      MinifyCase{"five", 5.0, false, " ", true, "5.00"},
                      MinifyCase{"below 1000 ignores whole-number request", 5.0, false, " ", false, "5.00"},
                      MinifyCase{"999.999 rounds up to 1000.00", 999.999, false, " ", true, "1000.00"},
                      MinifyCase{"1000 is not named", 1000.0, false, " ", true, "1000.00"},
                      MinifyCase{"1000 without decimals is not named", 1000.0, false, " ", false, "1000.00"},
                      MinifyCase{"a hair above 1000 whose logarithm is still 3", std::nextafter(1000.0, Inf), false,
                                 " ", true, "1000.00"},
                      MinifyCase{"1000.5 is a thousand", 1000.5, false, " ", true, "1.00 Thousand"},
                      MinifyCase{"one million is 1000 thousand", 1e6, false, " ", true, "1000.00 Thousand"},
                      MinifyCase{"one million without decimals", 1e6, false, " ", false, "1000 Thousand"},
                      MinifyCase{"1000001 is a million", 1000001.0, false, " ", true, "1.00 Million"},
                      MinifyCase{"1.5 million without decimals rounds the half up", 1.5e6, false, " ", false,
                                 "2 Million"},
                      MinifyCase{"1234567 with decimals", 1234567.0, false, " ", true, "1.23 Million"},
                      MinifyCase{"1234567 without decimals", 1234567.0, false, " ", false, "1 Million"},
                      MinifyCase{"10^307", 1e307, false, " ", true, "10.00 Uncentillion"},
                      MinifyCase{"largest double", DBL_MAX, false, " ", true, "179.77 Uncentillion"},
                      MinifyCase{"largest double without decimals", DBL_MAX, false, " ", false, "180 Uncentillion"},
                      MinifyCase{"10^306 is 1000 centillion", 1e306, false, " ", true, "1000.00 Centillion"},
                      MinifyCase{"infinity", Inf, false, " ", true, "Infinity Uncentillion"},
                      MinifyCase{"infinity without decimals", Inf, false, " ", false, "Infinity Uncentillion"},
                      MinifyCase{"infinity on two lines", Inf, true, " ", true, "Infinity\r\nUncentillion"},
                      MinifyCase{"negative has no short form", -1.0, false, " ", true, std::nullopt},
                      MinifyCase{"a tiny negative has no short form", -1e-300, false, " ", true, std::nullopt},
                      MinifyCase{"minus infinity has no short form", -Inf, false, " ", true, std::nullopt},
                      MinifyCase{"NaN has no short form", NaN, false, " ", true, std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A separator is written only between a number and a name, so 12 stays "12.00" even with the line
// break requested.
INSTANTIATE_TEST_SUITE_P(Separators, MinifyBigIntTest,
                         ::testing::Values(MinifyCase{"line break wins over the custom separator", 1234567.0, true, "|",
                                                      true, "1.23\r\nMillion"},
                                           MinifyCase{"line break with whole numbers", 1234567.0, true, "", false,
                                                      "1\r\nMillion"},
                                           MinifyCase{"custom separator", 1234567.0, false, "|", true, "1.23|Million"},
                                           MinifyCase{"empty separator", 1234567.0, false, "", true, "1.23Million"},
                                           MinifyCase{"long separator", 2e9, false, " -- ", true, "2.00 -- Billion"},
                                           MinifyCase{"no separator below 1000", 12.0, true, "|", true, "12.00"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Two decimals round the exact stored value, halves away from zero; a whole-number
// mantissa is first held to 15 significant digits.
INSTANTIATE_TEST_SUITE_P(
    Rounding, MinifyBigIntTest,
    ::testing::Values(
        MinifyCase{"exact half cent rounds away from zero", 0.125, false, " ", true, "0.13"},
        MinifyCase{"0.375 rounds up", 0.375, false, " ", true, "0.38"},
        MinifyCase{"1.005 is stored below the half", 1.005, false, " ", true, "1.00"},
        MinifyCase{"0.015 is stored below the half", 0.015, false, " ", true, "0.01"},
        MinifyCase{"0.005 is stored above the half", 0.005, false, " ", true, "0.01"},
        MinifyCase{"999.995 is stored above the half", 999.995, false, " ", true, "1000.00"},
        MinifyCase{"mantissa 1.0005 is stored below the half", 1000.5, false, " ", true, "1.00 Thousand"},
        MinifyCase{"mantissa rounding up to 1000.00", 999999.999, false, " ", true, "1000.00 Thousand"},
        MinifyCase{"exact half cent of a mantissa", 1125.0, false, " ", true, "1.13 Thousand"},
        MinifyCase{"whole half rounds away from zero", 2500.0, false, " ", false, "3 Thousand"},
        MinifyCase{"whole below half rounds down", 2499.0, false, " ", false, "2 Thousand"},
        MinifyCase{"a mantissa that is a half at 15 digits", 2499.9999999999995, false, " ", false, "3 Thousand"},
        MinifyCase{"a mantissa still below the half at 15 digits", 2499.99999999, false, " ", false, "2 Thousand"},
        MinifyCase{"three-digit mantissa half", 999.5e3, false, " ", false, "1000 Thousand"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NumberMinifierNames, EveryPowerOfThousandHasItsOwnName) {
    // The set holds views, not copies, so it relies on the names staying alive after NumberName
    // returns.
    std::set<std::string_view> seen;
    for (int k = 1; k <= NumberMinifier::NameCount; ++k) {
        const std::string_view name = NumberMinifier::NumberName(k);
        ASSERT_FALSE(name.empty()) << "k = " << k;
        // insert reports false in second when the name is already there, which is how a repeated
        // name is caught.
        EXPECT_TRUE(seen.insert(name).second) << name << " used twice";
    }
    // Names run from 1 to NameCount. Index 0 would be the amounts below a thousand, which have
    // none, and an index past the end gives an empty text as well.
    EXPECT_TRUE(NumberMinifier::NumberName(0).empty());
    EXPECT_TRUE(NumberMinifier::NumberName(NumberMinifier::NameCount + 1).empty());
}

TEST(NumberMinifierNames, SpellingsOfTheLandmarks) {
    // Index k stands for 10 to the power 3k: Million is 2 for 10^6, and Centillion is 101 for
    // 10^303. The entries are mostly the tens and the compound names, where a shifted table or a
    // wrong joint would show.
    const std::pair<int, const char*> landmarks[] = {
        {1, "Thousand"},
        {2, "Million"},
        {10, "Nonillion"},
        {11, "Decillion"},
        {15, "Quattuordecillion"},
        {18, "Septendecillion"},
        {20, "Novemdecillion"},
        {21, "Vigintillion"},
        {24, "Tresvigintillion"},
        {28, "Septenvigintillion"},
        {31, "Trigintillion"},
        {41, "Quadragintillion"},
        {48, "Septquadragintillion"},
        {51, "Quinquagintillion"},
        {56, "Quinquinquagintillion"},
        {61, "Sexagintillion"},
        {67, "Sexsexagintillion"},
        {71, "Septuagintillion"},
        {81, "Octogintillion"},
        {89, "Octooctogintillion"},
        {91, "Nonagintillion"},
        {99, "Onctononagintillion"},
        {100, "Novemnonagintillion"},
        {101, "Centillion"},
        {102, "Uncentillion"},
    };
    for (const auto& [k, name] : landmarks) {
        // A string_view against a C string compares the characters, so the spelling has to match
        // letter for letter.
        EXPECT_EQ(NumberMinifier::NumberName(k), name) << "k = " << k;
    }
}

// Each power of a thousand is the last value of the name below it, and anything
// clearly above it takes its own name.
TEST(NumberMinifierNames, EachThresholdIsExclusive) {
    // Starts at 2 because the limit at k = 1 has no name below it; the Boundaries table covers
    // 1000 itself.
    for (int k = 2; k <= NumberMinifier::NameCount; ++k) {
        // Parsing the text gives the double nearest to the power, where repeated multiplication
        // could drift across the limit. The exponent has to stay within the range of a double,
        // since stod throws out_of_range beyond it; k = 102 gives 1e306, which still fits.
        const double power = std::stod("1e" + std::to_string(3 * k));
        const std::string below = std::string(NumberMinifier::NumberName(k - 1));
        const std::string own = std::string(NumberMinifier::NumberName(k));
        EXPECT_EQ(NumberMinifier::MinifyBigInt(power, false, " ", true), "1000.00 " + below) << "k = " << k;
        // A thousandth above the limit is far enough for the logarithm to tell the two apart, yet
        // the number still rounds to "1.00".
        EXPECT_EQ(NumberMinifier::MinifyBigInt(power * 1.001, false, " ", true), "1.00 " + own) << "k = " << k;
        // Doubling is exact and, for 1e306, still below the largest double.
        EXPECT_EQ(NumberMinifier::MinifyBigInt(power * 2.0, false, " ", false), "2 " + own) << "k = " << k;
    }
}

TEST(NumberMinifierAppend, AppendsToTheCallersTextOrLeavesItAlone) {
    std::string text = "Balance: ";
    EXPECT_TRUE(NumberMinifier::AppendMinified(text, 1234567.0, false, " ", true));
    EXPECT_EQ(text, "Balance: 1.23 Million");
    // A refused value returns false and must leave the text as the first call made it, with no
    // separator or partial number added.
    EXPECT_FALSE(NumberMinifier::AppendMinified(text, -5.0, false, " ", true));
    EXPECT_EQ(text, "Balance: 1.23 Million");
}

TEST(NumberMinifierSplit, PiecesMatchTheJoinedText) {
    // Covers amounts without a name up to exactly 1000, the upper limit of Thousand at 1e6, large
    // magnitudes and infinity.
    const double values[] = {0.0, 0.5, 999.0, 1000.0, 1000.5, 1e6, 3.7e45, 8.08e200, DBL_MAX, Inf};
    for (const double value : values) {
        for (const bool useDecimals : {true, false}) {
            // Fresh for each round, so a name left from the amount before cannot hide one that
            // Split failed to set.
            NumberMinifier::Pieces pieces;
            ASSERT_TRUE(NumberMinifier::Split(value, useDecimals, pieces)) << value;
            std::string joined(pieces.NumberText());
            // An empty name marks an amount that is not shortened; adding the separator regardless
            // would give "999.00|" where MinifyBigInt writes "999.00".
            if (!pieces.Name.empty()) {
                joined += "|";
                joined += pieces.Name;
            }
            // Compares a string with an optional, so the check also fails if MinifyBigInt refuses
            // an amount that Split accepted.
            EXPECT_EQ(joined, NumberMinifier::MinifyBigInt(value, false, "|", useDecimals)) << value;
        }
    }
    NumberMinifier::Pieces pieces;
    // Split reports a refusal through its result, as AppendMinified does; the pieces are not
    // looked at afterwards.
    EXPECT_FALSE(NumberMinifier::Split(NaN, true, pieces));
}

}  // namespace
}  // namespace fe
