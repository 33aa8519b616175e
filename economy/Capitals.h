#pragma once

#include <string>

namespace fe {

// Puts a number name in capitals, as the money labels show them. The names are plain ASCII and
// the game never changes the C locale, so this is what std::toupper gives, letter by letter,
// without a library call for each of them on every refresh.
inline void ToCapitals(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

}  // namespace fe
