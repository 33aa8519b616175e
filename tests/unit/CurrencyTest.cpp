/*
 * Checks how amounts of money become text: a currency puts its sign to the left or right of the
 * shortened number, either in one string or in separate pieces for number and name. Tables cover
 * ordinary and extreme amounts, and a random comparison holds the separated form to the text
 * NumberMinifier gives. The last tests pin down the built-in currencies and their lookup by sign,
 * comparing addresses because the currencies are handed out as references to shared objects.
 */
#include "economy/Currencies.h"
#include "economy/Currency.h"
#include "economy/NumberMinifier.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fe {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The price at the end is made after all four setters, so "GBP 2.00" shows that the text uses the
// new sign and the new side, not those given to the constructor.
TEST(CurrencyFields, AreReadWriteAndToStringIsTheSign) {
    Currency currency("Euro", 0.9, "EUR", false);
    EXPECT_EQ(currency.Name(), "Euro");
    EXPECT_DOUBLE_EQ(currency.UniversalExchangeRate(), 0.9);
    EXPECT_EQ(currency.CurrencySign(), "EUR");
    EXPECT_FALSE(currency.SignPlacedOnLeft());

    currency.SetName("Pound");
    currency.SetUniversalExchangeRate(0.8);
    currency.SetCurrencySign("GBP");
    currency.SetSignPlacedOnLeft(true);
    EXPECT_EQ(currency.Name(), "Pound");
    EXPECT_DOUBLE_EQ(currency.UniversalExchangeRate(), 0.8);
    EXPECT_EQ(currency.ToString(), "GBP");
    EXPECT_EQ(currency.CreatePriceString(2.0, false, " ", false), "GBP 2.00");
}

TEST(CurrencyFields, ExchangeRateNeverConvertsAnAmount) {
    // RON has a rate of 4.52, yet 100 stays "100.00" and does not become 452.00.
    EXPECT_EQ(Currencies::RON().CreatePriceString(100.0, false, " ", false), "100.00 RON");
}

struct PriceCase {
    const char* label;
    const Currency* currency;
    double value;
    bool separateWithEndl;
    const char* separator;
    bool useDecimalFormat;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.label; }

class CreatePriceStringTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(CreatePriceStringTest, PutsTheSignBesideTheNumber) {
    const PriceCase& c = GetParam();
    EXPECT_EQ(c.currency->CreatePriceString(c.value, c.separateWithEndl, c.separator, c.useDecimalFormat), c.expected);
}

