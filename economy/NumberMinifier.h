#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fe {

// Writes an amount of money as a short mantissa and an English number name
// ("1.23 Million", "45.00 Quattuordecillion"). Every money label of the game goes
// through here, several times a frame, so it keeps no state, takes one logarithm
// per call and allocates nothing but its result.
class NumberMinifier {
public:
    // The name of 10^(3k) for k = 1 ... NameCount ("Thousand" ... "Uncentillion").
    static constexpr int NameCount = 102;

    // The short form of a value split into its two pieces, so callers that show
    // number and name on separate labels need not split a joined text again.
    struct Pieces {
        // Longest number text: "1000.00", or "Infinity" for an infinite amount.
        static constexpr std::size_t Capacity = 24;
        char Number[Capacity] = {};
        std::size_t NumberLength = 0;
        // Empty for amounts up to 1000, which carry no name.
        std::string_view Name;

        std::string_view NumberText() const { return {Number, NumberLength}; }
    };

    // The short form of value; nullopt ("no string") for a negative value or NaN.
    // Above 1000 the mantissa has two decimals when useDecimals is true and is a
    // whole number otherwise; between mantissa and name stands "\r\n" when
    // endlOnWord is true, else customSep. Up to 1000 the value is written with two
    // decimals and no name, whatever useDecimals says.
    static std::optional<std::string> MinifyBigInt(double value, bool endlOnWord, const std::string& customSep,
                                                   bool useDecimals);

    // Appends the same text as MinifyBigInt to out, for labels that build their
    // text into a buffer they keep. Returns false and leaves out unchanged when
    // there is no short form.
    static bool AppendMinified(std::string& out, double value, bool endlOnWord, std::string_view customSep,
                               bool useDecimals);

    // Fills pieces with the number and the name; false when there is no short form.
    static bool Split(double value, bool useDecimals, Pieces& pieces);

    // The name of 10^(3k); empty outside 1 ... NameCount.
    static std::string_view NumberName(int k);
};

}  // namespace fe
