/*
 * Gives a binding value as display text and as words for log lines. Both functions go by the
 * variant's index, so the case numbers and the array of kinds must keep the order of the
 * alternatives in BindingValue.
 */
#include "mvvm/BindingValue.h"

#include <charconv>
#include <cmath>

#include "engine/TypeName.h"

namespace fe {

namespace {

std::string NumberText(double d) {
    // These are spelled out because to_chars would write "nan" and "inf".
    if (std::isnan(d)) {
        return "NaN";
    }
    if (std::isinf(d)) {
        return d > 0 ? "Infinity" : "-Infinity";
    }
    char buffer[64];
    // Writes the shortest text that reads back as the same number, so 3.0 gives "3" and 0.1 gives
    // "0.1". It adds no terminator, hence the string is built up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string BindingValueText(const BindingValue& value) {
    switch (value.index()) {
        case 1:
            return std::get<std::string>(value);
        case 2:
            return NumberText(std::get<double>(value));
        case 3:
            return std::get<bool>(value) ? "True" : "False";
        case 4:
            return std::get<PictureName>(value).name;
        case 5: {
            const auto* type = std::get<Velloc::MVVM::ObjectRef>(value).Type();
            return type ? engine::ShortTypeName(*type) : std::string();
        }
        default:
            return {};
    }
}

const char* BindingValueKind(const BindingValue& value) {
    static constexpr const char* kinds[] = {"nothing", "text", "a number", "a truth value", "a picture", "an object"};
    return kinds[value.index()];
}

}  // namespace fe
