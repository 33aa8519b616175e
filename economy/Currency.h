#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace fe {

// A currency as the money labels show it: a sign written before or after the
// amount. The exchange rate is kept as data only; every amount of the game is in
// its one money unit whatever the currency.
class Currency {
public:
    Currency() = default;
    Currency(std::string name, double universalExchangeRate, std::string currencySign, bool signPlacedOnLeft)
        : _name(std::move(name)), _universalExchangeRate(universalExchangeRate), _currencySign(std::move(currencySign)),
          _signPlacedOnLeft(signPlacedOnLeft) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    double UniversalExchangeRate() const { return _universalExchangeRate; }
    void SetUniversalExchangeRate(double rate) { _universalExchangeRate = rate; }
    // The sign is also the currency's key in the stored settings.
    const std::string& CurrencySign() const { return _currencySign; }
    void SetCurrencySign(std::string sign) { _currencySign = std::move(sign); }
    bool SignPlacedOnLeft() const { return _signPlacedOnLeft; }
    void SetSignPlacedOnLeft(bool onLeft) { _signPlacedOnLeft = onLeft; }

    std::string ToString() const { return _currencySign; }

    // The amount with the sign and one blank between them ("$ 1.23 Million",
    // "12.50 RON"). separateWithEndl and separator go to the number formatter;
    // useDecimalFormat true asks for a whole-number mantissa. An amount without a
    // short form (negative, NaN) leaves the sign and its blank alone ("$ ").
    std::string CreatePriceString(double value, bool separateWithEndl, const std::string& separator,
                                  bool useDecimalFormat) const;

    // The amount for two labels: element 0 is the sign joined to the number
    // ("$1.23"), element 1, present only above 1000, the number name ("Million").
    std::vector<std::string> CreatePriceStringSeparated(double value) const;
    // The same two parts written into texts the caller keeps, so a label that follows a
    // changing amount every frame allocates nothing once its texts have grown. name is
    // emptied when there is no number name; the answer is the number of parts (1 or 2).
    std::size_t WritePriceSeparated(double value, std::string& number, std::string& name) const;

private:
    std::string _name;
    double _universalExchangeRate = 1.0;
    std::string _currencySign;
    bool _signPlacedOnLeft = true;
};

}  // namespace fe
