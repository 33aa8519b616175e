/*
 * Steps a 64-bit counter and scrambles a copy of it into each draw, on which the other draws are
 * built. Uniform01 scales one draw, Range and Chance go through Uniform01, and Index may take
 * several. The number and order of calls therefore decide what a restored state replays. StateText
 * and ParseState carry the counter to text and back without drawing.
 */
#include "engine/GameRandom.h"

#include <cmath>

namespace fe::engine {

GameRandom::result_type GameRandom::operator()() {
    _state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = _state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double GameRandom::Uniform01() { return static_cast<double>((*this)() >> 11) * 0x1.0p-53; }

double GameRandom::Range(double low, double high) {
    // Written as a negation so that a NaN bound also ends here; no draw is spent.
    if (!(high > low)) {
        return low;
    }
    const double value = low + (high - low) * Uniform01();
    // Rounding can land on high itself for wide ranges; the range stays half-open.
    return value < high ? value : std::nextafter(high, low);
}

int GameRandom::Index(int count) {
    if (count <= 0) {
        return 0;
    }
    // Draws above the last whole multiple of count are drawn again, so every index is equally likely.
    const auto range = static_cast<std::uint64_t>(count);
    // For count 6, max() % 6 is 3, so limit is 2^64 - 4 and the top four values are redrawn.
    const std::uint64_t limit = max() - max() % range;
    while (true) {
        const std::uint64_t draw = (*this)();
        if (draw < limit) {
            return static_cast<int>(draw % range);
        }
    }
}

bool GameRandom::Chance(double chance) { return Uniform01() < chance; }

std::string GameRandom::StateText() const {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the last digit, lowest four bits first; leading zeros stay, so 0x1F ends in
    // "001f".
    for (int i = 15, shift = 0; i >= 0; --i, shift += 4) {
        text[static_cast<std::size_t>(i)] = DIGITS[(_state >> shift) & 0xF];
    }
    return text;
}

std::optional<std::uint64_t> GameRandom::ParseState(std::string_view text) {
    if (text.size() != 16) {
        return std::nullopt;
    }
    std::uint64_t state = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        state = (state << 4) | static_cast<std::uint64_t>(digit);
    }
    return state;
}

}  // namespace fe::engine
