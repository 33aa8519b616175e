#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/BoardPageParser.h"

// Any bytes as a leaderboard page: refused with a reason, or entries in strictly rising rank
// order with printable names and scores that are not negative.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto page = fe::platform::BoardPageParser::Parse(body, error);
    if (!page) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (page->size() > 2 * fe::platform::BoardPageParser::MaxEntries)
        std::abort();
    std::int64_t last = 0;
    for (const auto& entry : *page) {
        if (entry.Rank <= last || entry.Value < 0 || entry.PlayerId.empty() ||
            entry.PlayerId.size() > fe::platform::BoardPageParser::MaxPlayerIdBytes)
            std::abort();
        for (const char c : entry.PlayerId) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b == 0x7F)
                std::abort();
        }
        last = entry.Rank;
    }
    return 0;
}
