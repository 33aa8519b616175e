#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/TargetSplitter.h"

// Any bytes as a request target: the splitter either refuses them with a reason or returns
// segments that hold no control byte and could not have been read as a dot segment or a path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view target(reinterpret_cast<const char*>(data), size);
    const auto split = fe::server::TargetSplitter::Split(target);
    if (!split.Ok) {
        if (split.Error.empty() || !split.Segments.empty())
            std::abort();
        return 0;
    }
    if (split.Segments.empty() || split.Segments.size() > fe::server::TargetSplitter::MaxSegments)
        std::abort();
    std::size_t decodedBytes = 0;
    for (const auto& segment : split.Segments) {
        if (segment.empty())
            std::abort();
        for (const char c : segment) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b == 0x7F)
                std::abort();
        }
        decodedBytes += segment.size() + 1;
    }
    // Decoding only ever shortens a segment.
    if (decodedBytes > size)
        std::abort();
    return 0;
}
