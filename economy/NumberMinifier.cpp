#include "economy/NumberMinifier.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace fe {

namespace {

constexpr std::array<std::string_view, NumberMinifier::NameCount> Names = {
    "Thousand",
    "Million",
    "Billion",
    "Trillion",
    "Quadrillion",
    "Quintillion",
    "Sextillion",
    "Septillion",
    "Octillion",
    "Nonillion",
    "Decillion",
    "Undecillion",
    "Duodecillion",
    "Tredecillion",
    "Quattuordecillion",
    "Quindecillion",
    "Sexdecillion",
    "Septendecillion",
    "Octodecillion",
    "Novemdecillion",
    "Vigintillion",
    "Unvigintillion",
    "Duovigintillion",
    "Tresvigintillion",
    "Quattuorvigintillion",
    "Quinvigintillion",
    "Sexvigintillion",
    "Septenvigintillion",
    "Octovigintillion",
    "Novemvigintillion",
    "Trigintillion",
    "Untrigintillion",
    "Duotrigintillion",
    "Tretrigintillion",
    "Quattuortrigintillion",
    "Quintrigintillion",
    "Sextrigintillion",
    "Septentrigintillion",
    "Octotrigintillion",
    "Novemtrigintillion",
    "Quadragintillion",
    "Unquadragintillion",
    "Duoquadragintillion",
    "Trequadragintillion",
    "Quattuorquadragintillion",
    "Quinquadragintillion",
    "Sexquadragintillion",
    "Septquadragintillion",
    "Octoquadragintillion",
    "Novemquadragintillion",
    "Quinquagintillion",
    "Unquinquagintillion",
    "Duoquinquagintillion",
    "Trequinquagintillion",
    "Quattuorquinquagintillion",
    "Quinquinquagintillion",
    "Sexquinquagintillion",
    "Septquinquagintillion",
    "Octoquinquagintillion",
    "Novemquinquagintillion",
    "Sexagintillion",
    "Unsexagintillion",
    "Duosexagintillion",
    "Tresexagintillion",
    "Quattuorsexagintillion",
    "Quinsexagintillion",
    "Sexsexagintillion",
    "Septsexagintillion",
    "Octosexagintillion",
    "Novemsexagintillion",
    "Septuagintillion",
    "Unseptuagintillion",
    "Duoseptuagintillion",
    "Treseptuagintillion",
    "Quattuorseptuagintillion",
    "Quinseptuagintillion",
    "Sexseptuagintillion",
    "Septseptuagintillion",
    "Octoseptuagintillion",
    "Novemseptuagintillion",
    "Octogintillion",
    "Unoctogintillion",
    "Duooctogintillion",
    "Treoctogintillion",
    "Quattuoroctogintillion",
    "Quinoctogintillion",
    "Sexoctogintillion",
    "Septoctogintillion",
    "Octooctogintillion",
    "Novemoctogintillion",
    "Nonagintillion",
    "Unnonagintillion",
    "Duononagintillion",
    "Trenonagintillion",
    "Quattuornonagintillion",
    "Quinnonagintillion",
    "Sexnonagintillion",
    "Septnonagintillion",
    "Onctononagintillion",
    "Novemnonagintillion",
    "Centillion",
    "Uncentillion",
};

// Decimal literals are the doubles nearest to the true powers, which a chain of
// multiplications would not give.
constexpr std::array<double, NumberMinifier::NameCount + 1> PowersOfThousand = {
    1e0,   1e3,   1e6,   1e9,   1e12,  1e15,  1e18,  1e21,  1e24,  1e27,  1e30,  1e33,  1e36,  1e39,  1e42,
    1e45,  1e48,  1e51,  1e54,  1e57,  1e60,  1e63,  1e66,  1e69,  1e72,  1e75,  1e78,  1e81,  1e84,  1e87,
    1e90,  1e93,  1e96,  1e99,  1e102, 1e105, 1e108, 1e111, 1e114, 1e117, 1e120, 1e123, 1e126, 1e129, 1e132,
    1e135, 1e138, 1e141, 1e144, 1e147, 1e150, 1e153, 1e156, 1e159, 1e162, 1e165, 1e168, 1e171, 1e174, 1e177,
    1e180, 1e183, 1e186, 1e189, 1e192, 1e195, 1e198, 1e201, 1e204, 1e207, 1e210, 1e213, 1e216, 1e219, 1e222,
    1e225, 1e228, 1e231, 1e234, 1e237, 1e240, 1e243, 1e246, 1e249, 1e252, 1e255, 1e258, 1e261, 1e264, 1e267,
    1e270, 1e273, 1e276, 1e279, 1e282, 1e285, 1e288, 1e291, 1e294, 1e297, 1e300, 1e303, 1e306,
};

constexpr std::string_view InfinityText = "Infinity";
constexpr std::string_view LineBreak = "\r\n";

// Writes v in decimal at p and returns the end; p must have room for ten
// characters. Mantissas and amounts up to 1000 stay below 10^4. Amounts arrive in
// random order, so those digits are written without a loop whose length the
// processor would mispredict: all four are packed into one word, shifted past the
// leading zeros and stored at once.
char* WriteSmallUnsigned(char* p, std::uint32_t v) {
    if (v >= 10000) {
        return std::to_chars(p, p + 10, v).ptr;
    }
    const std::uint32_t digits = (('0' + v / 1000) << 0) | (('0' + v / 100 % 10) << 8) | (('0' + v / 10 % 10) << 16) |
                                 (('0' + v % 10) << 24);
    const int length = 1 + (v >= 10 ? 1 : 0) + (v >= 100 ? 1 : 0) + (v >= 1000 ? 1 : 0);
    const std::uint32_t shifted = digits >> (8 * (4 - length));
    char bytes[4] = {static_cast<char>(shifted), static_cast<char>(shifted >> 8), static_cast<char>(shifted >> 16),
                     static_cast<char>(shifted >> 24)};
    std::memcpy(p, bytes, 4);
    return p + length;
}

// Two decimals rounded from the exact binary value, halves away from zero, so
// 0.125 shows as 0.13 while 1.005 (stored as 1.00499...) shows as 1.00.
// x is finite, not negative and at most a few thousand.
std::uint32_t RoundToHundredths(double x) {
    const double scaled = x * 100.0;
    const auto whole = static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled));
    const double frac = scaled - static_cast<double>(whole);
    std::uint32_t rounded = whole + (frac >= 0.5 ? 1U : 0U);
    // Halves are exact doubles at this size, so only a product that landed exactly
    // on one may come from an exact value on either side of it; the rounding error
    // of the product decides which.
    if (frac == 0.5 && std::fma(x, 100.0, -scaled) < 0.0) {
        --rounded;
    }
    return rounded;
}

