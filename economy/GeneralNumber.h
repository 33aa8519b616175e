#pragma once

#include <string>

namespace fe {

// Numbers in the general form of the game's readouts: up to 15 significant digits,
// exponent form for very large or small values (3 -> "3", 1.5 -> "1.5", 1e20 -> "1E+20").
class GeneralNumber {
public:
    GeneralNumber() = delete;
    static std::string Format(double value);
};

}  // namespace fe