// 1234567 gives "1.23 Million", or "1 Million" with useDecimalFormat, which leaves 5.0 as "5.00".
// The separator stands between sign and number and between number and name; separateWithEndl
// replaces the second one with a line break. For a negative or NaN amount the number text is
// empty, so the sign and its separator remain.
INSTANTIATE_TEST_SUITE_P(
    Table, CreatePriceStringTest,
    ::testing::Values(
        PriceCase{"dollar with decimals", &Currencies::Dollar(), 1234567.0, false, " ", false, "$ 1.23 Million"},
        PriceCase{"dollar whole mantissa", &Currencies::Dollar(), 1234567.0, false, " ", true, "$ 1 Million"},
        PriceCase{"dollar small amount", &Currencies::Dollar(), 12.5, false, " ", false, "$ 12.50"},
        PriceCase{"whole mantissa below 1000 keeps decimals", &Currencies::Dollar(), 5.0, false, " ", true, "$ 5.00"},
        PriceCase{"RON sign after the number", &Currencies::RON(), 12.5, false, " ", false, "12.50 RON"},
        PriceCase{"RON named amount", &Currencies::RON(), 1234567.0, false, " ", false, "1.23 Million RON"},
        PriceCase{"investors", &Currencies::Investors(), 1.5e6, false, " ", false, "1.50 Million Investors"},
        PriceCase{"line break between number and name", &Currencies::Dollar(), 1234567.0, true, " ", false,
                  "$ 1.23\r\nMillion"},
        PriceCase{"end of the game", &Currencies::Dollar(), Inf, false, " ", false, "$ Infinity Uncentillion"},
        PriceCase{"negative leaves the sign and blank", &Currencies::Dollar(), -1.0, false, " ", false, "$ "},
        PriceCase{"NaN leaves the blank and sign", &Currencies::RON(), NaN, false, " ", false, " RON"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// An amount without a name is expected as one piece, otherwise as number, then name. The sign
// belongs to the first piece, with no blank.
struct SeparatedCase {
    const char* label;
    const Currency* currency;
    double value;
    std::vector<std::string> expected;
};

void PrintTo(const SeparatedCase& c, std::ostream* os) { *os << c.label; }

class CreatePriceStringSeparatedTest : public ::testing::TestWithParam<SeparatedCase> {};

TEST_P(CreatePriceStringSeparatedTest, SplitsNumberAndName) {
    const SeparatedCase& c = GetParam();
    EXPECT_EQ(c.currency->CreatePriceStringSeparated(c.value), c.expected);
}

// Names start above 1000, not at it: 1000.0 stays "$1000.00" while 1000.5 becomes "$1.00" and
// "Thousand". The largest double, about 1.7977e308, comes out as 179.77 times 1e306.
INSTANTIATE_TEST_SUITE_P(
    Table, CreatePriceStringSeparatedTest,
    ::testing::Values(SeparatedCase{"named amount", &Currencies::Dollar(), 1234567.0, {"$1.23", "Million"}},
                      SeparatedCase{"below 1000 one piece", &Currencies::Dollar(), 999.0, {"$999.00"}},
                      SeparatedCase{"1000 one piece", &Currencies::Dollar(), 1000.0, {"$1000.00"}},
                      SeparatedCase{"1000.5 two pieces", &Currencies::Dollar(), 1000.5, {"$1.00", "Thousand"}},
                      SeparatedCase{"zero", &Currencies::Dollar(), 0.0, {"$0.00"}},
                      SeparatedCase{"RON joined without blank", &Currencies::RON(), 1234567.0, {"1.23RON", "Million"}},
                      SeparatedCase{"RON small", &Currencies::RON(), 3.0, {"3.00RON"}},
                      SeparatedCase{"end of the game", &Currencies::Dollar(), Inf, {"$Infinity", "Uncentillion"}},
                      SeparatedCase{"largest double", &Currencies::Dollar(), DBL_MAX, {"$179.77", "Uncentillion"}},
                      SeparatedCase{"negative gives the sign alone", &Currencies::Dollar(), -1.0, {"$"}},
                      SeparatedCase{"NaN gives the sign alone", &Currencies::RON(), NaN, {"RON"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The separated form is the joined form split at "|"; both are built on separate
// paths for speed, so they are checked against each other over the whole range.
TEST(CreatePriceStringSeparated, AgreesWithSplittingTheJoinedText) {
    // The fixed seed makes a failure repeatable on the same standard library.
    std::mt19937_64 rng(1234);
    // Drawing the exponent rather than the amount spreads the values evenly over the magnitudes;
    // drawn directly, nearly all would lie near the top. 10^308 is still below the largest double,
    // so the amounts stay finite.
    std::uniform_real_distribution<double> exponent(-3.0, 308.0);
    const Currency& dollar = Currencies::Dollar();
    for (int i = 0; i < 2000; ++i) {
        const double value = std::pow(10.0, exponent(rng));
        // The result is dereferenced unchecked, which relies on the amounts being positive and
        // finite. The first bar marks the split, and an amount without a name has none.
        const std::string joined = *NumberMinifier::MinifyBigInt(value, false, "|", true);
        std::vector<std::string> expected;
        const auto bar = joined.find('|');
        expected.push_back("$" + joined.substr(0, bar));
        if (bar != std::string::npos) {
            expected.push_back(joined.substr(bar + 1));
        }
        ASSERT_EQ(dollar.CreatePriceStringSeparated(value), expected) << value;
    }
}

TEST(Currencies, TableOfTheBuiltInCurrencies) {
    const Currency& dollar = Currencies::Dollar();
    EXPECT_EQ(dollar.Name(), "Dollars");
    EXPECT_DOUBLE_EQ(dollar.UniversalExchangeRate(), 1.0);
    EXPECT_EQ(dollar.CurrencySign(), "$");
    EXPECT_TRUE(dollar.SignPlacedOnLeft());

    const Currency& ron = Currencies::RON();
    EXPECT_EQ(ron.Name(), "Lei");
    EXPECT_DOUBLE_EQ(ron.UniversalExchangeRate(), 4.52);
    EXPECT_EQ(ron.CurrencySign(), "RON");
    EXPECT_FALSE(ron.SignPlacedOnLeft());

    const Currency& investors = Currencies::Investors();
    EXPECT_EQ(investors.Name(), "Investors");
    EXPECT_DOUBLE_EQ(investors.UniversalExchangeRate(), 1.0);
    EXPECT_EQ(investors.CurrencySign(), "Investors");
    EXPECT_FALSE(investors.SignPlacedOnLeft());
}

TEST(Currencies, AllHoldsDollarThenRonAndDefaultIsTheDollarItself) {
    const auto all = Currencies::All();
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0], &Currencies::Dollar());
    EXPECT_EQ(all[1], &Currencies::RON());
    EXPECT_EQ(&Currencies::DefaultCurrency(), &Currencies::Dollar());
}

// The sign has to match exactly: "ron" and "RON " get the dollar. "Investors" is the sign of a
// built-in currency, but that one is not in All, so it falls back just as the unknown "EUR" does.
TEST(Currencies, GetFromStringLooksOnlyInAllAndFallsBackToTheDollar) {
    const std::pair<const char*, const Currency*> cases[] = {
        {"$", &Currencies::Dollar()},   {"RON", &Currencies::RON()},     {"Investors", &Currencies::Dollar()},
        {"ron", &Currencies::Dollar()}, {"RON ", &Currencies::Dollar()}, {"", &Currencies::Dollar()},
        {"EUR", &Currencies::Dollar()},
    };
    for (const auto& [sign, expected] : cases) {
        EXPECT_EQ(&Currencies::GetFromString(sign), expected) << '"' << sign << '"';
    }
}

}  // namespace
}  // namespace fe
