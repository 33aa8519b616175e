/*
 * Reads three money amounts from the settings store and converts between doubles and decimal text.
 * The getters share Read, which goes by the stored type: a number is returned as a double, a text
 * goes through ParseDecimal, and a missing key or unreadable text gives the getter's default.
 * Nothing here writes to the store. FormatDecimal goes the other way, and ParseDecimal reads its
 * text back as the same number.
 */
#include "economy/OLD_LocalData.h"

#include "engine/LogText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/LogWriter.h"

namespace fe {

OLD_LocalData::OLD_LocalData(engine::ISettings& settings, engine::LogWriter* log) : _settings(settings), _log(log) {}

double OLD_LocalData::StoredBalance() const { return Read(StoredBalanceKey, 4.0); }
double OLD_LocalData::LifetimeSavings() const { return Read(LifetimeSavingsKey, 0.0); }
double OLD_LocalData::LastPauseBalance() const { return Read(LastPauseBalanceKey, 0.0); }

std::optional<double> OLD_LocalData::ParseDecimal(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    if (text == "Infinity" || text == "+Infinity") {
        return HUGE_VAL;
    }
    if (text == "-Infinity") {
        return -HUGE_VAL;
    }
    if (text == "NaN") {
        return std::nan("");
    }
    std::string digits(text);
    // from_chars takes a leading minus but no plus, so a plus is dropped first.
    if (!digits.empty() && digits.front() == '+') {
        digits.erase(0, 1);
    }
    // Only digits, one sign, one separator and an exponent are numbers here; this keeps
    // out the "inf"/"nan" spellings the C library would otherwise take.
    const auto comma = digits.find(',');
    if (comma != std::string::npos) {
        // A comma can only be the decimal separator: "1,5" becomes 1.5, while "1,234.5" and
        // "1,2,3" are turned down.
        if (digits.find('.') != std::string::npos || digits.find(',', comma + 1) != std::string::npos) {
            return std::nullopt;
        }
        digits[comma] = '.';
    }
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') {
            return std::nullopt;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The filter above lets "1-2" through, but from_chars stops after the 1, so the end check
    // turns it down. Empty text and "1e999" fail by the error code.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::string OLD_LocalData::FormatDecimal(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The shortest text that reads back as the same double has at most 24 characters, so it fits.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

double OLD_LocalData::Read(const char* key, double defaultValue) const {
    const auto type = _settings.TypeOf(key);
    if (!type) {
        return defaultValue;
    }
    switch (*type) {
        case engine::ISettings::ValueType::Int:
            return _settings.GetInt(key);
        case engine::ISettings::ValueType::Float:
            return _settings.GetFloat(key);
        case engine::ISettings::ValueType::String:
            break;
    }
    const std::string text = _settings.GetString(key);
    const auto value = ParseDecimal(text);
    if (!value) {
        if (_log != nullptr) {
            _log->Write("OLD_LocalData: \"" + std::string(key) + "\" holds " + engine::LogText::Quote(text) +
                        ", which is not a number; it counts as absent.");
        }
        return defaultValue;
    }
    return *value;
}

}  // namespace fe
