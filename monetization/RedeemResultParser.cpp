/*
 * Reads the service's answer in two passes: the first finds the known members whatever their
 * letter case, the second checks each one's type and range before copying it into the result. The
 * first problem found stops the reading, fills in the error and returns nothing, so a caller never
 * sees a half-read result. The error is left untouched on success.
 */
#include "monetization/RedeemResultParser.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace fe {
namespace {

using nlohmann::json;

// Changes ASCII letters only, so the match does not depend on the device's locale.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

std::optional<RedeemResult> RedeemResultParser::Parse(std::string_view body, std::string& error) {
    // With exceptions switched off, broken text gives a discarded value instead of a throw.
    const json answer = json::parse(body, nullptr, false);
    if (answer.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!answer.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    // These point into the parsed answer, which must outlive them; null means the member is
    // absent.
    const json* status = nullptr;
    const json* message = nullptr;
    const json* value = nullptr;
    for (auto it = answer.begin(); it != answer.end(); ++it) {
        const std::string name = Lower(it.key());
        const json** slot = name == "status"    ? &status
                            : name == "message" ? &message
                            : name == "value"   ? &value
                                                : nullptr;
        // Unknown members are ignored, so the service may add new ones without breaking the
        // reading.
        if (!slot) {
            continue;
        }
        // Catches pairs such as "Value" and "value", where picking either would be a guess.
        if (*slot) {
            error = "the member \"" + it.key() + "\" comes twice but for case";
            return std::nullopt;
        }
        *slot = &it.value();
    }
    RedeemResult result;
    if (!status) {
        error = "the answer has no Status";
        return std::nullopt;
    }
    if (status->is_number_integer()) {
        // Unsigned numbers are compared as unsigned, because one above the int64 range would turn
        // negative if read as signed and could slip past the upper limit. Only the int range is
        // checked here, not whether the number is a known status.
        if (status->is_number_unsigned() ? status->get<std::uint64_t>() > std::numeric_limits<int>::max()
                                         : (status->get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                            status->get<std::int64_t>() > std::numeric_limits<int>::max())) {
            error = "Status is out of range";
            return std::nullopt;
        }
        // A whole number written as a float is accepted too: 2.0 reads as 2, while 2.5 is refused.
        // The size is checked before the cast, as converting a double that does not fit an int is
        // undefined.
        result.Status = static_cast<RedeemStatus>(status->get<int>());
    } else if (status->is_number_float() && std::isfinite(status->get<double>()) &&
               std::trunc(status->get<double>()) == status->get<double>() &&
               std::fabs(status->get<double>()) <= std::numeric_limits<int>::max()) {
        result.Status = static_cast<RedeemStatus>(static_cast<int>(status->get<double>()));
    } else {
        error = "Status is not a whole number";
        return std::nullopt;
    }
    // Message may be absent and then stays empty, but a JSON null counts as present and is
    // refused.
    if (message) {
        if (!message->is_string()) {
            error = "Message is not text";
            return std::nullopt;
        }
        result.Message = message->get<std::string>();
    }
    // An absent Value leaves 0 coins. Fractions are kept here and cut off only when the outcome is
    // made.
    if (value) {
        // The JSON reader refuses NaN and infinities in the text, but a number may still be huge.
        if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < 0.0 ||
            value->get<double>() > MaxCoins) {
            error = "Value is not a number of coins from 0 to " + std::to_string(static_cast<int>(MaxCoins));
            return std::nullopt;
        }
        result.Value = value->get<double>();
    }
    return result;
}

}  // namespace fe
