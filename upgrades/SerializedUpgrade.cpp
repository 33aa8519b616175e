/*
 * Turns one line of catalogue text into a typed row and orders rows by price. Parse first cuts the
 * line into views, then converts the id, cost, type and amount in that order and stops at the
 * first that fails. The number helpers only report failure; Parse words the message, so error is
 * written on failure alone. The row is filled after all checks have passed, so a caller never gets
 * a partly read one.
 */
#include "upgrades/SerializedUpgrade.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace fe {
namespace {

constexpr std::size_t FieldCount = 5;
// Parse casts any number from 0 up to this one to the enum, so it must name the highest
// enumerator.
constexpr int LastUpgradeType = static_cast<int>(UpgradeType::Micromanager);

// The range from tab to carriage return also covers line feeds, so a line that still carries its
// line ending parses.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The number's own text without blanks and without a leading plus, which the
// standard conversions do not take.
std::string_view NumberText(std::string_view field) {
    std::string_view text = TrimBlanks(field);
    // "+-5" keeps its plus and so fails to convert, instead of being read as -5. A lone "+" fails
    // the same way.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

std::optional<int> ParseWhole(std::string_view field) {
    const std::string_view text = NumberText(field);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The conversion stops at the first character that does not fit, so "12x" and "3.5" are caught
    // only by comparing end. A number too large for int sets ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDecimal(std::string_view field) {
    const std::string_view text = NumberText(field);
    // Only digits and a point may start the number (after a sign): the conversion
    // would otherwise also take "inf" and "nan", which no price can be.
    const std::string_view body = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Exponents are accepted, so "1e3" gives 1000, while "1e999" is out of range and fails.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace

int SerializedUpgrade::CompareTo(const SerializedUpgrade& other) const {
    // Two comparisons instead of a subtraction: a difference of 0.5 cut to int would wrongly read
    // as equal.
    if (Cost < other.Cost) {
        return -1;
    }
    return other.Cost < Cost ? 1 : 0;
}

std::optional<SerializedUpgrade> SerializedUpgrade::Parse(std::string_view line, std::string& error) {
    std::array<std::string_view, FieldCount> fields;
    std::size_t count = 0;
    std::size_t start = 0;
    while (count < FieldCount) {
        const std::size_t bar = line.find('|', start);
        // After a closing bar, start equals the line's length, where substr still yields an empty
        // field rather than throwing. Empty fields count: "1||5|0|3" has all five.
        fields[count++] = line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    if (count < FieldCount) {
        error = "upgrade line " + Quoted(line) + " has " + std::to_string(count) + " fields, needs " +
                std::to_string(FieldCount);
        return std::nullopt;
    }

    const std::optional<int> id = ParseWhole(fields[0]);
    if (!id) {
        error = "upgrade line " + Quoted(line) + ": business id " + Quoted(fields[0]) + " is not a whole number";
        return std::nullopt;
    }
    const std::optional<double> cost = ParseDecimal(fields[2]);
    if (!cost) {
        error = "upgrade line " + Quoted(line) + ": cost " + Quoted(fields[2]) + " is not a number";
        return std::nullopt;
    }
    const std::optional<int> type = ParseWhole(fields[3]);
    // The range is checked before the cast below, which would let any int through.
    if (!type || *type < 0 || *type > LastUpgradeType) {
        error = "upgrade line " + Quoted(line) + ": type " + Quoted(fields[3]) + " is not an upgrade type (0 to " +
                std::to_string(LastUpgradeType) + ")";
        return std::nullopt;
    }
    const std::optional<double> amount = ParseDecimal(fields[4]);
    if (!amount) {
        error = "upgrade line " + Quoted(line) + ": amount " + Quoted(fields[4]) + " is not a number";
        return std::nullopt;
    }

    SerializedUpgrade row;
    row.Id = *id;
    // The fields point into the caller's line, so the name is copied to let the row outlive it.
    row.Name = std::string(fields[1]);
    row.Cost = *cost;
    row.Type = static_cast<UpgradeType>(*type);
    // The catalogue format keeps whole factors only, so "3.14" is worth 3.
    row.Ammount = std::trunc(*amount);
    return row;
}

}  // namespace fe
