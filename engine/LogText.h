#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fe::engine {

// Stored or received text as it may appear inside a log line. Such text can be anything a
// damaged file holds, so it is quoted with every control character, quote, backslash and
// byte that is not UTF-8 escaped (a terminal showing the log then shows it as text), and cut
// to a bounded length with the size of the whole said, so one damaged value cannot flood it.
class LogText {
public:
    LogText() = delete;

    static constexpr std::size_t DefaultLimit = 200;

    // "text" with escapes; when the escaped text passes limit bytes, what fits, then
    // "... (N bytes in all)".
    static std::string Quote(std::string_view text, std::size_t limit = DefaultLimit);
};

}  // namespace fe::engine
