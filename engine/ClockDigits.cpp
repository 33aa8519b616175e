/*
 * Writes each part as two characters, so 7 and 5 give "07:05".
 */
#include "engine/ClockDigits.h"

namespace fe::engine {

std::string ClockDigits::Join(std::initializer_list<std::int64_t> parts) {
    std::string text;
    text.reserve(parts.size() * 3);
    for (const std::int64_t part : parts) {
        if (!text.empty()) {
            text += ':';
        }
        // 100 would give '0' + 10 here, which is no digit.
        text += static_cast<char>('0' + part / 10);
        text += static_cast<char>('0' + part % 10);
    }
    return text;
}

}  // namespace fe::engine
