#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace fe::engine {

// The parts of a clock or a countdown in two digits each, joined by colons ("07:05"). A view
// showing one writes it every second, so it is put together by hand rather than formatted.
class ClockDigits {
public:
    ClockDigits() = delete;

    // Each part must lie in 0..99.
    static std::string Join(std::initializer_list<std::int64_t> parts);
};

}  // namespace fe::engine