// A whole-number mantissa is first held to 15 significant digits and then rounded
// halves away from zero, so 2.4999999999999996 shows as 3 like 2.5 does.
// m is finite and positive.
std::uint32_t RoundToWhole(double m) {
    const auto whole = static_cast<std::uint32_t>(static_cast<std::int64_t>(m));
    const double frac = m - static_cast<double>(whole);
    if (frac >= 0.5) {
        return whole + 1;
    }
    // Holding to 15 digits moves a mantissa below 10^4 by less than 1e-11.
    if (frac < 0.5 - 1e-10) {
        return whole;
    }
    int integerDigits = 0;
    for (std::uint32_t w = whole; w != 0; w /= 10) {
        ++integerDigits;
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, m, std::chars_format::fixed, 15 - integerDigits);
    const char* point = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(result.ptr - text)));
    return (point != nullptr && point + 1 < result.ptr && point[1] >= '5') ? whole + 1 : whole;
}

char* WriteFixed2(char* p, double x) {
    const std::uint32_t hundredths = RoundToHundredths(x);
    p = WriteSmallUnsigned(p, hundredths / 100);
    const std::uint32_t cents = hundredths % 100;
    *p++ = '.';
    *p++ = static_cast<char>('0' + cents / 10);
    *p++ = static_cast<char>('0' + cents % 10);
    return p;
}

char* WriteText(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

}  // namespace

bool NumberMinifier::Split(double value, bool useDecimals, Pieces& pieces) {
    // Negative values and NaN have no short form. Negative zero passes and reads as 0.00,
    // because a label should never show a minus in front of nothing.
    if (!(value >= 0.0)) {
        return false;
    }
    char* p = pieces.Number;
    if (value == std::numeric_limits<double>::infinity()) {
        // The end-of-game balance: the top name with an infinite mantissa.
        p = WriteText(p, InfinityText);
        pieces.NumberLength = static_cast<std::size_t>(p - pieces.Number);
        pieces.Name = Names[NameCount - 1];
        return true;
    }

    // The name is picked by the decimal exponent e = ceil(log10(value)), tested
    // strictly against 3k. ceil(L) > 3k holds exactly when L > 3k, so the exponent
    // is compared as the logarithm itself. Zero gives minus infinity and no name.
    const double exponent = std::log10(value);
    if (exponent > 3.0) {
        int k = NameCount;
        if (exponent <= 3.0 * NameCount) {
            const auto truncated = static_cast<int>(exponent);
            const int e = (static_cast<double>(truncated) == exponent) ? truncated : truncated + 1;
            k = (e - 1) / 3;
        }
        const double mantissa = value / PowersOfThousand[static_cast<std::size_t>(k)];
        p = useDecimals ? WriteFixed2(p, mantissa) : WriteSmallUnsigned(p, RoundToWhole(mantissa));
        pieces.Name = Names[static_cast<std::size_t>(k - 1)];
    } else {
        p = WriteFixed2(p, value);
        pieces.Name = {};
    }
    pieces.NumberLength = static_cast<std::size_t>(p - pieces.Number);
    return true;
}

bool NumberMinifier::AppendMinified(std::string& out, double value, bool endlOnWord, std::string_view customSep,
                                    bool useDecimals) {
    Pieces pieces;
    if (!Split(value, useDecimals, pieces)) {
        return false;
    }
    if (pieces.Name.empty()) {
        out.append(pieces.Number, pieces.NumberLength);
        return true;
    }
    const std::string_view separator = endlOnWord ? LineBreak : customSep;
    out.reserve(out.size() + pieces.NumberLength + separator.size() + pieces.Name.size());
    out.append(pieces.Number, pieces.NumberLength);
    out.append(separator);
    out.append(pieces.Name);
    return true;
}

std::optional<std::string> NumberMinifier::MinifyBigInt(double value, bool endlOnWord, const std::string& customSep,
                                                        bool useDecimals) {
    std::string text;
    if (!AppendMinified(text, value, endlOnWord, customSep, useDecimals)) {
        return std::nullopt;
    }
    return text;
}

std::string_view NumberMinifier::NumberName(int k) {
    if (k < 1 || k > NameCount) {
        return {};
    }
    return Names[static_cast<std::size_t>(k - 1)];
}

}  // namespace fe
