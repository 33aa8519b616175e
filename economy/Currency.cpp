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
        NumberMinifier::AppendMinified(text, value, separateWithEndl, separator, !useDecimalFormat);
    } else {
        NumberMinifier::AppendMinified(text, value, separateWithEndl, separator, !useDecimalFormat);
        text.push_back(' ');
        text.append(_currencySign);
    }
    return text;
}

std::vector<std::string> Currency::CreatePriceStringSeparated(double value) const {
    NumberMinifier::Pieces pieces;
    // No caller passes a negative or NaN amount, but a damaged balance must still
    // leave every label readable: such an amount gives the sign alone, one element.
    const bool hasShortForm = NumberMinifier::Split(value, true, pieces);

    std::vector<std::string> result;
    result.reserve(hasShortForm && !pieces.Name.empty() ? 2 : 1);
    std::string& number = result.emplace_back();
    number.reserve(_currencySign.size() + pieces.NumberLength);
    if (_signPlacedOnLeft) {
        number.append(_currencySign);
        number.append(pieces.NumberText());
    } else {
        number.append(pieces.NumberText());
        number.append(_currencySign);
    }
    if (hasShortForm && !pieces.Name.empty()) {
        result.emplace_back(pieces.Name);
    }
    return result;
}

}  // namespace fe
