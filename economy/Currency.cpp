/*
 * Joins an amount's minified text to the currency sign, either as one string or as a number and a
 * name for two labels. The two-label form does its work in WritePriceSeparated, and the vector
 * version only wraps that.
 */
#include "economy/Currency.h"

#include "economy/NumberMinifier.h"

namespace fe {

std::string Currency::CreatePriceString(double value, bool separateWithEndl, const std::string& separator,
                                        bool useDecimalFormat) const {
    std::string text;
    if (_signPlacedOnLeft) {
        text.reserve(_currencySign.size() + 32);
        text.append(_currencySign);
        text.push_back(' ');
        // The flag is inverted on the way: useDecimalFormat true reaches the formatter as false,
        // which gives the whole-number mantissa.
        NumberMinifier::AppendMinified(text, value, separateWithEndl, separator, !useDecimalFormat);
    } else {
        NumberMinifier::AppendMinified(text, value, separateWithEndl, separator, !useDecimalFormat);
        text.push_back(' ');
        text.append(_currencySign);
    }
    return text;
}

std::vector<std::string> Currency::CreatePriceStringSeparated(double value) const {
    std::vector<std::string> result(1);
    std::string name;
    // The number is written straight into element 0; the name becomes element 1 only when two
    // parts are reported.
    if (WritePriceSeparated(value, result[0], name) > 1) {
        result.push_back(std::move(name));
    }
    return result;
}

std::size_t Currency::WritePriceSeparated(double value, std::string& number, std::string& name) const {
    NumberMinifier::Pieces pieces;
    // No caller passes a negative or NaN amount, but a damaged balance must still
    // leave every label readable: such an amount gives the sign alone, one part.
    const bool hasShortForm = NumberMinifier::Split(value, true, pieces);

    // Clearing first matters because the caller's text still holds the last amount. No blank is
    // added here, so the parts read "$1.23" or "1.23RON".
    number.clear();
    if (_signPlacedOnLeft) {
        number.append(_currencySign);
        number.append(pieces.NumberText());
    } else {
        number.append(pieces.NumberText());
        number.append(_currencySign);
    }
    if (hasShortForm && !pieces.Name.empty()) {
        name.assign(pieces.Name);
        return 2;
    }
    name.clear();
    return 1;
}

}  // namespace fe
